// scripts/run.sh picks the program from its arguments and the display, and says which
// and why (DRY_RUN=1: it stops there, before installing, building or running anything).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "RunnerProcess.h"

namespace {

// Runs the real scripts/run.sh once for each row of kRoutes and reads the one line in which it
// announces its choice. A row gives the arguments and whether a display exists, then the program,
// its arguments and the reason that the line must hold. The test builds an environment and a
// command from the first part and searches the captured line for the second.
struct Route {
    const char* name;
    std::vector<std::string> args;
    bool display;
    const char* program;  // "nuvelta_desktop" or "nuvelta_headless"
    const char* command;  // what follows the program's path
    const char* why;
};

// clang-format off
const Route kRoutes[] = {
    {"NoArgumentsWithADisplay", {}, true, "nuvelta_desktop", "", "a display is available"},
    {"NoArgumentsWithoutADisplay", {}, false, "nuvelta_headless", " --fresh demo/first_visit.txt", "no display"},
    {"SizeGoesToTheWindow", {"--size", "540x960"}, false, "nuvelta_desktop", " --size 540x960",
     "--size is an option of the window"},
    {"StatsGoesToTheWindow", {"--save-dir", "D", "--stats"}, true, "nuvelta_desktop", " --save-dir D --stats",
     "--stats is an option of the window"},
    {"FramesAndShotGoToTheWindow", {"--frames", "5", "--shot", "x.png"}, false, "nuvelta_desktop",
     " --frames 5 --shot x.png", "--frames is an option of the window"},
    {"WindowAskedFor", {"--window"}, false, "nuvelta_desktop", "", "--window asks for it"},
    {"DemoAskedFor", {"--demo", "--seed", "3"}, true, "nuvelta_headless", " --fresh --seed 3 demo/first_visit.txt",
     "--demo asks for it"},
    {"AScriptOfOnesOwn", {"--demo", "my.txt", "--save-dir", "D"}, true, "nuvelta_headless", " my.txt --save-dir D",
     "--demo asks for it"},
    {"RunnerArgumentsGoToTheRunner", {"--save-dir", "D"}, true, "nuvelta_headless",
     " --save-dir D demo/first_visit.txt", "not the window's go to the runner"},
};
// clang-format on

class RunScriptRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(RunScriptRoutes, SayWhichProgramRunsAndWhy) {
    const Route& r = GetParam();
    testing_support::TempFolder scratch;
    using testing_support::shellQuoted;
    // BUILD_DIR=B need not exist, as a dry run starts nothing; it gives the announced path a fixed
    // beginning.
    std::string cmd = runner_test::envCommand(
                          {"-WAYLAND_DISPLAY", r.display ? "DISPLAY=:0" : "-DISPLAY", "DRY_RUN=1", "BUILD_DIR=B"}) +
                      " bash " + shellQuoted(std::string(NUVELTA_SOURCE_DIR) + "/scripts/run.sh");
    // Quoting keeps an argument one word, whatever characters it holds.
    for (const std::string& a : r.args) cmd += " " + shellQuoted(a);
    // The line goes to standard error; the program's own output keeps standard output.
    const testing_support::ProcessRun run =
        testing_support::runShell("{ " + cmd + " 2>&1 >/dev/null; }", scratch.path() + "e");
    // run.out holds the script's standard error: 2>&1 copies the captured output first, then
    // >/dev/null drops standard output. In the other order both would be lost.
    EXPECT_EQ(run.status, 0);
    const std::string dir = std::string(r.program) == "nuvelta_desktop" ? "desktop" : "headless";
    // The command field starts with a space because it follows the path directly, as in
    // "B/hosts/desktop/nuvelta_desktop --size 540x960: ". The colon at the end makes an extra
    // argument fail.
    const std::string expected = "B/hosts/" + dir + "/" + r.program + r.command + ": ";
    EXPECT_NE(run.out.find(expected), std::string::npos) << "expected " << expected << " in " << run.out;
    EXPECT_NE(run.out.find(r.why), std::string::npos) << run.out;
    // The first newline has to be the last character. With empty output both sides are npos and
    // agree, so it is the searches above that demand a line.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunScriptRoutes, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

}  // namespace
