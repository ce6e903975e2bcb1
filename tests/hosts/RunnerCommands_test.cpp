// Each runner command and each check on the real game: what it does, what the event log
// says, and how a failed check ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "engine/Random.h"
#include "support/SaveFileBuilder.h"
#include "RunnerFixture.h"

using runner_test::kToTheMap;
using runner_test::RunnerTest;

namespace {

// Plays short scripts on the real game through RunnerTest and judges them by exit code and event
// log. The rows of kCases go through one parameterised test, which looks for the wanted texts in
// order and for the unwanted ones anywhere. The RunnerRun tests cover what a row cannot hold: a
// save written before the run, a comparison of log lines, or state read afterwards from
// eng::Random and the disk. play() parses and runs the script and leaves the log in the fixture,
// so the log checks come after it.
struct CommandCase {
    const char* name;
    std::string script;
    // 1 stands for a failed check, bound or touch, 0 for a script that ran through or a game that
    // ended by itself. play() gives -1 for a script that does not parse, which no row expects, so
    // a mistyped command cannot pass.
    int exit;
    // A log line opens with the frame number, right-aligned in six places. One frame has already
    // run when the first command starts, so frames 5 puts the next entry at 6, wait 0.5 puts it at
    // 31 (30 frames at 60 a second), and a bound of 0.1 seconds, which is 6 frames, fails at 7.
    std::vector<std::string> logged;     // lines holding each of these, in this order
    // The absent text can carry the point of a row. Without "script done" the game ended by
    // itself, as the runner's own ending logs those words; without " back" after a FAIL the rest
    // of the script was not played.
    std::vector<std::string> notLogged;  // no line holds any of these
};

// Has to stay above kUnderTheGuide and kCases, which are built from it: strings of one source file
// are constructed in the order in which they are written.
const std::string kWelcome = "Welcome to your noodle bar! Tap anywhere to begin.";
// This is a plain C string, so the rows wrap the literal in front of it in std::string; two C
// strings cannot be joined with +.
constexpr const char* kPlayItem = "menu item MenuItemSprite welcomeBtn.png";
// The map's first tutorial step: a tap-anywhere button of the guide lies over the map.
const std::string kUnderTheGuide = std::string(kToTheMap) + "until text " + kWelcome + "\n";
// Names the taker by its path of parents, with # before a tag. The four rows that tap under the
// guide differ in the node aimed at and share this ending, so a change in the guide's tags or
// nesting shows up in all of them.
const std::string kGuideOverIt =
    "found menu item MenuItemSprite #1 in Scene#1000/GuideLayer#100/Menu#101 over it (the touch was cancelled)";
// The refused point follows this prefix. What counts is the point worked out, not the node:
// tap-frame welcomeBtn.png 0 0 400 adds 400 to the centre's 750 and is refused at (435, 1150),
// although the button itself is on the screen.
constexpr const char* kOffTheScreen = "expected a point on the screen, (0, 0) to (640, 1136), found ";

// clang-format off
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
    // A finger cannot touch outside the screen: nothing is sent.
    {"TapOffTheScreenFails", "wait 1\ntap 435 1380\nback\n", 1,
     {std::string("FAIL line 2: tap 435 1380: ") + kOffTheScreen + "(435, 1380)"}, {"tap (435", " back"}},
    {"PressOffTheScreenFails", "wait 1\npress -1 750\n", 1,
     {std::string("FAIL line 2: press -1 750: ") + kOffTheScreen + "(-1, 750)"}, {"press (-1"}},
    {"MoveOffTheScreenFails", "wait 1\npress 435 750\nmove 435 1137\n", 1,
     {"press (435, 750)", std::string("FAIL line 3: move 435 1137: ") + kOffTheScreen + "(435, 1137)"}, {"move (435"}},
    {"TapFrameOffTheScreenFails", "wait 1\ntap-frame welcomeBtn.png 0 0 400\n", 1,
     {std::string("FAIL line 2: tap-frame welcomeBtn.png 0 0 400: ") + kOffTheScreen + "(435, 1150)"},
     {"scene LoadingScene"}},
    // A tap on a node that something over it takes fails, naming the taker.
    {"TapFrameUnderAPopupFails", kUnderTheGuide + "tap-frame shezhi.png\n", 1,
     {"FAIL line 5: tap-frame shezhi.png: expected the touch at (574.016, 702.957) to reach Sprite shezhi.png, " +
      kGuideOverIt}, {}},
    {"TapTextUnderAPopupFails", kUnderTheGuide + "tap-text 1\n", 1,
     {"FAIL line 5: tap-text 1: expected the touch at (220, 323.64) to reach Label \"1\", " + kGuideOverIt}, {}},
    {"TapTagUnderAPopupFails", kUnderTheGuide + "tap-tag 8\n", 1,
     {"FAIL line 5: tap-tag 8: expected the touch at (574.016, 702.957) to reach MenuItemSprite #8 shezhi.png, " +
      kGuideOverIt}, {}},
    {"TapKindUnderAPopupFails", kUnderTheGuide + "tap-kind ScrollView\n", 1,
     {"FAIL line 5: tap-kind ScrollView: expected the touch at (320, 568) to reach ScrollView, " + kGuideOverIt}, {}},
    {"TapTextOnTheGuideReachesIt", kUnderTheGuide + "tap-text " + kWelcome + "\n", 0,
     {"tap-text \"" + kWelcome + "\" at (320, 712.954) taken by menu item MenuItemSprite #1"}, {"FAIL"}},
    {"TapTextIndexCountsVisibleTexts", kUnderTheGuide + "tap-text \"1\" 1\n", 1,
     {"FAIL line 5: tap-text \"1\" 1: expected a visible text \"1\" at index 1, found 1 visible"}, {}},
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
     0, {"clock +600: wall clock at 1800000600", "save Game7 game7 (time of the last save) = 600", "save Game4 game4 (energy) = 17",
         "ok: expect-balance energy 17"}, {}},
    {"WaitInTheBackgroundSaysNoFrameMoved",
     std::string(kToTheMap) + "background\nwait 1\nframes 5\nforeground\nwait 0.1\n", 0,
     {" background", "wait 1: no frame moved: the game is in the background",
      "frames 5: no frame moved: the game is in the background", " foreground"},
     {"wait 0.1: no frame moved"}},
    {"UntilInTheBackgroundSaysNoFrameMoved", "wait 1\nbackground\nuntil scene LevelScene within 0.1\n", 1,
     {"found the scene WelcomeScene (no frame moved: the game is in the background)"}, {}},
    {"WaitAfterTheEndSaysSo", "wait 1\nback\nwait 1\n", 0,
     {"application ended", "wait 1: no frame moved: the application has ended"}, {}},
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
    {"PrintSavePrintsDecodedValues", "print-save\n", 0, {"save file ", "  Game4 game4 (energy) = 15", "  Game1 game1 (highest unlocked level) = 1"}, {}},
    // --- the event log ---
    {"FirstRunSaveWritesAreLogged", "wait 0.2\n", 0,
     {"     0 save Game1 game1 (highest unlocked level) = 1", "     1 scene WelcomeScene", "save Game13 game13_101 .. game13_183 (food upgrade levels, 83 values) = 0"},
     {}},
    {"TheEndSavesThroughTheApplication", "wait 0.2\n", 0,
     {"script done: ending the application", "scene (none)", "application ended", "save Game2 game2 (coins) = 0"}, {}},
};
// clang-format on

