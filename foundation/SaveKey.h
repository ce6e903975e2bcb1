#pragma once
// How the game names a value of the save file: its section, its key and the form the
// value is written in. The form is the type, so a value written with "%u" can only be
// read back with the unsigned reader. Every key the game uses is in SaveKeys.h.
#include <cstdio>
#include <cstring>

inline constexpr int kSaveKeyCapacity = 24;  // longest key plus a numbered suffix

// A value written with "%d" (flags are "0" or "1").
struct SignedKey {
    const char* section;
    char key[kSaveKeyCapacity];
};

// A value written with "%u": the balances and the time stamp.
struct UnsignedKey {
    const char* section;
    char key[kSaveKeyCapacity];
};

// Per-item keys: the prefix, "_" and a number, as in "game17_3". Signed values only.
struct SaveKeyFamily {
    const char* section;
    const char* prefix;

    // A key that does not fit comes out empty, which the save refuses, rather than
    // cut short into some other item's key.
    SignedKey of(int number) const {
        SignedKey k{section, {}};
        char digits[16];  // any int fits
        const int d = std::snprintf(digits, sizeof digits, "%d", number);
        const std::size_t p = std::strlen(prefix);
        if (d < 0 || p + 1 + static_cast<std::size_t>(d) >= sizeof k.key) return k;
        std::memcpy(k.key, prefix, p);
        k.key[p] = '_';
        std::memcpy(k.key + p + 1, digits, static_cast<std::size_t>(d) + 1);
        return k;
    }
};
