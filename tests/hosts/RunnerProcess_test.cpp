// The runner as a program: exit codes, bad input refused before anything runs or is
// written, where the save lives, and the output options.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ConfigXml.h"
#include "support/TempFolder.h"
#include "RunnerProcess.h"

using runner_test::fileText;
using runner_test::ProcessRun;
using runner_test::ProcessSetup;

namespace {

namespace fs = std::filesystem;

// Taken from the game's own function, so the tests look for whatever name the game gives its save.
const std::string kSaveName = ConfigXml::saveFileName();

class RunnerProgram : public runner_test::ProgramFolders {
protected:
    // ProtectedFolder takes rights away from save. TearDown runs before the members are destroyed,
    // so the owner's rights are back by the time the temporary folder goes, even when a test
    // stopped early.
    void TearDown() override { fs::permissions(save, fs::perms::owner_all, fs::perm_options::add); }
    // Runs the built runner with a fixed clock, so two runs of one script start at the same time.
    // Standard output and standard error stay apart here; a test that needs them merged fills a
    // ProcessSetup itself.
    ProcessRun run(std::vector<std::string> args, const std::string& input = "", std::vector<std::string> env = {},
                   const std::string& cwd = "") {
        args.insert(args.begin(), {"--time", "1800000000"});
        return runner_test::runRunner({args, input, env, cwd}, scratch);
    }
    std::string savePath() const { return save + "/" + kSaveName; }
    // Counts whatever entry is in the folder, so a leftover temporary file fails a test just as a
    // written save does.
    bool saveFolderEmpty() const { return fs::is_empty(save); }
};

// One command line the runner must turn down. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct RefusedRun {
    const char* name;
    std::vector<std::string> args;
    const char* script;  // on standard input, given as "-"
    // Part of the message, looked for anywhere in standard error.
    const char* error;
};

const RefusedRun kRefused[] = {
    {"UnknownCommand", {"-"}, "wait 1\n# note\nfly away\n", "standard input: line 3: unknown command 'fly'"},
    {"BadNumber", {"-"}, "frames ten\n", "line 1: frames: 'ten' is not a whole number"},
    {"BadLineAfterGoodOnes", {"-"}, "wait 1\nback\nexpect-balance gold 1\n", "line 3: expect-balance: unknown balance"},
    {"UnknownOption", {"--colour", "-"}, "", "unknown option --colour"},
    {"BadScreen", {"--screen", "wide", "-"}, "", "--screen: 'wide' is not WxH"},
    {"MissingScriptFile", {"/nonexistent/script.txt"}, "", "cannot read the script /nonexistent/script.txt"},
    {"MissingAssets",
     {"--assets", "/nonexistent/assets", "-"},
     "",
     "the asset folder /nonexistent/assets does not exist"},
    {"MissingSaveFolder", {"--save-dir", "/nonexistent/save", "-"}, "", "/nonexistent/save does not exist"},
    {"FreshWithSaveDir", {"--fresh", "--save-dir", "/tmp", "-"}, "", "exclude each other"},
    {"UnwritableLog", {"--log", "/nonexistent/log.txt", "-"}, "", "--log: cannot write /nonexistent/log.txt"},
};

// RunnerProgram is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedInput : public RunnerProgram, public ::testing::WithParamInterface<RefusedRun> {};

// Status 2 means the run was refused; a check that fails during a run gives 1 instead.
TEST_P(RefusedInput, ExitsWith2SaysWhyAndWritesNothing) {
    const RefusedRun& c = GetParam();
    std::vector<std::string> args = c.args;
    // Point every case at the test's save folder, unless it names its own.
    bool ownFolder = false;
    // Without a folder of its own a case would fall back to the default save of whoever runs the
    // tests. Adding --save-dir to a --fresh case would bring up the "exclude each other" error
    // instead of the one under test.
    for (const std::string& a : args) ownFolder = ownFolder || a == "--save-dir" || a == "--fresh";
    if (!ownFolder) args.insert(args.begin(), {"--save-dir", save});
    const ProcessRun r = run(args, c.script);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(saveFolderEmpty());
}

// The row's name replaces gtest's index, so a failure reads RefusedInput with BadNumber rather
// than with 1.
INSTANTIATE_TEST_SUITE_P(Runs, RefusedInput, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerProgram, AScriptRunsFromStandardInputAndExits0) {
    const ProcessRun r = run({"--save-dir", save, "-"}, "wait 0.2\nexpect-scene WelcomeScene\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("ok: expect-scene WelcomeScene"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(savePath()));
}

TEST_F(RunnerProgram, AScriptFileRuns) {
    const std::string script = scratch + "/play.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the runner opens it.
    std::ofstream(script) << "wait 0.2\nexpect-save Game1 game1 1\n";
    const ProcessRun r = run({"--save-dir", save, script});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("ok: expect-save Game1 game1 1"), std::string::npos) << r.out;
}