class RunnerCommand : public RunnerTest, public ::testing::WithParamInterface<CommandCase> {};

// The checks are EXPECTs, so a wrong exit code still lets the log be searched, and the failure
// shows how far the run came.
TEST_P(RunnerCommand, DoesWhatItSaysAndLogsIt) {
    const CommandCase& c = GetParam();
    EXPECT_EQ(play(c.script), c.exit) << wholeLog();
    const std::vector<std::string>& lines = log.lines();
    // The position moves forward only, which is what makes the order count. It stays on a matched
    // line, so two neighbouring texts may be found in the same line. After a miss it stands at the
    // end, and the remaining texts of the row are reported as missing too.
    std::size_t at = 0;
    for (const std::string& want : c.logged) {
        while (at < lines.size() && lines[at].find(want) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << "not logged (in order): " << want << "\n" << wholeLog();
    }
    // One occurrence at any frame fails the row, and the FAIL entry counts too, which repeats the
    // command as written. That is why MoveOffTheScreenFails forbids "move (435", the form of a
    // move that was sent, and not "move 435".
    for (const std::string& unwanted : c.notLogged)
        EXPECT_EQ(wholeLog().find(unwanted), std::string::npos) << "logged: " << unwanted << "\n" << wholeLog();
}

// The row's name becomes the end of the test's name. GoogleTest wants these unique and made of
// letters, digits and underscores, so a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Scripts, RunnerCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// GoogleTest builds a new fixture for each test, so a save written in one test's folder is not
// seen by the next.
class RunnerRun : public RunnerTest {};

TEST_F(RunnerRun, FramesDoNotPassInTheBackground) {
    // In the background the script asks for 30 frames and then for one second, 60 more; none of
    // the 90 may be counted.
    EXPECT_EQ(play("wait 1\nbackground\nframes 30\nwait 1\nforeground\nframes 1\n"), 0);
    // The first match is the one wanted. The frames and wait commands that follow log entries
    // ending in "in the background", which hold this text as well.
    const std::string background = lineWith(" background");
    const std::string foreground = lineWith(" foreground");
    // Two missing lines would both be empty and compare equal below, so their presence is settled
    // first.
    ASSERT_FALSE(background.empty());
    ASSERT_FALSE(foreground.empty());
    // The first seven characters are the six places of the frame number and the space after it, so
    // equal prefixes mean that the frame count stood still between the two commands.
    EXPECT_EQ(background.substr(0, 7), foreground.substr(0, 7)) << wholeLog();
}

TEST_F(RunnerRun, ACoveredTapIsCancelledSoNothingUnderTheFingerActivates) {
    EXPECT_EQ(play(kUnderTheGuide + "tap-frame shezhi.png\n"), 1);
    const std::vector<std::string>& lines = log.lines();
    // The search starts from the FAIL entry because the tap on the title's button, on the way to
    // the map, logs a sound of its own.
    auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("FAIL") != l.npos; });
    // The loop below steps forward before it looks, which is undefined from end(), so the entry
    // has to exist.
    ASSERT_NE(at, lines.end()) << wholeLog();
    // Released, the guide's button would have gone on to the next step, with its sound.
    for (++at; at != lines.end(); ++at) EXPECT_EQ(at->find("sound "), std::string::npos) << wholeLog();
}

