// Faults on the way in: a save that cannot be read now is never taken for a damaged one
// (nor written over while it stays so), a damaged one that cannot be moved aside is never
// written over, and a file far larger than any save is refused before it is parsed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/FileService.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "support/FlakyFileOps.h"
#include "support/MisuseCheck.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileText;
using testing_support::FlakyFileOps;
using testing_support::writeFileText;

int linesTagged(const std::string& tag) {
    int n = 0;
    for (const auto& line : eng::Log::lines()) n += line.tag == tag ? 1 : 0;
    return n;
}

// No descriptor can be opened while this lives, as when a process has used them all:
// every open fails with EMFILE, those already open stay usable.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft() {
        getrlimit(RLIMIT_NOFILE, &old_);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit tight = old_;
        tight.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &tight);
    }
    ~NoDescriptorsLeft() { setrlimit(RLIMIT_NOFILE, &old_); }
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

private:
    rlimit old_{};
};

class SaveReadFaults : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.path() + ConfigXml::saveFileName();
        eng::FileService::instance().setWritablePath(folder.path());
        eng::FileService::instance().setOps(nullptr);
        eng::WallClock::instance().setManual(1234567890123, {});
        eng::Log::clear();
        ConfigXml::reset();
    }
    void TearDown() override {
        eng::FileService::instance().setOps(nullptr);
        eng::WallClock::instance().useSystem();
        ConfigXml::reset();
    }
    // A player's save: 999 coins, 7 energy.
    std::string playersSave() {
        ConfigXml::getProp("Game1", "game1");
        ConfigXml::setProp("Game2", "game2", "999", false);
        ConfigXml::setProp("Game4", "game4", "7", false);
        ConfigXml::reset();
        return fileText(path);
    }
    bool exists(const std::string& suffix) const { return fs::exists(path + suffix); }
    void use(eng::FileOps* ops) { eng::FileService::instance().setOps(ops); }

    testing_support::TempFolder folder;
    std::string path;
};

TEST_F(SaveReadFaults, NoDescriptorsLeftAtTheFirstReadLeavesThePlayersFileAlone) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    const std::string saved = playersSave();
    {
        NoDescriptorsLeft exhausted;
        // The run holds first-run values in memory; its writes are refused and reported.
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 0);
        ConfigXml::setProp("Game3", "game3", "5", false);
        EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    }
    EXPECT_EQ(fileText(path), saved);
    EXPECT_FALSE(exists(".damaged-1")) << "a file that could not be read is not damaged";
    EXPECT_GE(linesTagged("ConfigXml"), 1);

    // Readable again: what the run holds came from no file, so it is not mixed into it,
    // and nothing of the run goes over it until the file is read again.
    ConfigXml::setProp("Game3", "game3", "6", false);
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 0);
    EXPECT_EQ(fileText(path), saved);

    EXPECT_TRUE(ConfigXml::readAgain());
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 999);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 0);
    ConfigXml::setProp("Game3", "game3", "8", false);
    ConfigXml::reset();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 999);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 8);
}

TEST_F(SaveReadFaults, ReadingAgainWhileTheFileStaysUnreadableKeepsTheRunsValues) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    const std::string saved = playersSave();
    FlakyFileOps ops;
    ops.readsFail = true;
    use(&ops);
    ConfigXml::setProp("Game3", "game3", "5", false);
    const int reads = ops.reads;
    EXPECT_FALSE(ConfigXml::readAgain());
    EXPECT_GT(ops.reads, reads) << "tried again";
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
    EXPECT_EQ(fileText(path), saved);
    EXPECT_FALSE(exists(".damaged-1"));
}

TEST_F(SaveReadFaults, NoDescriptorsLeftWhileRunningHoldsTheWritesUntilTheFileCanBeReadAgain) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    const std::string saved = playersSave();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 999);
    {
        NoDescriptorsLeft exhausted;
        ConfigXml::setProp("Game2", "game2", "1000", false);
        ConfigXml::setProps({{"Game3", "game3", "5"}, {"Game4", "game4", "6"}});
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 1000);
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 6);
    }
    EXPECT_EQ(fileText(path), saved);
    EXPECT_FALSE(exists(".damaged-1"));

    // The first write that can read the file puts in everything the run held.
    ConfigXml::setProp("Game6", "game6", "1", false);
    ConfigXml::reset();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 1000);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 6);
    EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 1);
    EXPECT_EQ(ConfigXml::getProp("Game9", "game9"), 31);
}

