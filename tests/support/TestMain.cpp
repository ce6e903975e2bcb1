// The main of every test binary: gtest's, plus the misuse check for tests that use no
// harness fixture (those check it themselves when they end).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/MisuseCheck.h"

namespace {

class MisuseWatch : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { testing_support::forgetMisuse(); }
    // Too late to fail the test itself here: the binary fails instead, naming it.
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const std::vector<std::string> problems = testing_support::misuseProblems();
        testing_support::forgetMisuse();
        if (problems.empty()) return;
        std::string line = std::string(info.test_suite_name()) + "." + info.name() + ":";
        for (const std::string& p : problems) line += "\n    " + p;
        unchecked.push_back(line);
    }
    std::vector<std::string> unchecked;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    auto* watch = new MisuseWatch;  // owned by gtest
    ::testing::UnitTest::GetInstance()->listeners().Append(watch);
    const int result = RUN_ALL_TESTS();
    if (watch->unchecked.empty()) return result;
    std::fprintf(stderr, "\nTests that left unexpected misuse records:\n");
    for (const std::string& line : watch->unchecked) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
}
