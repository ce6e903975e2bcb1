// The runner's command line and the save folder it may use.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ConfigXml.h"
#include "support/TempFolder.h"
#include "RunnerOptions.h"
#include "SaveFolder.h"

namespace {

// Checks the two steps that come before a game can run: reading the command line and settling on a
// save folder. RunnerOptions::parse() fills a RunnerOptions and returns an error text, and the
// SaveFolder functions that can refuse answer in the same way, so an empty string means success.
// Refused command lines and per-user paths come from tables. SaveFolderCheck works on real
// folders, whose permission bits its cases change and its TearDown puts back.
struct BadOptions {
    const char* name;
    std::vector<std::string> args;
    // Matched as a part of the message, so a row can ask for the full reason or, like SeedText,
    // just for the option's name.
    const char* reason;
};

// A value has to be right to its last character and make sense as a whole: 640x1136x2 begins like
// a good size, and 2027-02-30 has the form of a date, but February 2027 has 28 days.
const BadOptions kBadOptions[] = {
    {"UnknownOption", {"--fast"}, "unknown option --fast"},
    {"SaveDirWithoutValue", {"--save-dir"}, "--save-dir needs a value"},
    {"EmptyValue", {"--assets", ""}, "--assets needs a value"},
    {"ScreenNotWxH", {"--screen", "640"}, "--screen: '640' is not WxH"},
    {"ScreenZero", {"--screen", "0x1136"}, "is not WxH"},
    {"ScreenHuge", {"--screen", "64000x1136"}, "is not WxH"},
    {"ScreenTrailing", {"--screen", "640x1136x2"}, "is not WxH"},
    {"SeedNegative", {"--seed", "-1"}, "--seed: '-1' is not a whole number"},
    {"SeedText", {"--seed", "abc"}, "--seed"},
    {"DateBad", {"--date", "2027-02-30"}, "--date: '2027-02-30' is not a day"},
    {"TimeNegative", {"--time", "-5"}, "--time: '-5' is not seconds since 1970"},
    {"TimeText", {"--time", "now"}, "--time"},
    {"TwoScripts", {"a.txt", "b.txt"}, "one script at most"},
    {"FreshWithSaveDir", {"--fresh", "--save-dir", "/tmp"}, "--fresh and --save-dir exclude each other"},
    {"KeepWithoutFresh", {"--keep"}, "--keep goes with --fresh"},
};

class BadCommandLine : public ::testing::TestWithParam<BadOptions> {};

TEST_P(BadCommandLine, IsRefusedWithTheReason) {
    RunnerOptions o;
    const std::string error = RunnerOptions::parse(GetParam().args, o);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Options, BadCommandLine, ::testing::ValuesIn(kBadOptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerCommandLine, DefaultsAreThePerUserSaveTheDesignScreenAndNoScript) {
    RunnerOptions o;
    ASSERT_EQ(RunnerOptions::parse({}, o), "");
    EXPECT_TRUE(o.saveDir.empty());
    EXPECT_FALSE(o.fresh);
    EXPECT_EQ(o.screen, eng::Size(640, 1136));
    // Seed, time and date are optionals, so that "not given" stays distinct from a given 0.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.time.has_value());
    EXPECT_FALSE(o.date.has_value());
    EXPECT_TRUE(o.script.empty());
}

TEST(RunnerCommandLine, EveryOptionIsRead) {
    RunnerOptions o;
    // --save-dir is absent because parse() refuses it next to --fresh, and --keep is accepted
    // because --fresh is there. The lone dash counts as the script, not as an unknown option.
    ASSERT_EQ(RunnerOptions::parse({"--fresh", "--keep", "--screen", "720x1280", "--assets", "/a", "--seed", "9",
                                    "--date", "2027-03-04", "--time", "1800000000", "--log", "/tmp/l", "--quiet", "-"},
                                   o),
              "");
    EXPECT_TRUE(o.fresh && o.keep && o.quiet);
    EXPECT_EQ(o.screen, eng::Size(720, 1280));
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(*o.seed, 9u);
    // Years are counted from 1900, so 2027 is 127, but months from 1, so March is 3.
    EXPECT_EQ(o.date->yearsSince1900, 127);
    EXPECT_EQ(o.date->month, 3);
    EXPECT_EQ(o.date->day, 4);
    EXPECT_EQ(*o.time, 1800000000);
    EXPECT_EQ(o.logFile, "/tmp/l");
    EXPECT_EQ(o.script, "-");
}

struct PerUserCase {
    const char* name;
    // Null stands for a variable that is not set, "" for one that is set but empty; both lead on
    // to home.
    const char* xdg;
    const char* home;
    const char* path;  // null: refused
};

// Only an absolute path is used. A relative one would put the save under whatever folder the
// program was started from, so "data" is passed over for home, and "." as home ends in a refusal.
const PerUserCase kPerUser[] = {
    {"XdgDataHomeFirst", "/data", "/home/p", "/data/nuvelta"},
    {"HomeWithoutXdg", nullptr, "/home/p", "/home/p/.local/share/nuvelta"},
    {"EmptyXdgIsUnset", "", "/home/p", "/home/p/.local/share/nuvelta"},
    {"RelativeXdgIsIgnored", "data", "/home/p", "/home/p/.local/share/nuvelta"},
    {"NeitherIsRefusedNeverTheCurrentFolder", nullptr, nullptr, nullptr},
    {"RelativeHomeIsRefused", "rel", ".", nullptr},
};

class PerUserFolder : public ::testing::TestWithParam<PerUserCase> {};

TEST_P(PerUserFolder, FollowsTheDataFolderConvention) {
    const PerUserCase& c = GetParam();
    std::string path;
    const std::string error = SaveFolder::perUserPath(c.xdg, c.home, path);
    if (c.path) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(path, c.path);
    } else {
        // The refusal has to name the option with which the user can choose a folder instead.
        EXPECT_NE(error.find("--save-dir"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Environment, PerUserFolder, ::testing::ValuesIn(kPerUser),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kSave = ConfigXml::saveFileName();

class SaveFolderCheck : public ::testing::Test {
protected:
    // Runs before the folder member is destroyed. The folder's own bits come first, as a file
    // cannot be reached through a folder that may not be entered.
    void TearDown() override {
        // Restore what the cases took away, so the folder can go.
        chmod(folder.path().c_str(), 0700);
        // Without a save file this call fails, and its result is ignored on purpose: there is then
        // nothing to restore.
        chmod((folder.path() + kSave).c_str(), 0600);
    }
    void saveFile() { std::ofstream(folder.path() + kSave) << "<config/>"; }
    testing_support::TempFolder folder;
};

TEST_F(SaveFolderCheck, AReadableWritableFolderPassesWithOrWithoutASave) {
    EXPECT_EQ(SaveFolder::check(folder.path(), kSave), "");
    saveFile();
    EXPECT_EQ(SaveFolder::check(folder.path(), kSave), "");
}

TEST_F(SaveFolderCheck, AMissingFolderOrAFileIsRefused) {
    EXPECT_NE(SaveFolder::check(folder.path() + "none", kSave).find("does not exist"), std::string::npos);
    saveFile();
    // The save file itself serves as a path that exists but is no folder.
    EXPECT_NE(SaveFolder::check(folder.path() + kSave, kSave).find("is not a folder"), std::string::npos);
}

TEST_F(SaveFolderCheck, AReadOnlyFolderIsRefused) {
    // 0500 leaves listing and entering the folder but takes away writing, so no save could be made
    // in it.
    ASSERT_EQ(chmod(folder.path().c_str(), 0500), 0);
    EXPECT_NE(SaveFolder::check(folder.path(), kSave).find("is read-only"), std::string::npos);
}

TEST_F(SaveFolderCheck, AnUnreadableFolderIsRefused) {
    // 0300 is the opposite case: files can be created, but the folder cannot be listed.
    ASSERT_EQ(chmod(folder.path().c_str(), 0300), 0);
    EXPECT_NE(SaveFolder::check(folder.path(), kSave).find("cannot be read"), std::string::npos);
}

TEST_F(SaveFolderCheck, AnUnreadableSaveFileIsRefused) {
    saveFile();
    // The folder stays usable and just the file loses its read bit, so the refusal has to come
    // from a look at the file too.
    ASSERT_EQ(chmod((folder.path() + kSave).c_str(), 0200), 0);
    EXPECT_NE(SaveFolder::check(folder.path(), kSave).find("save file"), std::string::npos);
}

TEST_F(SaveFolderCheck, AFreshFolderIsNewEmptyAndGoesAway) {
    std::string a, b;
    ASSERT_EQ(SaveFolder::makeFresh(a), "");
    ASSERT_EQ(SaveFolder::makeFresh(b), "");
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::is_empty(a));
    // With a file inside, a goes away only if its contents are removed as well; b covers the empty
    // folder.
    std::ofstream(a + "/" + kSave) << "x";
    SaveFolder::removeFresh(a);
    SaveFolder::removeFresh(b);
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_FALSE(std::filesystem::exists(b));
}

TEST_F(SaveFolderCheck, ThePerUserFolderIsMadeWithItsParents) {
    // Neither data nor data/nuvelta exists yet, so both levels have to be made.
    const std::string dir = folder.path() + "data/nuvelta";
    EXPECT_EQ(SaveFolder::makePerUser(dir), "");
    EXPECT_EQ(SaveFolder::check(dir, kSave), "");
}

}  // namespace
