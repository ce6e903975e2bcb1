// The options people try first, on each built program: --help prints the usage on
// standard output and exits 0, --version prints the program's name and version.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "DesktopProcess.h"
#include "ScriptParser.h"

namespace {

using testing_support::ProcessRun;

// Starts each built program as a separate process and judges it by exit status, standard output
// and standard error. The table kPrograms feeds run(), which builds one shell command and hands
// back a ProcessRun, and the parameterised tests put each row through --help and --version. Two
// further tests pick the window and the runner by index, so the order of the table matters to
// them.
struct Program {
    const char* name;
    const char* path;  // under the build folder
};

const Program kPrograms[] = {{"nuvelta_desktop", "hosts/desktop/nuvelta_desktop"},
                             {"nuvelta_headless", "hosts/headless/nuvelta_headless"},
                             {"savetool", "tools/savetool"}};

// Input comes from /dev/null, so a program that reads does not wait for the terminal. The error
// file lies in scratch, which therefore has to live until runShell returns.
ProcessRun run(const Program& p, const std::string& option) {
    testing_support::TempFolder scratch;
    // No display and no save folder needed: the answer comes before either.
    return testing_support::runShell(runner_test::envCommand({"-DISPLAY", "-WAYLAND_DISPLAY"}) + " " +
                                         testing_support::shellQuoted(desktop_test::builtProgram(p.path)) + " " +
                                         option + " </dev/null",
                                     scratch.path() + "err.txt");
}

class ProgramOptions : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramOptions, HelpPrintsTheUsageOnStandardOutput) {
    const ProcessRun r = run(GetParam(), "--help");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(std::string("usage: ") + GetParam().name, 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_P(ProgramOptions, VersionPrintsTheNameAndTheVersion) {
    const ProcessRun r = run(GetParam(), "--version");
    EXPECT_EQ(r.status, 0) << r.err;
    // regex_match has to cover the whole output, so "savetool 1.2.3" and its newline pass, while
    // "savetool 1.2" or a second line fails.
    EXPECT_TRUE(std::regex_match(r.out, std::regex(std::string(GetParam().name) + " [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << r.out;
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Each, ProgramOptions, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

TEST(ProgramHelp, TheWindowNamesItsKeysAndWhereScreenshotsGo) {
    const ProcessRun r = run(kPrograms[0], "--help");
    for (const char* word : {"--size", "--assets", "--save-dir", "--stats", "--frames", "--shot", "Escape", "Backspace",
                             "F3", "F12", "nuvelta-shot-NNN.png", "current folder"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word << " in\n" << r.out;
}

TEST(ProgramHelp, TheRunnerListsEachScriptCommandOnALineOfItsOwn) {
    const ProcessRun r = run(kPrograms[1], "--help");
    const std::vector<std::string> known = ScriptParser::commandNames();
    // The + 1 steps over the newline before the heading. Without a heading, npos + 1 wraps to 0
    // and the list is read from the top of the output.
    std::istringstream lines(r.out.substr(r.out.find("\nscript:") + 1));
    std::string line;
    std::getline(lines, line);  // the heading
    std::vector<std::string> listed;
    // The list ends at the first line not indented by two spaces. The first word of a line is the
    // command, the rest its description.
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        listed.push_back(name);
    }
    EXPECT_EQ(listed, known) << r.out;
}

}  // namespace
