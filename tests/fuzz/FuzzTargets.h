#pragma once
// One function per fuzz target: it takes any bytes, feeds them to the reader the game
// uses, and traps (__builtin_trap) when a rule that must hold for every input breaks.
// The same functions run under libFuzzer (FuzzEntry.cpp, clang) and, for the committed
// corpus and every input that ever failed, as plain tests (FuzzRegressions_test.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

// The save file as a start finds it, then one write and a restart.
void saveFile(const std::uint8_t* data, std::size_t size);
// A string table (assets/language/Config_<code>.xml).
void stringTable(const std::uint8_t* data, std::size_t size);
// A host message through the native entry's inbox, with the bridge in use.
void hostMessage(const std::uint8_t* data, std::size_t size);
// A frame list of a sprite atlas.
void frameList(const std::uint8_t* data, std::size_t size);
// A bitmap font (".fnt", text form).
void bitmapFont(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* name;  // the folder of its corpus and regression cases
    Target run;
};
const std::vector<NamedTarget>& targets();

// A private folder for files a target writes, ending with '/'; made once per process.
const std::string& scratchFolder();

}  // namespace fuzz
