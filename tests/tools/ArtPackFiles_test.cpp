// The generated pack's files are what a drawing host needs: each atlas's frames lie in
// its sheet picture, the bars keep the sizes the level's timings are tested with, the
// bitmap fonts load with their pages, and the fonts and sounds the game names are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/FileService.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "foundation/CounterTables.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/LevelTables.h"
#include "foundation/SharedConstants.h"
#include "play/InGameScene.h"
#include "play/LevelFixture.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

testing_support::Harness::Options packOptions() {
    testing_support::Harness::Options o;
    o.assetRoot = NUVELTA_PACK_DIR;
    return o;
}

class PackFiles : public ::testing::Test {
protected:
    PackFiles() : h(packOptions()) {}
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so nothing below runs against a
        // pack that was not built.
        ASSERT_TRUE(fs::exists(std::string(NUVELTA_PACK_DIR) + "/pack.stamp"))
            << "the pack is built by the artpack target into " << NUVELTA_PACK_DIR;
        h.bootPlain();
        // Loading all the atlases up front means a frame lookup in these tests does not depend on
        // which screen would have loaded its atlas.
        for (int n = 0; n < ImageControl::kAtlasCount; ++n) ImageControl::initImageResourse(n);
    }
    static std::string full(const std::string& name) { return eng::FileService::instance().fullPath(name); }
    // Gives exactly the asked number of leading bytes, or an empty string when the file cannot be
    // opened or is shorter than that, because a short read sets the stream's fail state.
    static std::string head(const std::string& name, std::size_t bytes) {
        std::ifstream in(full(name), std::ios::binary);
        std::string text(bytes, '\0');
        in.read(&text[0], static_cast<std::streamsize>(bytes));
        return in ? text : std::string();
    }
    testing_support::Harness h;
};

TEST_F(PackFiles, EveryAtlasHasItsFrameListAndASheetPictureThatHoldsEachFrame) {
    for (int n = 0; n < ImageControl::kAtlasCount; ++n) {
        const char* name = ImageControl::atlasName(n);
        // An atlas number may have no name; it has no files to check.
        if (!name) continue;
        SCOPED_TRACE(name);
        const std::string sheet = std::string("pvr/") + name + ".png";
        std::uint32_t w = 0, high = 0;
        ASSERT_TRUE(eng::TextureCache::readPngSize(full(sheet), w, high)) << sheet;
        std::ifstream list(full(std::string("pvr/") + name + ".plist"));
        ASSERT_TRUE(list.good());
        std::string line;
        while (std::getline(list, line)) {
            const auto at = line.find("name=\"");
            if (at == std::string::npos) continue;
            // The searched text name=" is 6 characters long, so the frame name starts at at + 6
            // and runs to the next quote. With at = 3 and the closing quote at 14, the length is
            // 14 - 3 - 6 = 5, as for a.png.
            const std::string frame = line.substr(at + 6, line.find('"', at + 6) - at - 6);
            auto f = eng::SpriteFrameCache::instance().find(frame);
            ASSERT_NE(f, nullptr) << frame;
            // A frame in several atlases comes from the last one loaded; its rectangle
            // is checked against that atlas's sheet.
            if (f->textureFile != sheet) continue;
            EXPECT_GE(f->textureRect.origin.x, 0.f) << frame;
            EXPECT_GE(f->textureRect.origin.y, 0.f) << frame;
            // The far edge itself is allowed: on a sheet 1024 wide, a frame at x 1000 may be 24
            // wide but not 25.
            EXPECT_LE(f->textureRect.origin.x + f->textureRect.size.width, static_cast<float>(w)) << frame;
            EXPECT_LE(f->textureRect.origin.y + f->textureRect.size.height, static_cast<float>(high)) << frame;
            EXPECT_GT(f->originalSize.width, 0.f) << frame;
        }
    }
}

// A frame name and the exact size its originalSize must have.
struct SizeCase {
    const char* frame;
    eng::Size size;
};

// The level's tests time the restock and cooking bars by these widths and the gauges
// by these sizes (tests/play/InGameSceneGauges_test.cpp).
const SizeCase kTimedSizes[] = {
    {"short_progress_bar_mask.png", eng::Size(level_test::kRestockMaskWidth, 12)},
    {"long_progress_bar_mask.png", eng::Size(level_test::kCookMaskWidth, 14)},
    {"game_heart_buttom.png", eng::Size(40, 50)},
    {"game_progress_bar_buttom.png", eng::Size(200, 20)},
    {"game_progress_bar.png", eng::Size(200, 20)},
    {"guest_01_01.png", level_test::kGuestFrame},
    {"box_01.png", level_test::kBubbleFrame},
    {"money_01.png", level_test::kPileFrame},
    {"levelBg_1.png", eng::Size(kDesignWidth, kDesignHeight)},
};

TEST_F(PackFiles, TheBarsAndLevelPicturesKeepTheSizesTheLevelIsTestedWith) {
    for (const SizeCase& c : kTimedSizes) {
        auto f = eng::SpriteFrameCache::instance().find(c.frame);
        ASSERT_NE(f, nullptr) << c.frame;
        EXPECT_EQ(c.size, f->originalSize) << c.frame;
    }
}

