// One program at a time on a save folder: the lock itself, the shared set-up that takes
// it, and the built programs side by side (a window playing, a runner in a long script)
// with a second one refused until the first has ended, however it ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ConfigXml.h"
#include "support/TempFolder.h"
#include "DesktopProcess.h"
#include "HostSetup.h"
#include "RunnerProcess.h"
#include "SaveFolderLock.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileText;

bool inUse(const std::string& error) { return error.find("is in use by another Nuvelta program") != std::string::npos; }

TEST(SaveFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    testing_support::TempFolder folder, other;
    SaveFolderLock first, second, elsewhere;
    ASSERT_EQ(first.acquire(folder.path()), "");
    EXPECT_TRUE(first.held());

    const std::string refused = second.acquire(folder.path());
    EXPECT_TRUE(inUse(refused)) << refused;
    EXPECT_NE(refused.find(folder.path()), std::string::npos) << "names the folder: " << refused;
    EXPECT_FALSE(second.held());
    EXPECT_EQ(elsewhere.acquire(other.path()), "") << "another folder is free";

    first.release();
    EXPECT_EQ(second.acquire(folder.path()), "");
    EXPECT_TRUE(fs::is_empty(folder.path())) << "the lock leaves no file behind";
}

TEST(HostSetup, TheSaveFolderIsCheckedLockedAndClearedOfHalfWrittenCopies) {
    testing_support::TempFolder folder;
    const std::string save = folder.path() + ConfigXml::saveFileName();
    std::ofstream(save) << "<config/>";
    std::ofstream(save + ".4242.tmp") << "<conf";  // a writer that died mid-write
    std::ofstream(folder.path() + "notes.txt") << "mine";

    SaveFolderLock lock;
    std::string dir;
    ASSERT_EQ(HostSetup::saveFolder(folder.path(), false, lock, dir), "");
    EXPECT_EQ(dir, folder.path());
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(fs::exists(save + ".4242.tmp"));
    EXPECT_EQ(fileText(save), "<config/>");
    EXPECT_TRUE(fs::exists(folder.path() + "notes.txt"));

    // While held, a second set-up on the folder is refused and removes nothing.
    std::ofstream(save + ".4343.tmp") << "<conf";
    SaveFolderLock second;
    EXPECT_TRUE(inUse(HostSetup::saveFolder(folder.path(), false, second, dir)));
    EXPECT_TRUE(fs::exists(save + ".4343.tmp"));
}

TEST(HostSetup, TheAssetFolderIsTheOneAskedForElseABuiltPackElseTheShippedOne) {
    testing_support::TempFolder folder;
    const std::string pack = folder.path() + "pack", shipped = folder.path() + "shipped";
    fs::create_directories(pack);
    fs::create_directories(shipped);
    std::string chosen;

    EXPECT_EQ(HostSetup::assetFolder("", pack, shipped, chosen), "");
    EXPECT_EQ(chosen, shipped) << "a pack whose build has not finished";
    std::ofstream(pack + "/pack.stamp") << "";
    EXPECT_EQ(HostSetup::assetFolder("", pack, shipped, chosen), "");
    EXPECT_EQ(chosen, pack);
    EXPECT_EQ(HostSetup::assetFolder(shipped, pack, shipped, chosen), "");
    EXPECT_EQ(chosen, shipped);
    EXPECT_EQ(HostSetup::assetFolder(folder.path() + "none", pack, shipped, chosen),
              "the asset folder " + folder.path() + "none does not exist");
}

class TwoPrograms : public runner_test::ProgramFolders {
protected:
    std::string savePath() const { return save + "/" + ConfigXml::saveFileName(); }
    testing_support::ProcessRun runner(const std::string& script = "") const {
        return runner_test::runRunner({{"--save-dir", save, "--time", "1800000000", "-"}, script, {}, ""}, scratch);
    }
    testing_support::ProcessRun savetoolSet() const {
        using testing_support::shellQuoted;
        return testing_support::runShell(shellQuoted(desktop_test::builtProgram("tools/savetool")) + " " +
                                             shellQuoted(savePath()) + " --set Game2 game2 500",
                                         scratch + "/savetool-err.txt");
    }
    // The first program has taken the folder once the game has written its first save.
    void waitUntilPlaying(testing_support::BackgroundProcess& first) const {
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(testing_support::waitUntil(60, [&] { return fs::exists(savePath()) || !first.running(); }));
        ASSERT_TRUE(first.running()) << fileText(scratch + "/desktop-err.txt") << fileText(scratch + "/first-err.txt");
    }
};

TEST_F(TwoPrograms, AWindowPlayingKeepsTheRunnerASecondWindowAndSavetoolOff) {
    auto window = desktop_test::startDesktop({"--save-dir", save}, scratch);
    waitUntilPlaying(*window);

    const auto second = runner("wait 1\n");
    EXPECT_EQ(second.status, 2);
    EXPECT_TRUE(inUse(second.err)) << second.err;
    EXPECT_EQ(second.out, "") << "the refused runner ran";

    const auto otherWindow = desktop_test::runDesktop({"--save-dir", save, "--frames", "5"}, scratch);
    EXPECT_EQ(otherWindow.status, 2);
    EXPECT_TRUE(inUse(otherWindow.err)) << otherWindow.err;

    const auto edit = savetoolSet();
    EXPECT_EQ(edit.status, 1);
    EXPECT_TRUE(inUse(edit.err)) << edit.err;
    EXPECT_TRUE(window->running()) << "the refused ones stopped the first";

    // The first one ends as closing it does; then the folder is free again.
    ASSERT_TRUE(window->signal(SIGTERM));
    EXPECT_EQ(window->wait(60), 0) << fileText(scratch + "/desktop-err.txt");
    const auto after = runner("wait 1\n");
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(savetoolSet().status, 0);
}

TEST_F(TwoPrograms, ARunnerHoldsItsFolderUntilItEndsEvenWhenKilled) {
    // A day of frames: it plays far longer than this test waits.
    std::ofstream(scratch + "/long.txt") << "wait 86400\n";
    testing_support::BackgroundProcess first(
        {runner_test::runnerPath(), "--save-dir", save, "--time", "1800000000", scratch + "/long.txt"}, {},
        scratch + "/first-out.txt", scratch + "/first-err.txt");
    waitUntilPlaying(first);

    const auto second = runner("wait 1\n");
    EXPECT_EQ(second.status, 2);
    EXPECT_TRUE(inUse(second.err)) << second.err;
    const auto window = desktop_test::runDesktop({"--save-dir", save, "--frames", "5"}, scratch);
    EXPECT_EQ(window.status, 2);
    EXPECT_TRUE(inUse(window.err)) << window.err;

    // Killed outright: the system lets the lock go with the process.
    ASSERT_TRUE(first.signal(SIGKILL));
    EXPECT_EQ(first.wait(60), -1);
    const auto after = runner("wait 1\n");
    EXPECT_EQ(after.status, 0) << after.err;
}

}  // namespace