TEST_F(RunnerRun, TapTextTakesAnIndexAfterAQuotedText) {
    // Past level 4 the map shows other 3s (the album's badge, the stars) over level 3's.
    eng::FileService::instance().setWritablePath(folder.path());
    // The save has to be written before play(), so that the game finds it when it starts. write()
    // is given no path, hence the writable path set just above, the same folder that scriptSetup()
    // hands to the runner.
    testing_support::pastTheTutorials().write();
    // Indexes count the visible matches from 0, so "3" 2 is the third 3 on the map, and the
    // command without a number takes the first. The quotes keep the 2 apart from the text, since
    // an unquoted text runs to the end of its line. Waiting for checkedBtn_1.png shows that the
    // level button answered the tap.
    EXPECT_EQ(play(std::string(kToTheMap) + "wait 1\ntap-text 3\nwait 1\ntap-text \"3\" 2\n"
                                            "until frame checkedBtn_1.png within 2\n"),
              0)
        << wholeLog();
    // The entry of the indexed tap reads "3" 2 at, so this text finds the tap without an index.
    const std::string first = lineWith("tap-text \"3\" at");
    EXPECT_FALSE(first.empty()) << wholeLog();
    // The first 3 must not be the level's own button, otherwise the index would prove nothing.
    EXPECT_EQ(first.find("levelBtn"), std::string::npos) << first;
    EXPECT_TRUE(logged("tap-text \"3\" 2 at (341, 398.64) taken by menu item MenuItemSprite #3 levelBtn_0_0.png"))
        << wholeLog();
}

