/*
 * Runs the built savetool as its own process on a save file in a temporary folder, and checks its
 * exit code, its output and the file it leaves. ConfigXml in the test process stands for the game:
 * it writes the save before a run and reads it afterwards. It keeps its values in memory, so it
 * has to be reset before it can show what the tool wrote. Exit code 0 means done, 1 a file that
 * was refused and 2 bad arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = testing_support::ProcessRun;
using testing_support::fileText;

class SavetoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        save = dir + "/" + ConfigXml::saveFileName();
        // The tool is built beside this test binary: <build>/tests/tools_tests, <build>/tools/savetool.
        tool = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "savetool").string();
        ASSERT_TRUE(fs::exists(tool)) << "savetool not built at " << tool;
        // Points the game's side at the folder whose file the tool is given; the reset then drops
        // values held from an earlier test.
        eng::FileService::instance().setWritablePath(dir);
        ConfigXml::reset();
    }
    void TearDown() override { ConfigXml::reset(); }

    ToolRun run(const std::vector<std::string>& args) const {
        std::string cmd = testing_support::shellQuoted(tool);
        // Quoting keeps an empty argument or one with spaces as one argument, which the empty
        // value among the bad arguments needs.
        for (const auto& a : args) cmd += " " + testing_support::shellQuoted(a);
        return testing_support::runShell(cmd, dir + "/stderr.txt");
    }

    testing_support::TempFolder tempFolder;
    // Has to be declared after tempFolder, because members are initialized in declaration order.
    // "/tmp/x/" becomes "/tmp/x", and the uses below add their own slash.
    const std::string dir = tempFolder.path().substr(0, tempFolder.path().size() - 1);  // without the last '/'
    std::string save, tool;
};

TEST_F(SavetoolTest, BadArgumentsExitWith2AndSayWhy) {
    // The file does not exist during these runs, yet the code is 2 and not 1: arguments are judged
    // before the file is looked for.
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {save, "extra"},
                                                         {save, "--set", "Game1", "game1"},
                                                         {save, "--put", "Game1", "game1", "3"},
                                                         {dir + "/other.xml"},
                                                         {save, "--set", "Game99", "game1", "3"},
                                                         {save, "--set", "Game1", "game1", "abc"},
                                                         {save, "--set", "Game1", "game1", ""}};
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("savetool: "), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // No refused call may create the save, not even those that name it correctly.
    EXPECT_FALSE(fs::exists(save));
}

TEST_F(SavetoolTest, AMissingOrDamagedFileIsRefusedAndLeftAlone) {
    ToolRun r = run({save});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no save file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(save));

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the tool starts.
    std::ofstream(save) << "not a save <";
    r = run({save, "--set", "Game2", "game2", "5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a readable save file"), std::string::npos) << r.err;
    EXPECT_EQ(fileText(save), "not a save <");
    // The tool must not set the damaged file aside under a new name either.
    EXPECT_FALSE(fs::exists(save + ".damaged-1"));
}

TEST_F(SavetoolTest, PrintsEveryValueDecodedInFileOrder) {
    ConfigXml::getProp("Game1", "game1");
    // The largest 32-bit unsigned value, which would not fit a signed int.
    ConfigXml::setProp("Game2", "game2", "4294967295", false);
    ConfigXml::setProp("Game1", "dateAdDate", "1251227", false);
    std::vector<ConfigXml::Entry> entries;
    ASSERT_EQ(ConfigXml::listEntries(save, entries), ConfigXml::ParseResult::Read);
    std::string expected;
    // Taken by copy, because decodeWithNum changes the string in place.
    for (auto e : entries) {
        ConfigXml::decodeWithNum(e.stored);
        expected += e.section + "\t" + e.key + "\t" + e.stored + "\n";
    }
    const std::string bytes = fileText(save);

    const ToolRun r = run({save});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    // rfind from position 0 can match only at the start, so this tests what the output begins
    // with.
    EXPECT_EQ(r.out.rfind("Game20\tgame20\t1\n", 0), 0u);  // Game20 comes first in the file
    EXPECT_NE(r.out.find("Game2\tgame2\t4294967295\n"), std::string::npos);
    EXPECT_NE(r.out.find("Game1\tdateAdDate\t1251227\n"), std::string::npos);
    EXPECT_EQ(fileText(save), bytes);  // printing changes nothing
}

TEST_F(SavetoolTest, SetWritesOneValueTheGameReadsBack) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game3", "game3", "12", false);

    ToolRun r = run({save, "--set", "Game2", "game2", "4294967295"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Game2\tgame2\t4294967295\n"), std::string::npos) << r.out;
    r = run({save, "--set", "Game3", "game3", "-7"});
    EXPECT_EQ(r.status, 0) << r.err;

    // Without the reset, Game3 could still be answered from memory with the 12 set above instead
    // of the tool's -7.
    ConfigXml::reset();
    EXPECT_EQ(ConfigXml::getUProp("Game2", "game2"), 4294967295u);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), -7);
    // Not set by the test or the tool, so the rewrite must have kept the rest of the save.
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
    // No temporary file may be left beside the save.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(SavetoolTest, SetOnASectionThatAppearsTwiceChangesTheCopyTheGameReads) {
    // Encodes a value the way the save stores it, working on its own copy.
    auto stored = [](std::string text) {
        ConfigXml::encodeWithNum(text);
        return text;
    };
    std::ofstream(save) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config><Game2 game2=\"" << stored("1")
                        << "\"/><Game2 game2=\"" << stored("2") << "\"/></config>\n";
    const ToolRun r = run({save, "--set", "Game2", "game2", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    // One line, although the file has the section twice.
    EXPECT_EQ(r.out, "Game2\tgame2\t5\n");
    ConfigXml::reset();
    // Had the tool changed the other copy, the game would read back 1 or 2 here.
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 5);
}

}  // namespace