TEST_F(RunnerProgram, AFailedCheckExits1WithItsLineOnStandardError) {
    const ProcessRun r = run({"--save-dir", save, "-"}, "wait 0.2\n\nexpect-scene LevelScene\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 3: expect-scene LevelScene: expected the scene LevelScene, found WelcomeScene"),
              std::string::npos)
        << r.err;
}

// The parameter is the whole set of rights the save folder has while the runner is started on it.
class ProtectedFolder : public RunnerProgram, public ::testing::WithParamInterface<fs::perms> {};

TEST_P(ProtectedFolder, IsRefusedBeforeTheSaveIsTouched) {
    const std::string before = "<?xml version=\"1.0\"?><config/>";
    std::ofstream(savePath()) << before;
    // A rewrite with the same bytes would pass the comparison of contents; the time of the last
    // write gives it away.
    const auto stamp = fs::last_write_time(savePath());
    // With no option given, permissions() replaces the whole mode, so group and others lose their
    // rights as well.
    fs::permissions(save, GetParam());
    const ProcessRun r = run({"--save-dir", save, "-"}, "wait 1\n");
    // Must come before the checks below: the unreadable folder could not be listed by
    // directory_iterator. Changing the folder's mode leaves the file's own write time alone.
    fs::permissions(save, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.err.find("the save folder " + save), std::string::npos) << r.err;
    EXPECT_EQ(fileText(savePath()), before);
    EXPECT_EQ(fs::last_write_time(savePath()), stamp);
    // The one entry is the save itself, so no temporary or lock file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(save), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Permissions, ProtectedFolder,
                         ::testing::Values(fs::perms::owner_read | fs::perms::owner_exec,    // read-only
                                           fs::perms::owner_write | fs::perms::owner_exec),  // unreadable
                         [](const auto& info) {
                             // The read bit alone picks the name: read and exec give ReadOnly,
                             // write and exec give Unreadable. Another value would need a further
                             // name, since gtest refuses duplicates.
                             return (info.param & fs::perms::owner_read) != fs::perms::none ? std::string("ReadOnly")
                                                                                            : std::string("Unreadable");
                         });

TEST_F(RunnerProgram, TheDefaultSaveIsInTheDataHomeNeverTheCurrentFolder) {
    const std::string here = folder.path() + "here";
    const std::string xdg = folder.path() + "xdg";
    fs::create_directories(here);
    // The xdg folder is not created first, so finding the save in it also shows that the runner
    // makes the missing folders.
    const ProcessRun r = run({"-"}, "wait 0.2\n", {"XDG_DATA_HOME=" + xdg}, here);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(xdg + "/nuvelta/" + kSaveName));
    EXPECT_TRUE(fs::is_empty(here));
}

TEST_F(RunnerProgram, WithoutADataHomeTheSaveIsUnderHome) {
    const std::string here = folder.path() + "here";
    const std::string home = folder.path() + "home";
    fs::create_directories(here);
    fs::create_directories(home);
    // The unset entry has to stay first: env takes its -u options before the NAME=value settings
    // and would read a later -u as the command to run.
    const ProcessRun r = run({"-"}, "wait 0.2\n", {"-XDG_DATA_HOME", "HOME=" + home}, here);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(home + "/.local/share/nuvelta/" + kSaveName));
    EXPECT_TRUE(fs::is_empty(here));
}

TEST_F(RunnerProgram, WithNeitherTheRunnerAsksForASaveFolder) {
    // Started in scratch, so that anything written to the current folder would still land under
    // the temporary folder.
    const ProcessRun r = run({"-"}, "wait 0.2\n", {"-XDG_DATA_HOME", "-HOME"}, scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("pass --save-dir DIR"), std::string::npos) << r.err;
}

// Cuts the path out of the runner's own announcement: "save folder /tmp/x (fresh)" gives "/tmp/x".
// The first match is used, because a kept run also prints "fresh save folder kept:". Empty when
// nothing was announced.
std::string freshFolderOf(const std::string& out) {
    const std::string mark = "save folder ";
    const auto at = out.find(mark);
    if (at == std::string::npos) return "";
    const auto end = out.find(" (fresh)", at);
    return out.substr(at + mark.size(), end - at - mark.size());
}

