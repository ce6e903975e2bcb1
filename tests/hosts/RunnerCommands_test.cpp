// Each runner command and each check on the real game: what it does, what the event log
// says, and how a failed check ends the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "RunnerFixture.h"

using runner_test::kToTheMap;
using runner_test::RunnerTest;

namespace {

struct CommandCase {
    const char* name;
    std::string script;
    int exit;
    std::vector<std::string> logged;     // lines holding each of these, in this order
    std::vector<std::string> notLogged;  // no line holds any of these
};

const std::string kWelcome = "Welcome to your noodle bar! Tap anywhere to begin.";
constexpr const char* kPlayItem = "menu item MenuItemSprite welcomeBtn.png";

const CommandCase kCases[] = {
    // --- time ---
    {"FramesStepWholeFrames", "frames 5\nexpect-scene WelcomeScene\n", 0, {"     6 ok: expect-scene WelcomeScene"}, {}},
    {"WaitRoundsSecondsToFrames", "wait 0.5\nexpect-scene WelcomeScene\n", 0, {"    31 ok: expect-scene"}, {}},
    {"UntilSceneWaitsForTheScreen", std::string(kToTheMap) + "expect-scene LevelScene\n", 0,
     {"scene LoadingScene", "scene LevelScene", "ok: expect-scene LevelScene"}, {"FAIL"}},
    {"UntilTextWaitsForTheLabel", std::string(kToTheMap) + "until text " + kWelcome + "\nexpect-text " + kWelcome + "\n",
     0, {"ok: expect-text " + kWelcome}, {}},
    {"UntilTagWaitsForTheTag", "until tag 10 within 1\nexpect-scene WelcomeScene\n", 0, {"ok: expect-scene"}, {}},
    {"UntilKindWaitsForANodeOfThatKind",
     std::string(kToTheMap) + "until kind GuideLayer within 2\nexpect-text " + kWelcome + "\n", 0,
     {"ok: expect-text " + kWelcome}, {"FAIL"}},
    {"UntilKindFailsAtItsBound", "until kind ClosingLayer within 0.1\n", 1,
     {"     7 FAIL line 1: until kind ClosingLayer within 0.1: expected a visible ClosingLayer within 6 frames, found none"},
     {}},
    {"UntilFrameFailsAtItsBound", "until frame nothing.png within 0.1\nback\n", 1,
     {"     7 FAIL line 1: until frame nothing.png within 0.1: expected a visible nothing.png within 6 frames, found none"},
     {" back"}},
    {"UntilSceneSaysWhereItIs", "until scene LevelScene within 0.05\n", 1,
     {"expected the scene LevelScene within 3 frames, found the scene WelcomeScene"}, {}},
    // --- touch ---
    {"TapAPointGoesThroughTheMenu", "wait 1\ntap 435 750\nframes 1\nexpect-scene LoadingScene\n", 0,
     {std::string("tap (435, 750) taken by ") + kPlayItem, "sound sound/buttondown.mp3", "scene LoadingScene"}, {}},
    {"TapWherNobodyListens", "wait 1\ntap 5 5\n", 0, {"tap (5, 5) taken by nobody"}, {"scene LoadingScene"}},
    {"TapFrameTapsTheVisibleOne", "wait 1\ntap-frame welcomeBtn.png\n", 0,
     {std::string("tap-frame welcomeBtn.png at (435, 750) taken by ") + kPlayItem}, {}},
    {"TapFrameCountsOnlyVisibleNodes", "wait 1\ntap-frame welcomeBtn.png 1\n", 1,
     {"FAIL line 2: tap-frame welcomeBtn.png 1: expected a visible welcomeBtn.png at index 1, found 1 visible"}, {}},
    {"TapFrameOffTheCentre", "wait 1\ntap-frame welcomeBtn.png 0 -10 5\nframes 1\nexpect-scene LoadingScene\n", 0,
     {std::string("tap-frame welcomeBtn.png at (425, 755) taken by ") + kPlayItem, "scene LoadingScene"}, {}},
    {"TapFrameOffTheNode", "wait 1\ntap-frame welcomeBtn.png 0 200 0\nframes 1\nexpect-scene WelcomeScene\n", 0,
     {"tap-frame welcomeBtn.png at (635, 750) taken by nobody"}, {"scene LoadingScene"}},
    {"TapFrameMissing", "tap-frame nothing.png\n", 1, {"FAIL line 1: tap-frame nothing.png: expected a visible"}, {}},
    {"TapTextTapsTheLabel", std::string(kToTheMap) + "until text " + kWelcome + "\ntap-text " + kWelcome + "\n", 0,
     {"tap-text \"" + kWelcome + "\" at", "taken by menu item MenuItemSprite #1", "sound sound/buttondown.mp3"}, {}},
    {"TapTextMissing", "tap-text Nobody wrote this\n", 1,
     {"FAIL line 1: tap-text Nobody wrote this: expected a visible text \"Nobody wrote this\", found none"}, {}},
    {"TapKindTapsTheTopmostOfThatKind", "wait 1\ntap-kind MenuItemSprite\nframes 1\nexpect-scene LoadingScene\n", 0,
     {std::string("tap-kind MenuItemSprite (MenuItemSprite welcomeBtn.png) at (435, 750) taken by ") + kPlayItem,
      "scene LoadingScene"}, {}},
    {"TapKindCountsOnlyVisibleNodes", "wait 1\ntap-kind MenuItemSprite 1\n", 1,
     {"FAIL line 2: tap-kind MenuItemSprite 1: expected a visible MenuItemSprite at index 1, found 1 visible"}, {}},
    {"TapKindMissing", "tap-kind ClosingLayer\n", 1,
     {"FAIL line 1: tap-kind ClosingLayer: expected a visible ClosingLayer at index 0, found 0 visible"}, {}},
    {"TapTagTapsTheTaggedNode", "wait 1\ntap-tag 10\n", 0, {"tap-tag 10 (Menu #10) at (451, 766) taken by nobody"}, {}},
    {"TapTagMissing", "tap-tag 4242\n", 1, {"FAIL line 1: tap-tag 4242: expected a visible node with tag 4242"}, {}},
    {"PressMoveReleaseIsOneTouch", "wait 1\npress 435 750\nmove 436 751\nrelease\nframes 1\nexpect-scene LoadingScene\n",
     0, {std::string("press (435, 750) taken by ") + kPlayItem, "move (436, 751)", "release (436, 751)",
         "scene LoadingScene"}, {}},
    {"PressAloneSelectsWithoutActivating", "wait 1\npress 435 750\nframes 2\nexpect-scene WelcomeScene\n", 0,
     {"press (435, 750)", "ok: expect-scene WelcomeScene"}, {"scene LoadingScene"}},
    // --- keys and lifecycle ---
    {"BackOnTheTitleEndsTheApplication", "wait 1\nback\nframes 3\nexpect-save Game1 game1 1\n", 0,
     {"    61 back", "application ended", "ok: expect-save Game1 game1 1"}, {"script done"}},
    {"BackAtTheEndEndsTheGameItself", "wait 1\nback\n", 0, {"    61 back", "application ended"}, {"script done"}},
    {"BackOnTheMapIsTheTitle", std::string(kToTheMap) + "back\nframes 1\nexpect-scene WelcomeScene\n", 0,
     {"back", "music stopped", "scene WelcomeScene", "ok: expect-scene WelcomeScene"}, {}},
    {"BackspaceIsBackOnTheMapToo", std::string(kToTheMap) + "backspace\nframes 1\nexpect-scene WelcomeScene\n", 0,
     {"backspace", "scene WelcomeScene", "ok: expect-scene WelcomeScene"}, {}},
    {"BackgroundPausesAndForegroundResumes", std::string(kToTheMap) + "background\nforeground\n", 0,
     {"background", "music paused", "save Game8 game8", "foreground", "music resumed"}, {}},
    {"TimeAwayIsCreditedByTheWallClock",
     std::string(kToTheMap) + "expect-balance energy 15\nbackground\nframes 30\nclock +600\nforeground\nwait 1\n"
                              "expect-balance energy 17\nexpect-text 17/24\n",
     0, {"clock +600: wall clock at 1800000600", "save Game7 game7 = 600", "save Game4 game4 = 17",
         "ok: expect-balance energy 17"}, {}},
    {"ClockGoesBack", "clock -60\n", 0, {"clock -60: wall clock at 1799999940"}, {}},
    {"DateSetsTheDay", "date 2027-02-01\n", 0, {"date 2027-02-01"}, {}},
    // --- random and host ---
    {"QueuedDrawsDecideTheGame",
     std::string(kToTheMap) + "random 0.75\nhost {\"cmd\":\"clickedChaping\"}\nframes 1\ndump\n", 0,
     {"random: 1 draws queued", "host message {\"cmd\":\"clickedChaping\"}", "FreeLayer"}, {"dropped"}},
    {"AnotherDrawShowsNothing",
     std::string(kToTheMap) + "random 0.25\nhost {\"cmd\":\"clickedChaping\"}\nframes 1\ndump\n", 0,
     {"host message {\"cmd\":\"clickedChaping\"}"}, {"FreeLayer"}},
    {"QueuedIndexDrawsAreLogged", "random-index 1 2 3\n", 0, {"random-index: 3 draws queued"}, {}},
    {"SeedIsLogged", "seed 7\n", 0, {"seed 7"}, {}},
    {"HostMessageBeforeTheBridgeIsDropped", "host {\"cmd\":\"noVideo\"}\n", 0,
     {"host message {\"cmd\":\"noVideo\"} (dropped: nobody listens yet)"}, {}},
    {"HostCommandsAreLogged", kToTheMap, 0, {"host cppCallJava {\"cmd\":\"hideBanner\"}"}, {}},
    // --- checks ---
    {"ExpectSceneFails", "expect-scene LevelScene\nback\n", 1,
     {"FAIL line 1: expect-scene LevelScene: expected the scene LevelScene, found WelcomeScene"}, {" back"}},
    {"ExpectFramePasses", "expect-frame welcomeBtn.png\n", 0, {"ok: expect-frame welcomeBtn.png"}, {}},
    {"ExpectFrameFails", "expect-frame nothing.png\n", 1,
     {"FAIL line 1: expect-frame nothing.png: expected a visible nothing.png, found none"}, {}},
    {"ExpectTextPasses", std::string(kToTheMap) + "expect-text 15/24\n", 0, {"ok: expect-text 15/24"}, {}},
    {"ExpectTextFails", std::string(kToTheMap) + "expect-text 16/24\n", 1,
     {"expected a visible text \"16/24\", found none"}, {}},
    {"ExpectSavePasses", "expect-save Game4 game4 15\n", 0, {"ok: expect-save Game4 game4 15"}, {}},
    {"ExpectSaveFails", "expect-save Game1 game1 2\n", 1,
     {"FAIL line 1: expect-save Game1 game1 2: expected Game1 game1 = 2, found 1"}, {}},
    {"ExpectSaveOfAMissingKey", "expect-save Game1 nokey 0\n", 1, {"found (not in the save)"}, {}},
    {"ExpectBalancePasses", "wait 0.2\nexpect-balance cash 0\nexpect-balance coins 0\nexpect-balance energy 15\n", 0,
     {"ok: expect-balance cash 0", "ok: expect-balance coins 0", "ok: expect-balance energy 15"}, {}},
    {"ExpectBalanceFails", "wait 0.2\nexpect-balance coins 5\n", 1,
     {"FAIL line 2: expect-balance coins 5: expected coins 5, found 0"}, {}},
    // --- looking ---
    {"DumpPrintsTheTree", "dump\n", 0,
     {"dump of the running scene:", "  Scene (320.0, 568.0) visible", "    WelcomeScene",
      "      Sprite welcome_bg.png (320.0, 568.0) visible", "Sprite welcomeBtn.png (435.0, 750.0) hidden"}, {}},
    {"PrintSavePrintsDecodedValues", "print-save\n", 0, {"save file ", "  Game4 game4 = 15", "  Game1 game1 = 1"}, {}},
    // --- the event log ---
    {"FirstRunSaveWritesAreLogged", "wait 0.2\n", 0,
     {"     0 save Game1 game1 = 1", "     1 scene WelcomeScene", "save Game13 game13_101 .. game13_183 (83 values) = 0"},
     {}},
    {"TheEndSavesThroughTheApplication", "wait 0.2\n", 0,
     {"script done: ending the application", "scene (none)", "application ended", "save Game2 game2 = 0"}, {}},
};

class RunnerCommand : public RunnerTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(RunnerCommand, DoesWhatItSaysAndLogsIt) {
    const CommandCase& c = GetParam();
    EXPECT_EQ(play(c.script), c.exit) << wholeLog();
    const std::vector<std::string>& lines = log.lines();
    std::size_t at = 0;
    for (const std::string& want : c.logged) {
        while (at < lines.size() && lines[at].find(want) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << "not logged (in order): " << want << "\n" << wholeLog();
    }
    for (const std::string& unwanted : c.notLogged)
        EXPECT_EQ(wholeLog().find(unwanted), std::string::npos) << "logged: " << unwanted << "\n" << wholeLog();
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunnerCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RunnerRun : public RunnerTest {};

TEST_F(RunnerRun, FramesDoNotPassInTheBackground) {
    EXPECT_EQ(play("wait 1\nbackground\nframes 30\nwait 1\nforeground\nframes 1\n"), 0);
    const std::string background = lineWith(" background");
    const std::string foreground = lineWith(" foreground");
    ASSERT_FALSE(background.empty());
    ASSERT_FALSE(foreground.empty());
    EXPECT_EQ(background.substr(0, 7), foreground.substr(0, 7)) << wholeLog();
}

TEST_F(RunnerRun, QueuedIndexDrawsComeBeforeTheGenerator) {
    EXPECT_EQ(play("wait 0.2\nrandom-index 7 2147483647\n"), 0) << wholeLog();
    // Nothing on the title draws an index: the queue is still whole, in order.
    EXPECT_EQ(eng::Random::instance().nextIndexDraw(), 7);
    EXPECT_EQ(eng::Random::instance().nextIndexDraw(), 2147483647);
}

TEST_F(RunnerRun, ADamagedSaveIsKeptAsideByTheGame) {
    std::ofstream(savePath()) << "not a save <<<";
    EXPECT_EQ(play("wait 0.2\nexpect-save Game1 game1 1\n"), 0) << wholeLog();
    EXPECT_TRUE(logged("save file unreadable: kept aside as " + savePath() + ".damaged-")) << wholeLog();
    std::ifstream aside(savePath() + ".damaged-1");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not a save <<<");
}

TEST_F(RunnerRun, AScriptEndingInTheBackgroundStillEndsTheApplication) {
    EXPECT_EQ(play(std::string(kToTheMap) + "background\n"), 0);
    EXPECT_TRUE(logged("application ended")) << wholeLog();
}

}  // namespace
