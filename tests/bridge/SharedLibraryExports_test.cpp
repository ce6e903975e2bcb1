// The shared library that the phone host loads shows the JVM its JNI entry points and
// nothing else: the engine's and the game's symbols stay inside.
#include <elf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bridge/AdHelper.h"

namespace {

// Defined, visible symbols of an ELF64 file's dynamic symbol table; empty when unreadable.
std::set<std::string> exportedSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::set<std::string> out;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header) return out;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return out;
    auto section = [&](std::size_t i) {
        Elf64_Shdr s{};
        const std::size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
        if (at + sizeof s <= bytes.size()) std::memcpy(&s, bytes.data() + at, sizeof s);
        return s;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        const Elf64_Shdr names = section(symbols.sh_link);
        for (std::size_t at = symbols.sh_offset;
             at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size && at + sizeof(Elf64_Sym) <= bytes.size();
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            std::memcpy(&sym, bytes.data() + at, sizeof sym);
            const int binding = ELF64_ST_BIND(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            if (ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
            const std::size_t name = names.sh_offset + sym.st_name;
            if (name < bytes.size())
                out.insert(std::string(bytes.data() + name, strnlen(bytes.data() + name, bytes.size() - name)));
        }
    }
    return out;
}

// The JNI name of a native method: Java_ + the class path with '/' as '_' + _ + method.
std::string jniName(std::string classPath, const std::string& method) {
    for (char& c : classPath)
        if (c == '/') c = '_';
    return "Java_" + classPath + "_" + method;
}

}  // namespace

TEST(SharedLibrary, ExportsTheLoadHookAndTheHostsNativeMethodOnly) {
#ifndef NUVELTA_SHARED_LIBRARY
    GTEST_SKIP() << "no shared library in this build (no jni.h)";
#else
    const std::set<std::string> exported = exportedSymbols(NUVELTA_SHARED_LIBRARY);
    const std::set<std::string> expected = {"JNI_OnLoad", jniName(AdHelper::kHostClass, "javaCallCpp")};
    EXPECT_EQ(exported, expected) << NUVELTA_SHARED_LIBRARY;
#endif
}