// A bowl comes out as whatever recipe the counter's ingredients and soups make, ordered
// by the level's customers or not, or as the failed dish; its picture is the chapter's.
TEST_F(PackFiles, EveryDishALevelsCounterCanMakeHasItsChaptersPicture) {
    constexpr int kLevelsPerBlock = 15;    // one counter a block
    constexpr int kLevelsPerChapter = 30;  // one set of dish pictures a chapter
    constexpr int kRedSoupFromLevel = 61;
    std::set<std::string> missing;
    for (int level = 1; level <= kLevelCount; ++level) {
        // Levels count from 1 and table rows from 0: levels 1 to 15 read row 0, level 16 reads row
        // 1.
        const int* counter = counterButtonTable[(level - 1) / kLevelsPerBlock];
        // A row starts with its count, and that many ids follow, so the range begins one past the
        // start and ends counter[0] further on.
        std::set<int> atHand(counter + 1, counter + 1 + counter[0]);
        // Yellow soup is at hand on all levels, red soup from level 61 on, and neither is taken
        // from the counter's row.
        atHand.insert(TAG_SOUP_YELLOW);
        if (level >= kRedSoupFromLevel) atHand.insert(TAG_SOUP_RED);
        // The failed dish is in the list whatever the counter holds.
        std::vector<int> dishes{InGameScene::kNoodleFailed};
        for (int d = 0; d < DISH_COUNT; ++d) {
            const int* recipe = recipeTable[d];
            // Recipes use the same count-first layout. A dish can be made when all its ids are at
            // hand, and the dish in row d has the number 1001 + d.
            if (std::all_of(recipe + 1, recipe + 1 + recipe[0], [&](int id) { return atHand.count(id) != 0; }))
                dishes.push_back(1001 + d);
        }
        // Level 30 gives 29 / 30 + 1 = 1 and level 31 gives 30 / 30 + 1 = 2.
        const int chapter = (level - 1) / kLevelsPerChapter + 1;
        for (int dish : dishes) {
            // Dish 1001 on level 61 is looked up as rslm3_1001.png.
            const std::string frame = "rslm" + std::to_string(chapter) + "_" + std::to_string(dish) + ".png";
            // Gaps are gathered rather than failed on the spot, so one run lists them all. The
            // level is part of the entry, so a frame missing on several levels appears once for
            // each.
            if (!eng::SpriteFrameCache::instance().find(frame))
                missing.insert(frame + " (level " + std::to_string(level) + ")");
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(PackFiles, EveryBitmapFontLoadsWithItsPageBesideIt) {
    // Counted because a folder without any .fnt file would otherwise pass with nothing checked.
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(std::string(NUVELTA_PACK_DIR) + "/bmFont")) {
        if (entry.path().extension() != ".fnt") continue;
        ++fonts;
        const std::string name = "bmFont/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        auto font = eng::BitmapFont::get(name);
        EXPECT_TRUE(font->isLoaded());
        // A positive advance is taken as the sign that the font has the character.
        for (char32_t c : {U'0', U'9', U'+', U'/', U'%', U'x'}) EXPECT_GT(font->advance(c), 0.f);
        std::uint32_t w = 0, high = 0;
        // The page name comes from the font itself and is looked for in the same folder.
        EXPECT_TRUE(eng::TextureCache::readPngSize(full("bmFont/" + font->pageFile()), w, high)) << font->pageFile();
    }
    EXPECT_GT(fonts, 0);
}

TEST_F(PackFiles, TheTrueTypeFontsTheGameNamesAreFontFiles) {
    for (const char* file : {fontMain, fontSecond, "fonts/cjk.ttf"}) {
        const std::string start = head(file, 4);
        // A font file is known by its first four bytes: 0 1 0 0 or "true" for TrueType outlines,
        // "OTTO" for OpenType with CFF outlines. The length 4 is passed because the literal starts
        // with a zero byte and would otherwise make an empty string.
        EXPECT_TRUE(start == std::string("\0\1\0\0", 4) || start == "OTTO" || start == "true") << file;
    }
}

TEST_F(PackFiles, TheSoundsTheGameNamesAreWaveDataUnderTheirNames) {
    for (const char* file : {kMusicBackground, kSoundClick, kSoundWarning, kSoundStar, kSoundRecipe, kSoundBowlFly}) {
        const std::string start = head(file, 12);
        // This has to be fatal: on an empty string the substr(8, 4) below would throw.
        ASSERT_EQ(start.size(), 12u) << file;
        EXPECT_EQ(start.substr(0, 4), "RIFF") << file;
        // Bytes 4 to 7 hold the RIFF size, which differs from file to file, so the form name is
        // read from byte 8. The check goes by content, whatever the file's extension says.
        EXPECT_EQ(start.substr(8, 4), "WAVE") << file;
    }
}

}  // namespace
