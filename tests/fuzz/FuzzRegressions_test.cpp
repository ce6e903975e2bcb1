// Every committed corpus file and every input that ever failed a fuzz target, run through
// that target as a plain test (gcc build, ASan and UBSan). A case is named after its
// target and file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    std::string target;
    fs::path file;
    fuzz::Target run;
};

// For gtest's messages: the file, not the bytes of the record.
void PrintTo(const Case& c, std::ostream* out) { *out << c.file.string(); }

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const fuzz::NamedTarget& t : fuzz::targets()) {
        for (const char* kind : {"corpus", "regressions"}) {
            const fs::path folder = fs::path(NUVELTA_FUZZ_DIR) / kind / t.name;
            std::error_code ec;
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(folder, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) cases.push_back({t.name, f, t.run});
        }
    }
    return cases;
}

class FuzzCase : public ::testing::TestWithParam<Case> {};

TEST_P(FuzzCase, HoldsItsRules) {
    std::ifstream in(GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.target + "_" + info.param.file.parent_path().parent_path().filename().string() + "_" +
                       info.param.file.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Committed, FuzzCase, ::testing::ValuesIn(allCases()), caseName);

TEST(FuzzCorpus, EveryTargetHasSeeds) {
    for (const fuzz::NamedTarget& t : fuzz::targets()) {
        std::error_code ec;
        const fs::path folder = fs::path(NUVELTA_FUZZ_DIR) / "corpus" / t.name;
        EXPECT_FALSE(fs::is_empty(folder, ec) || ec) << folder;
    }
}

}  // namespace
