// savetool: shows a save file in plain numbers and optionally changes one value,
// through the game's own save code so the file stays exactly as the game writes it.
//
//   savetool <folder>/Nuvelta_config.xml [--set SECTION KEY VALUE]
//   savetool --help | --version
//
// Prints one "section<TAB>key<TAB>value" line per stored value, in file order (after
// the change when --set is given). Exit 0 on success, 1 when the file is missing,
// unreadable or cannot be written, or the game plays on its folder (--set), 2 on bad
// arguments.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "SaveFolderLock.h"

namespace {

constexpr const char* kUsage =
    "usage: savetool <folder>/Nuvelta_config.xml [--set SECTION KEY VALUE]\n"
    "  prints the save file's values, one \"section<TAB>key<TAB>value\" line each, in file order\n"
    "  --set SECTION KEY VALUE   first changes one value (SECTION Game1..Game22, VALUE a decimal number);\n"
    "                            refused while the window or the runner plays on the folder\n"
    "  --help, --version\n"
    "exit codes: 0 done, 1 the file is missing, unreadable or cannot be written (or in use), 2 bad arguments\n";

int usage(const char* why) {
    std::fprintf(stderr, "savetool: %s\n%s", why, kUsage);
    return 2;
}

bool decimal(const char* text) {
    if (*text == '-') ++text;
    if (!*text) return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9') return false;
    return true;
}

bool knownSection(const char* name) {
    for (const char* section : ConfigXml::elemChArr)
        if (std::strcmp(section, name) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("savetool %s\n", NUVELTA_VERSION);
        return 0;
    }
    const bool set = argc == 6 && std::strcmp(argv[2], "--set") == 0;
    if (argc != 2 && !set) return usage("expected a save file, optionally followed by --set SECTION KEY VALUE");

    const std::string path = argv[1];
    const std::string fileName = ConfigXml::saveFileName();
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base != fileName) return usage(("the save file must be named " + fileName + ", not '" + base + "'").c_str());
    if (set && !knownSection(argv[3]))
        return usage((std::string("unknown section '") + argv[3] + "' (Game1..Game22)").c_str());
    if (set && !decimal(argv[5]))
        return usage((std::string("VALUE must be a decimal number, not '") + argv[5] + "'").c_str());

    eng::FileService::instance().setWritablePath(folder);
    const std::string savePath = ConfigXml::savePath();
    std::vector<ConfigXml::Entry> entries;
    switch (ConfigXml::listEntries(savePath, entries)) {
        case ConfigXml::ParseResult::Missing:
            std::fprintf(stderr, "savetool: no save file at %s\n", savePath.c_str());
            return 1;
        case ConfigXml::ParseResult::Damaged:
            std::fprintf(stderr, "savetool: %s is not a readable save file; left unchanged\n", savePath.c_str());
            return 1;
        case ConfigXml::ParseResult::Read: break;
    }

    // A game playing on the folder would write its own values over the change.
    SaveFolderLock lock;
    if (set) {
        const std::string busy = lock.acquire(folder);
        if (!busy.empty()) {
            std::fprintf(stderr, "savetool: %s\n", busy.c_str());
            return 1;
        }
        ConfigXml::getProp(argv[3], argv[4]);  // fill the table from this file first
        ConfigXml::setProp(argv[3], argv[4], argv[5], false);
        std::string expected = argv[5];
        ConfigXml::encodeWithNum(expected);
        bool written = false;
        if (ConfigXml::listEntries(savePath, entries) == ConfigXml::ParseResult::Read) {
            for (const auto& e : entries)
                if (e.section == argv[3] && e.key == argv[4]) written = e.stored == expected;
        }
        if (!written) {
            std::fprintf(stderr, "savetool: could not write %s\n", savePath.c_str());
            return 1;
        }
    }

    for (const auto& e : entries) {
        std::string value = e.stored;
        ConfigXml::decodeWithNum(value);
        std::printf("%s\t%s\t%s\n", e.section.c_str(), e.key.c_str(), value.c_str());
    }
    return 0;
}
