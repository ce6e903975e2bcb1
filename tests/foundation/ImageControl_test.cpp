/*
 * Checks how numbered image atlases and skeleton files are registered with the engine. The atlas
 * tests point the asset root at a temporary folder, write small frame lists there, load by number
 * and then look at the sprite frame cache and the load flags. A flag is set on the first attempt,
 * even a failed one, and later calls for that number leave the files alone. Flags and asset root
 * outlive a single test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/ArmatureDataManager.h"
#include "engine/FileService.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/ImageControl.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {

// Gives each test an empty asset folder and cleared load flags. Files must be written before the
// first load of their number, since there is no second read.
class AtlasLoading : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The flags are static. One left set by an earlier test would make a load here do nothing.
        ImageControl::resetForTests();
        // Kept so that TearDown can restore the root; otherwise later tests would look for assets
        // in this test's folder.
        savedRoot = eng::FileService::instance().assetRoot();
        eng::FileService::instance().setAssetRoot(assets.path());
        ::mkdir((assets.path() + "pvr").c_str(), 0755);
    }
    void TearDown() override {
        ImageControl::resetForTests();
        eng::FileService::instance().setAssetRoot(savedRoot);
        GameTest::TearDown();
    }

    // A frame list in the engine's format with one frame per name.
    void writeFrameList(const std::string& relative, const std::vector<std::string>& frames) {
        // The stream closes when the function returns, so the whole list is on disk before a load
        // reads it. No separator is added to the path, so path() has to end in one.
        std::ofstream out(assets.path() + relative);
        out << "<frames texture=\"ignored.png\">\n";
        for (const std::string& f : frames)
            out << "  <frame name=\"" << f << "\" x=\"0\" y=\"0\" w=\"40\" h=\"30\"/>\n";
        out << "</frames>\n";
    }
    void removeFile(const std::string& relative) { std::remove((assets.path() + relative).c_str()); }
    static bool has(const std::string& frame) { return eng::SpriteFrameCache::instance().contains(frame); }
    // Counts over all flags, so a test also notices a number that was marked by mistake.
    static int loadedCount() {
        int n = 0;
        for (bool flag : ImageControl::bImageLoadFlag) n += flag ? 1 : 0;
        return n;
    }

    testing_support::TempFolder assets;
    std::string savedRoot;
};

TEST_F(AtlasLoading, EveryNumberHasItsNameExceptThirtySix) {
    // clang-format off
    const char* const expected[] = {
        "welcome", "loading", "public_1", "public_food_btn", "public_upgrade_img", "public_ramen",
        "public_ramen_1", "public_ramen_2", "public_ramen_3", "public_guest_1", "public_guest_2",
        "public_guest_3", "public_guest_4", "level_1", "level_2", "level_3", "level_4", "level_5", "level_6",
        "level_7", "level_8", "level_9", "level_10", "level_11", "level_12", "level_13", "level_14", "level_ui",
        "level_btn", "lock", "lock_poup", "setting", "upgrade_food", "upgrade_kitchen", "collection", "store",
        nullptr, "store_coin", "store_power", "hints_box", "checked", "noodle_box", "guide", "game_table_1",
        "game_table_2", "game_table_3", "game_bg_1", "game_1", "game_box", "game_food", "soup_yellow",
        "soup_red", "game_smoke", "star_action", "pause", "phone", "closing", "add_snack", "estimate", "top",
        "level_free", "more_game", "sj_level", "sj_close", "reward", "selfeAd", "nd", "ndtj", "ndtjc"};
    // Ties the list to kAtlasCount at compile time, so the loop below can neither overrun it nor
    // skip a name.
    static_assert(sizeof expected / sizeof expected[0] == ImageControl::kAtlasCount, "0 to 68");
    for (int n = 0; n < ImageControl::kAtlasCount; ++n) {
        // Number 36 lies inside the range but has no name, so both the function and the array must
        // give null for it.
        if (!expected[n]) {
            EXPECT_EQ(ImageControl::atlasName(n), nullptr) << n;
            EXPECT_EQ(ImageControl::atlasNames[n], nullptr) << n;
            continue;
        }
        // Stops before the string comparisons if the name is null, so the failure names the number
        // at fault.
        ASSERT_NE(ImageControl::atlasName(n), nullptr) << n;
        EXPECT_STREQ(ImageControl::atlasName(n), expected[n]) << n;
        EXPECT_STREQ(ImageControl::atlasNames[n], expected[n]) << n;
    }
    // atlasName checks its bounds on both sides. 69 is the first number past the end, and the
    // extremes would expose a check that overflows.
    for (int n : {-1, 69, 1023, 1024, 5000, INT_MIN, INT_MAX}) EXPECT_EQ(ImageControl::atlasName(n), nullptr) << n;
}

TEST_F(AtlasLoading, NothingIsLoadedAtStart) { EXPECT_EQ(loadedCount(), 0); }

// Number n is turned into pvr/<name>.plist for the frames and pvr/<name>.pvr.ccz for the texture.
// No texture file is written here, so registering frames does not depend on one.
TEST_F(AtlasLoading, AnAtlasRegistersItsFramesWithItsEncryptedTexture) {
    struct Case {
        int n;
        const char* name;
        const char* frame;
    };
    // clang-format on
    const Case cases[] = {{0, "welcome", "welcome_bg.png"},
                          {35, "store", "store_panel.png"},
                          {37, "store_coin", "coin_pack_1.png"},
                          {68, "ndtjc", "capsule_a.png"}};
    for (const Case& c : cases) {
        // Two frames per list, so a reader that stopped after the first would be caught.
        writeFrameList(std::string("pvr/") + c.name + ".plist", {c.frame, std::string(c.name) + "_2.png"});
        EXPECT_FALSE(ImageControl::bImageLoadFlag[c.n]);
        ImageControl::initImageResourse(c.n);
        EXPECT_TRUE(ImageControl::bImageLoadFlag[c.n]) << c.n;
        ASSERT_TRUE(has(c.frame)) << c.n;
        EXPECT_TRUE(has(std::string(c.name) + "_2.png"));
        // The texture named by the frame list gives way to the atlas's own.
        EXPECT_EQ(eng::SpriteFrameCache::instance().find(c.frame)->textureFile,
                  std::string("pvr/") + c.name + ".pvr.ccz");
    }
    // One flag for each of the four cases and no others.
    EXPECT_EQ(loadedCount(), 4);
}

// Number 54 is "pause". The flag is checked before the file is touched, so neither a changed nor a
// deleted list has an effect on the second call.
TEST_F(AtlasLoading, ASecondCallLoadsNothingAgain) {
    writeFrameList("pvr/pause.plist", {"pause_bg.png"});
    ImageControl::initImageResourse(54);
    ASSERT_TRUE(has("pause_bg.png"));
    // The file changes: a second call must not read it.
    writeFrameList("pvr/pause.plist", {"pause_bg.png", "pause_new.png"});
    ImageControl::initImageResourse(54);
    EXPECT_FALSE(has("pause_new.png"));
    // Nor fail once the file is gone; the frames already there stay.
    removeFile("pvr/pause.plist");
    ImageControl::initImageResourse(54);
    EXPECT_TRUE(has("pause_bg.png"));
    EXPECT_TRUE(ImageControl::bImageLoadFlag[54]);
    EXPECT_EQ(loadedCount(), 1);
}

// Numbers and level names are offset by 12: 13 is level_1 and 14 is level_2. Both files exist from
// the start, so the missing l2.png shows that loading 13 does not reach its neighbour.
TEST_F(AtlasLoading, EachNumberIsLoadedOnItsOwn) {
    writeFrameList("pvr/level_1.plist", {"l1.png"});
    writeFrameList("pvr/level_2.plist", {"l2.png"});
    ImageControl::initImageResourse(13);
    EXPECT_TRUE(has("l1.png"));
    EXPECT_FALSE(has("l2.png"));
    EXPECT_FALSE(ImageControl::bImageLoadFlag[14]);
    ImageControl::initImageResourse(14);
    EXPECT_TRUE(has("l2.png"));
}

// Number 5 is public_ramen. The flag means "tried" rather than "frames present", so code that
// needs a frame cannot rely on it alone.
TEST_F(AtlasLoading, AMissingFileStillMarksTheNumberLoaded) {
    ImageControl::initImageResourse(5);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[5]);
    EXPECT_TRUE(eng::SpriteFrameCache::instance().missingNames().empty()) << "nothing shows a frame yet";
    // The file arrives later: the atlas counts as loaded and is not read.
    writeFrameList("pvr/public_ramen.plist", {"ramen_late.png"});
    ImageControl::initImageResourse(5);
    EXPECT_FALSE(has("ramen_late.png"));
}

TEST_F(AtlasLoading, ADamagedFileStillMarksTheNumberLoaded) {
    // The temporary stream closes at the end of this statement, so the truncated list is complete
    // on disk before the load.
    std::ofstream(assets.path() + "pvr/phone.plist") << "<frames><frame name=\"a.png\"";
    ImageControl::initImageResourse(55);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[55]);
    EXPECT_FALSE(has("a.png"));
}

TEST_F(AtlasLoading, NumbersWithoutANameAreIgnored) {
    // A frame list with no base name, as a careless lookup of 36 would build it.
    writeFrameList("pvr/.plist", {"ghost.png"});
    writeFrameList("pvr/(null).plist", {"ghost_null.png"});
    for (int n : {36, -1, 69, 1023, 1024, 5000, -5000, INT_MIN, INT_MAX}) {
        ImageControl::initImageResourse(n);
        // Checked after each call, so a failure names the number that set a flag. A write outside
        // the array would not show in this count.
        EXPECT_EQ(loadedCount(), 0) << n;
    }
    EXPECT_FALSE(has("ghost.png"));
    EXPECT_FALSE(has("ghost_null.png"));
}

class ArmatureFiles : public testing_support::GameTest {};

// A null or empty config falls back to the name plus ".xml"; a given config is used as it stands.
// Picture and frame list are derived from the name in both cases.
TEST_F(ArmatureFiles, RegistersPictureFrameListAndDescription) {
    struct Case {
        const char* name;
        const char* config;
        const char* description;
    };
    const Case cases[] = {
        {"skeleton/Niudanjidonghua", nullptr, "skeleton/Niudanjidonghua.xml"},
        {"skeleton/New donghua_1007", "", "skeleton/New donghua_1007.xml"},
        {"skeleton/Capsule", "skeleton/Capsule_config.json", "skeleton/Capsule_config.json"},
    };
    for (const Case& c : cases) {
        ImageControl::addArmatureFileInfoControl(c.name, c.config);
        // File sets are looked up by description, not by picture or name.
        const eng::ArmatureDataManager::FileSet* set = eng::ArmatureDataManager::instance().find(c.description);
        ASSERT_NE(set, nullptr) << c.name;
        EXPECT_EQ(set->picture, std::string(c.name) + ".png");
        EXPECT_EQ(set->frameList, std::string(c.name) + ".plist");
        EXPECT_EQ(set->description, c.description);
    }
    EXPECT_EQ(eng::ArmatureDataManager::instance().fileSets().size(), 3u);
}

// "" and nullptr both resolve to skeleton/Niudanjidonghua.xml, so the second call meets an
// existing entry and adds none.
TEST_F(ArmatureFiles, RegisteringTheSameSetTwiceKeepsOne) {
    ImageControl::addArmatureFileInfoControl("skeleton/Niudanjidonghua", "");
    ImageControl::addArmatureFileInfoControl("skeleton/Niudanjidonghua", nullptr);
    EXPECT_EQ(eng::ArmatureDataManager::instance().fileSets().size(), 1u);
}

// The name is required even when a config is given, because the picture and frame list paths are
// built from it.
TEST_F(ArmatureFiles, ANullOrEmptyNameRegistersNothing) {
    ImageControl::addArmatureFileInfoControl(nullptr, "skeleton/x.xml");
    ImageControl::addArmatureFileInfoControl("", nullptr);
    EXPECT_TRUE(eng::ArmatureDataManager::instance().fileSets().empty());
}

}  // namespace
