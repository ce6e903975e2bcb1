#pragma once
// The 128-bit key of the encrypted texture archives, as four 32-bit parts. Its value
// is a build setting shared with the asset tools that pack the archives: the CMake
// cache variable NUVELTA_ARCHIVE_KEY ("k0,k1,k2,k3") arrives here as a macro.
#include <cstdint>

#ifndef NUVELTA_ARCHIVE_KEY
#define NUVELTA_ARCHIVE_KEY 0x0, 0x0, 0x0, 0x0
#endif

namespace eng {

struct ArchiveKey {
    std::uint32_t parts[4] = {0, 0, 0, 0};

    // The key this build packs and reads archives with.
    static constexpr ArchiveKey configured() {
        constexpr std::uint32_t k[] = {NUVELTA_ARCHIVE_KEY};
        static_assert(sizeof(k) / sizeof(k[0]) == 4, "NUVELTA_ARCHIVE_KEY needs four parts");
        return ArchiveKey{{k[0], k[1], k[2], k[3]}};
    }

    constexpr bool operator==(const ArchiveKey& o) const {
        return parts[0] == o.parts[0] && parts[1] == o.parts[1] && parts[2] == o.parts[2] && parts[3] == o.parts[3];
    }
    constexpr bool operator!=(const ArchiveKey& o) const { return !(*this == o); }
};

}  // namespace eng
