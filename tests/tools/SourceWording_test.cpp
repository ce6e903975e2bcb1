// The sources speak for themselves: no file of the code, its tests or its tools points
// the reader at a numbered section of an outside document (the word "Part" and a
// number such as 1.103) for what it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".py" || ext == ".sh" || ext == ".txt" || ext == ".md";
}

TEST(SourceWording, NoFileNamesANumberedOutsideSection) {
    const std::regex numbered(R"(\bParts? [0-9]\.[0-9]{3}\b)");
    const fs::path root = NUVELTA_SOURCE_DIR;
    std::vector<std::string> found;
    int files = 0;
    for (const char* folder : {"engine", "foundation", "ui", "bridge", "play", "menus", "shop", "hosts", "tools",
                               "tests", "bench", "scripts", "demo"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (line.find("Part") != std::string::npos && std::regex_search(line, numbered))
                    found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    EXPECT_GT(files, 100) << "the source folders under " << root;
    for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