TEST_F(SaveReadFaults, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    const struct {
        const char* when;
        bool atStart;
    } cases[] = {{"found at the first read", true}, {"damaged while running", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        ConfigXml::reset();
        FlakyFileOps ops;
        ops.refuseMovesTo = path + ".damaged-";
        use(&ops);
        if (c.atStart) {
            writeFileText(path, "garbage <");
        } else {
            ConfigXml::setProp("Game2", "game2", "3", false);
            ConfigXml::getProp("Game2", "game2");
            writeFileText(path, "garbage <");
        }
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
        const int moves = ops.renames;
        ConfigXml::setProp("Game3", "game3", "5", false);
        EXPECT_GT(ops.renames, moves) << "the move is tried again before the write";
        EXPECT_EQ(fileText(path), "garbage <");
        EXPECT_FALSE(exists(".damaged-1"));

        // Once it can be moved, the next write keeps it aside and saves the run's values.
        ops.refuseMovesTo.clear();
        ConfigXml::setProp("Game6", "game6", "2", false);
        use(nullptr);
        EXPECT_EQ(fileText(path + ".damaged-1"), "garbage <");
        ConfigXml::reset();
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
        EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
        EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 2);
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), c.atStart ? 0 : 3);
    }
}

TEST_F(SaveReadFaults, AFileLargerThanFourMegabytesIsDamagedAndNeverParsed) {
    const std::string saved = playersSave();
    constexpr std::size_t kLimit = 4u << 20;
    // A real save padded with layout whitespace: it would parse to the player's values.
    const std::string atLimit = saved + std::string(kLimit - saved.size(), ' ');
    writeFileText(path, atLimit);
    ConfigXml::reset();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 999);
    EXPECT_FALSE(exists(".damaged-1"));

    writeFileText(path, atLimit + " ");
    ConfigXml::reset();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 0);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
    EXPECT_EQ(ConfigXml::parseCount, 0u);
    EXPECT_EQ(fs::file_size(path + ".damaged-1"), kLimit + 1);
    std::vector<ConfigXml::Entry> listed;
    writeFileText(path, atLimit + " ");
    EXPECT_EQ(ConfigXml::listEntries(path, listed), ConfigXml::ParseResult::Damaged);
}

TEST_F(SaveReadFaults, AFileWithFarMoreValuesThanAnySaveHoldsIsDamagedAndNeverParsed) {
    std::string one = "1";
    ConfigXml::encodeWithNum(one);
    // Every key the game writes: stars and awards of 510 levels, the album, the foods.
    std::string all = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>";
    auto section = [&](const char* name, const char* prefix, int from, int to) {
        all += std::string("<") + name;
        for (int i = from; i <= to; ++i) all += std::string(" ") + prefix + std::to_string(i) + "=\"" + one + "\"";
        all += "/>";
    };
    section("Game10", "game10_", 1, 510);
    section("Game11", "game11_", 1, 510);
    section("Game12", "game12_", 1, 510);
    section("Game13", "game13_", 0, 183);
    section("Game15", "game15_", 1, 236);
    section("Game16", "game16_", 2011, 2037);
    section("Game2", "game1_", 1, 60);
    writeFileText(path, all + "</config>");
    EXPECT_EQ(ConfigXml::getProp("Game10", "game10_510"), 1);
    EXPECT_FALSE(exists(".damaged-1"));

    // One section of 20,000 values: some 200 KB, seconds of parsing.
    std::string hostile = "<?xml version=\"1.0\"?><config><Game1";
    for (int i = 0; i < 20000; ++i) hostile += " a" + std::to_string(i) + "=\"" + one + "\"";
    hostile += "/></config>";
    writeFileText(path, hostile);
    ConfigXml::reset();
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
    EXPECT_EQ(ConfigXml::parseCount, 0u);
    EXPECT_EQ(fileText(path + ".damaged-1"), hostile);
}

}  // namespace