TEST_F(RunnerProgram, AFreshFolderIsRemovedAtTheEndUnlessKept) {
    const ProcessRun gone = run({"--fresh", "-"}, "wait 0.2\n");
    EXPECT_EQ(gone.status, 0) << gone.err;
    const std::string first = freshFolderOf(gone.out);
    // An empty path does not exist either, so without this stop the next check would pass for no
    // reason.
    ASSERT_FALSE(first.empty()) << gone.out;
    EXPECT_FALSE(fs::exists(first));

    const ProcessRun kept = run({"--fresh", "--keep", "-"}, "wait 0.2\n");
    const std::string second = freshFolderOf(kept.out);
    ASSERT_FALSE(second.empty()) << kept.out;
    EXPECT_NE(kept.out.find("fresh save folder kept: " + second), std::string::npos);
    EXPECT_TRUE(fs::exists(second + "/" + kSaveName));
    // The runner leaves a kept folder behind and it is not under the fixture's temporary folder,
    // so the test deletes it.
    fs::remove_all(second);
}

TEST_F(RunnerProgram, TheLogFileHoldsTheEventLogAndQuietPrintsNone) {
    const std::string logFile = scratch + "/events.log";
    const ProcessRun loud = run({"--save-dir", save, "--log", logFile, "-"}, "wait 0.2\n");
    EXPECT_EQ(loud.status, 0);
    // The log is compared whole with standard output, so both must carry the same lines in the
    // same order.
    EXPECT_EQ(fileText(logFile), loud.out);
    EXPECT_NE(loud.out.find("scene WelcomeScene"), std::string::npos);

    const ProcessRun quiet = run({"--save-dir", save, "--quiet", "-"}, "wait 0.2\nexpect-scene LevelScene\n");
    EXPECT_EQ(quiet.status, 1);
    EXPECT_TRUE(quiet.out.empty()) << quiet.out;
    EXPECT_NE(quiet.err.find("line 2: expect-scene LevelScene"), std::string::npos) << quiet.err;
}

TEST_F(RunnerProgram, QuietStillPrintsTheDumpAndTheSaveTheScriptAsksFor) {
    // The dump prints the scene's name after spaces on a line of its own, so the search below for
    // " scene WelcomeScene" matches an event line and not the dump.
    const ProcessRun r = run({"--save-dir", save, "--quiet", "-"}, "wait 0.2\ndump\nprint-save\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("dump of the running scene:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    WelcomeScene (320.0, 568.0) visible"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Game4 game4 (energy) = 15"), std::string::npos) << r.out;
    // The events themselves stay hidden.
    EXPECT_EQ(r.out.find(" scene WelcomeScene"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("script done"), std::string::npos) << r.out;
}

// Where each text is in out, in that order; npos for the first one missing.
std::size_t inOrder(const std::string& out, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& t : texts) {
        // Each search starts where the previous text was found, so an earlier occurrence does not
        // count: in "b a", looking for "a" then "b" finds "a" at 2 and then nothing, giving npos.
        at = out.find(t, at);
        if (at == std::string::npos) return at;
    }
    return at;
}

TEST_F(RunnerProgram, AFailureOnStandardErrorComesInOrderWithTheLog) {
    // Built by hand because run() cannot merge the streams, so the fixed time is repeated. Output
    // that does not go to a terminal is normally held in a buffer, so the order holds only if the
    // runner flushes its log before it writes an error.
    ProcessSetup loud{{"--time", "1800000000", "--save-dir", save, "-"}, "wait 0.2\nexpect-scene LevelScene\n", {}, ""};
    loud.mergeErrors = true;
    const ProcessRun r = runner_test::runRunner(loud, scratch);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(inOrder(r.out, {" scene WelcomeScene", "FAIL line 2", "nuvelta_headless: line 2", "script done"}),
              std::string::npos)
        << r.out;

    ProcessSetup quiet{{"--time", "1800000000", "--save-dir", save, "--quiet", "-"},
                       "wait 0.2\ndump\nexpect-scene LevelScene\n",
                       {},
                       ""};
    quiet.mergeErrors = true;
    const ProcessRun q = runner_test::runRunner(quiet, scratch);
    EXPECT_EQ(q.status, 1);
    // Quiet hides the events, so the dump is what marks the place in standard output that the
    // error must follow.
    EXPECT_NE(inOrder(q.out, {"dump of the running scene:", "WelcomeScene", "nuvelta_headless: line 3"}),
              std::string::npos)
        << q.out;
}

TEST_F(RunnerProgram, TheScreenTimeAndSeedOptionsReachTheGame) {
    // The screen is 1136 high for a design height of 568, a scale of 2, so 720 pixels across show
    // 360 points instead of the usual 320.
    const ProcessRun r = run({"--save-dir", save, "--screen", "720x1136", "--time", "1800001234", "--seed", "3",
                              "--date", "2027-06-01", "-"},
                             "wait 0.2\nexpect-save Game7 game7 1234\ndump\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The design height fits the screen, so a wider screen is a wider visible width.
    EXPECT_NE(r.out.find("    WelcomeScene (360.0, 568.0) visible"), std::string::npos) << r.out;
}

}  // namespace