TEST_F(RunnerRun, AFixedListenerThatTakesATapIsNamedByItsOwner) {
    // The phone popup's cards take their touches through a fixed listener of the popup.
    eng::FileService::instance().setWritablePath(folder.path());
    testing_support::pastTheTutorials().write();
    // The way leads from the map through level 5's popup into InGameScene, and from there to the
    // phone. The last tap is given as a point and not as a node, so the script says nothing about
    // who should take it and the name in the log has to come from the runner.
    EXPECT_EQ(play(std::string(kToTheMap) + "wait 1\ntap-text 5\nuntil frame checkedBtn_1.png\nwait 1\n"
                                            "tap-frame checkedBtn_1.png\nuntil scene InGameScene within 5\nwait 8\n"
                                            "tap-frame market_phone_Lv1.png\nwait 1\ntap 320 700\n"),
              0)
        << wholeLog();
    // The entry gives the layer that owns the listener, where a menu item would be given by its
    // kind and frame.
    EXPECT_TRUE(logged("tap (320, 700) taken by fixed listener of PhoneLayer")) << wholeLog();
}

TEST_F(RunnerRun, EveryValueOfAPlayedSaveIsNamed) {
    eng::FileService::instance().setWritablePath(folder.path());
    testing_support::pastTheTutorials().write();
    // Printing waits until the map is reached, so the listing shows the save after the game has
    // loaded it and moved on from the title.
    EXPECT_EQ(play(std::string(kToTheMap) + "print-save\n"), 0) << wholeLog();
    const std::vector<std::string>& lines = log.lines();
    auto at =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("save file ") != l.npos; });
    // As the loop below starts by stepping past the heading, the heading has to be there.
    ASSERT_NE(at, lines.end()) << wholeLog();
    int values = 0;
    // A named value is printed as key, name in brackets and value, such as "Game4 game4 (energy) =
    // 15", and so holds ") = ". A line with " = " but no bracket before it is a value without a
    // name. The first line without " = " ends the listing.
    for (++at; at != lines.end() && at->find(" = ") != std::string::npos; ++at, ++values)
        EXPECT_NE(at->find(") = "), std::string::npos) << "not named: " << *at;
    // An empty listing would pass the loop without one comparison; this floor makes sure that a
    // full save was looked at.
    EXPECT_GT(values, 100) << wholeLog();
}

TEST_F(RunnerRun, QueuedIndexDrawsComeBeforeTheGenerator) {
    // Two values show that the order is kept, and the second is the largest signed 32-bit number,
    // which has to come back unchanged. eng::Random is one shared instance, so the queue can still
    // be read after play() has returned.
    EXPECT_EQ(play("wait 0.2\nrandom-index 7 2147483647\n"), 0) << wholeLog();
    // Nothing on the title draws an index: the queue is still whole, in order.
    EXPECT_EQ(eng::Random::instance().nextIndexDraw(), 7);
    EXPECT_EQ(eng::Random::instance().nextIndexDraw(), 2147483647);
}

TEST_F(RunnerRun, ADamagedSaveIsKeptAsideByTheGame) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the game opens it.
    std::ofstream(savePath()) << "not a save <<<";
    // Level 1 is the value of a first run, so this check shows that the game went on with a new
    // save after setting the damaged one aside.
    EXPECT_EQ(play("wait 0.2\nexpect-save Game1 game1 1\n"), 0) << wholeLog();
    EXPECT_TRUE(logged("save file unreadable: kept aside as " + savePath() + ".damaged-")) << wholeLog();
    // The first file set aside gets the number 1. Its content is compared in full, because the new
    // save takes over the old name and this copy is all that remains of the earlier bytes.
    std::ifstream aside(savePath() + ".damaged-1");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not a save <<<");
}

TEST_F(RunnerRun, AScriptEndingInTheBackgroundStillEndsTheApplication) {
    // No frame moves in the background, so the ending cannot depend on one. The script gives no
    // foreground command, and the run still has to return 0 and log the end.
    EXPECT_EQ(play(std::string(kToTheMap) + "background\n"), 0);
    EXPECT_TRUE(logged("application ended")) << wholeLog();
}

}  // namespace
