// The window host: its frame clock, and the program itself under SDL's dummy video
// driver (no display): it plays, keeps its last frame as a PNG and saves at the end.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameClock.h"
#include "RunnerProcess.h"
#include "foundation/ConfigXml.h"
#include "support/TempFolder.h"

namespace {

struct ClockCase {
    const char* name;
    std::vector<std::int64_t> elapsed;  // microseconds of real time, one call each
    std::vector<int> steps;             // steps handed out by each call
};

class FrameClockSteps : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockSteps, HandsOutWholeStepsWithACapOnCatchUp) {
    FrameClock clock;
    const ClockCase& c = GetParam();
    std::vector<int> got;
    for (std::int64_t e : c.elapsed) got.push_back(clock.advance(e));
    EXPECT_EQ(got, c.steps);
}

constexpr std::int64_t kStep = FrameClock::kStepMicros;

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameClockSteps,
    ::testing::Values(ClockCase{"OneFrameEach", {kStep, kStep, kStep}, {1, 1, 1}},
                      ClockCase{"HalfFramesAddUp", {kStep / 2, kStep / 2 + 1, kStep / 2}, {0, 1, 0}},
                      ClockCase{"TwoAtOnce", {2 * kStep}, {2}},
                      // A stall of a second gives the cap, and the rest is dropped.
                      ClockCase{"StallIsCapped", {1000000, kStep}, {FrameClock::kMaxSteps, 1}},
                      ClockCase{"TimeGoingBackIsIgnored", {-5 * kStep, kStep}, {0, 1}}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

std::string hostPath() {
    namespace fs = std::filesystem;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "hosts" / "desktop" / "nuvelta_desktop").string();
}

// Runs the window host without a display; its exit code.
int runHost(const std::vector<std::string>& args, const std::string& scratch) {
    std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + testing_support::shellQuoted(hostPath());
    for (const std::string& a : args) cmd += " " + testing_support::shellQuoted(a);
    cmd += " >" + testing_support::shellQuoted(scratch + "/out.txt") + " 2>" + testing_support::shellQuoted(scratch + "/err.txt");
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopHost, PlaysWithoutADisplayKeepsItsLastFrameAndSavesAtTheEnd) {
    testing_support::TempFolder folder;
    const std::string shot = folder.path() + "last.png";
    ASSERT_EQ(runHost({"--save-dir", folder.path(), "--size", "360x640", "--frames", "90", "--shot", shot},
                      folder.path()),
              0)
        << runner_test::fileText(folder.path() + "/err.txt");
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << "no screenshot";
    EXPECT_EQ(png->w, 360);
    EXPECT_EQ(png->h, 640);
    SDL_FreeSurface(png);
    // The application's end wrote the save.
    EXPECT_NE(runner_test::fileText(folder.path() + ConfigXml::saveFileName()).find("<Game4"), std::string::npos);
}

struct BadOption {
    const char* name;
    std::vector<std::string> args;
};

class DesktopHostOptions : public ::testing::TestWithParam<BadOption> {};

TEST_P(DesktopHostOptions, AreRefusedBeforeAnythingOpens) {
    testing_support::TempFolder folder;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), {"--save-dir", folder.path()});
    EXPECT_EQ(runHost(args, folder.path()), 2);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + ConfigXml::saveFileName()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopHostOptions,
                         ::testing::Values(BadOption{"SizeTooSmall", {"--size", "10x10"}},
                                           BadOption{"SizeNotWxH", {"--size", "405"}},
                                           BadOption{"FramesZero", {"--frames", "0"}},
                                           BadOption{"MissingValue", {"--assets"}},
                                           BadOption{"Unknown", {"--fullscreen"}}),
                         [](const ::testing::TestParamInfo<BadOption>& info) { return std::string(info.param.name); });

}  // namespace
