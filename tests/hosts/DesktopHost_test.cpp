// The window host: its frame clock, and the program itself: under SDL's dummy video
// driver it plays, keeps its last frame as a PNG and saves at the end; what it says and
// how it exits without a display, without sound, on a failed picture, on bad options
// and when it is interrupted.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ConfigXml.h"
#include "support/TempFolder.h"
#include "DesktopProcess.h"
#include "FrameClock.h"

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

INSTANTIATE_TEST_SUITE_P(Cases, FrameClockSteps,
                         ::testing::Values(ClockCase{"OneFrameEach", {kStep, kStep, kStep}, {1, 1, 1}},
                                           ClockCase{
                                               "HalfFramesAddUp", {kStep / 2, kStep / 2 + 1, kStep / 2}, {0, 1, 0}},
                                           ClockCase{"TwoAtOnce", {2 * kStep}, {2}},
                                           // A stall of a second gives the cap, and the rest is dropped.
                                           ClockCase{"StallIsCapped", {1000000, kStep}, {FrameClock::kMaxSteps, 1}},
                                           ClockCase{"TimeGoingBackIsIgnored", {-5 * kStep, kStep}, {0, 1}}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

using desktop_test::runDesktop;
using testing_support::fileText;

int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(DesktopHost, PlaysWithoutADisplayKeepsItsLastFrameAndSavesAtTheEnd) {
    testing_support::TempFolder folder;
    const std::string shot = folder.path() + "last.png";
    const auto r =
        runDesktop({"--save-dir", folder.path(), "--size", "360x640", "--frames", "90", "--shot", shot}, folder.path());
    ASSERT_EQ(r.status, 0) << r.err;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << "no screenshot";
    EXPECT_EQ(png->w, 360);
    EXPECT_EQ(png->h, 640);
    SDL_FreeSurface(png);
    // The application's end wrote the save.
    EXPECT_NE(fileText(folder.path() + ConfigXml::saveFileName()).find("<Game4"), std::string::npos);
}

TEST(DesktopHost, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::TempFolder folder;
    const auto r = runDesktop({"--save-dir", folder.path(), "--frames", "5", "--shot", folder.path() + "no/such/x.png"},
                              folder.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("screenshot " + folder.path() + "no/such/x.png failed"), std::string::npos) << r.err;
    // The game still ended as it does, with its save.
    EXPECT_NE(fileText(folder.path() + ConfigXml::saveFileName()).find("<Game4"), std::string::npos);
}

// No display: SDL falls back to its off-screen driver, where a window would play unseen.
// The drivers' libraries leak in their own probes, which is no fault of the program.
const std::vector<std::string> kNoDisplay = {"-DISPLAY", "-WAYLAND_DISPLAY", "-XDG_RUNTIME_DIR", "-SDL_VIDEODRIVER",
                                             "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};

TEST(DesktopHost, WithoutADisplaySaysSoInOneLineAndEndsBeforeTheSaveFolderIsTouched) {
    testing_support::TempFolder folder;
    const std::string data = folder.path() + "data";
    std::vector<std::string> env = kNoDisplay;
    env.push_back("XDG_DATA_HOME=" + data);
    const auto r = runDesktop({}, folder.path(), env);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("nuvelta_desktop: no display", 0), 0u) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data)) << "the per-user save folder was made";
}

TEST(DesktopHost, WithoutADisplayCountedFramesStillPlayOffScreen) {
    testing_support::TempFolder folder;
    const auto r = runDesktop({"--save-dir", folder.path(), "--frames", "5"}, folder.path(), kNoDisplay);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() + ConfigXml::saveFileName()));
}

TEST(DesktopHost, WithoutASoundDeviceSaysNoSoundInOneLine) {
    testing_support::TempFolder folder;
    // A sound card that no machine has: the audio library fails, with lines of its own.
    const auto r = runDesktop({"--save-dir", folder.path(), "--frames", "5"}, folder.path(),
                              {"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99,0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("nuvelta_desktop: no sound", 0), 0u) << r.err;
}

// Ctrl+C in the terminal (SIGINT), a polite kill (SIGTERM) or the terminal closed
// (SIGHUP) while the window plays on (SDL_VIDEODRIVER asked for the dummy driver, so no
// --frames is needed).
struct EndingSignal {
    const char* name;
    int sig;
};

class DesktopHostSignals : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(DesktopHostSignals, EndTheWindowAsClosingItDoesWithItsSave) {
    testing_support::TempFolder folder;
    const std::string save = folder.path() + ConfigXml::saveFileName();
    auto window = desktop_test::startDesktop({"--save-dir", folder.path()}, folder.path());
    ASSERT_TRUE(window->started());
    ASSERT_TRUE(testing_support::waitUntil(60, [&] { return desktop_test::titleLoaded(save) || !window->running(); }));
    ASSERT_TRUE(window->running()) << fileText(folder.path() + "desktop-err.txt");
    ASSERT_TRUE(std::filesystem::remove(save));

    ASSERT_TRUE(window->signal(GetParam().sig));
    EXPECT_EQ(window->wait(60), 0) << fileText(folder.path() + "desktop-err.txt");
    EXPECT_NE(fileText(save).find("<Game4"), std::string::npos) << "the application's end did not save";
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopHostSignals,
                         ::testing::Values(EndingSignal{"Interrupt", SIGINT}, EndingSignal{"Terminate", SIGTERM},
                                           EndingSignal{"HangUp", SIGHUP}),
                         [](const ::testing::TestParamInfo<EndingSignal>& info) {
                             return std::string(info.param.name);
                         });

struct BadOption {
    const char* name;
    std::vector<std::string> args;
};

class DesktopHostOptions : public ::testing::TestWithParam<BadOption> {};

TEST_P(DesktopHostOptions, AreRefusedBeforeAnythingOpens) {
    testing_support::TempFolder folder;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), {"--save-dir", folder.path()});
    const auto r = runDesktop(args, folder.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: nuvelta_desktop"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path() + ConfigXml::saveFileName()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopHostOptions,
    ::testing::Values(BadOption{"SizeTooSmall", {"--size", "10x10"}}, BadOption{"SizeNotWxH", {"--size", "405"}},
                      BadOption{"FramesZero", {"--frames", "0"}}, BadOption{"MissingValue", {"--assets"}},
                      BadOption{"Unknown", {"--fullscreen"}}, BadOption{"ShotWithoutFrames", {"--shot", "last.png"}},
                      BadOption{"MissingAssets", {"--assets", "/nonexistent/assets"}}),
    [](const ::testing::TestParamInfo<BadOption>& info) { return std::string(info.param.name); });

}  // namespace
