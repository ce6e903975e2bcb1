// Entering the map and leaving it: what set-up writes, the flags the results screen
// leaves, the scroll clamps and the Back key.
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "menus/LevelPositions.h"
#include "menus/SettingSoundLayer.h"
#include "support/MapFixture.h"

using map_test::kTop;
using map_test::MapTest;

namespace {

// Levels count from 1 and the table from 0, so level 200 reads entry 199. Level 0 would read
// before the start of the table.
float levelY(int level) { return levelPositions[level - 1].y; }

TEST_F(MapTest, EnteringSavesTheBalancesAndHidesTheBanner) {
    data()->coins = 321;
    data()->cash = 9;
    enterMap();
    EXPECT_EQ(saved("Game2", "game2"), 321);
    EXPECT_EQ(saved("Game3", "game3"), 9);
    const auto sent = h.host().sentTexts();
    ASSERT_FALSE(sent.empty());
    // Only the last message is compared, so others may go out before it, but none after it during
    // entry.
    EXPECT_EQ(sent.back(), "{\"cmd\":\"hideBanner\"}");
    EXPECT_EQ(data()->upKitchenVec.size(), 7u);
    // The scene and the map layer inside it carry the same tag, so the tag alone does not tell
    // which of the two was found.
    EXPECT_EQ(h.scene()->getTag(), TAG_MAP);
    EXPECT_EQ(map()->getTag(), TAG_MAP);
}

TEST_F(MapTest, TheMusicStartsOnEntryWhenSwitchedOnAndSilent) {
    SoundData::getInstance()->musicOn = true;
    enterMap();
    EXPECT_EQ(h.music(), eng::AudioEngine::MusicState::Playing);
}

// With both flags up the album wins and no panel opens, even after the half second in which
// delayed steps run. The next-level flag is not used up and stays set.
TEST_F(MapTest, TheAlbumFlagComesBeforeTheNextLevel) {
    data()->reachedLevel = 4;
    data()->curLevel = 3;
    data()->openAlbum = true;
    data()->openNextLevel = true;
    enterMap();
    h.stepSeconds(0.6);
    EXPECT_EQ(panels(), 0u);
    EXPECT_TRUE(data()->openNextLevel);
}

TEST_F(MapTest, TheNextLevelFlagOpensThatLevelsPanelOnEntry) {
    data()->reachedLevel = 4;
    data()->curLevel = 2;
    data()->openNextLevel = true;
    data()->fullHeart = true;
    enterMap();
    // The panel is there without a single frame passing, and both flags are used up, so the next
    // entry does not open it again.
    EXPECT_FALSE(data()->openNextLevel);
    ASSERT_EQ(panels(), 1u);
    EXPECT_EQ(panel()->getParent(), map());
    EXPECT_EQ(data()->targetMoney, 300);
    EXPECT_FALSE(data()->fullHeart);
    // panelOpening stays up for a short time after the panel appears and must be down a quarter of
    // a second later.
    EXPECT_TRUE(map()->panelOpening);
    h.stepSeconds(0.25);
    EXPECT_FALSE(map()->panelOpening);
}

// A Back at step 20 leaves mapGuide behind with guideStep back to 0 on the next title.
TEST_F(MapTest, ALeftOverMapGuideNeverShadowsTheNextLevel) {
    data()->reachedLevel = 17;
    data()->curLevel = 16;
    data()->guideStep = 0;
    data()->mapGuide = true;
    data()->openNextLevel = true;
    enterMap();
    // With guideStep at 0 there is no step to show, so the flag is dropped and the panel opens.
    // The 0.6 seconds below run past the half-second mark, when a late overlay would appear.
    EXPECT_FALSE(data()->mapGuide);
    EXPECT_EQ(panels(), 1u);
    h.stepSeconds(0.6);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
}

TEST_F(MapTest, StepTwentyIsShownHalfASecondInAndOnlyOnce) {
    data()->reachedLevel = 16;
    data()->guideStep = 20;
    data()->mapGuide = true;
    enterMap();
    h.stepSeconds(0.5);
    ASSERT_NE(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    EXPECT_FALSE(data()->mapGuide);
    // The test does not raise mapGuide again, so the second entry finds it down and shows nothing.
    enterMap();
    h.stepSeconds(1.0);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
}

TEST_F(MapTest, TheMapSeedsTheRandomSourceFromTheWallClock) {
    h.setWallClock(1800000123, eng::LocalDate{127, 1, 15});
    enterMap();
    const double first = eng::Random::instance().uniform();
    // The seed is the wall clock in milliseconds, multiplied in 64 bits and then cut to the low
    // 32: 1800000123000 becomes 408825976.
    eng::Random::instance().seed(static_cast<std::uint32_t>(1800000123LL * 1000));
    // Entry draws 23 numbers itself, so the first one read after it is the 24th of the sequence. A
    // change in the number of draws during set-up breaks this comparison.
    for (int cloud = 0; cloud < 23; ++cloud) eng::Random::instance().uniform();  // the lock's clouds
    EXPECT_EQ(eng::Random::instance().uniform(), first);
}

// --- scrolling ---

TEST_F(MapTest, TheOffsetNeverLeavesTheMap) {
    data()->reachedLevel = 200;
    data()->lockLevel = 496;
    enterMap();
    eng::ScrollView* view = map()->scrollView;
    // Entry puts the reached level at half the screen height. Offsets are negative because the map
    // is pulled down to show its higher parts.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -(levelY(200) - kTop / 2.f));
    view->setContentOffset(eng::Vec2(0.f, 500.f));
    EXPECT_EQ(view->getContentOffset(), eng::Vec2(0.f, 0.f));
    // Far beyond the top. The lower limit is the screen height minus the map's 40 tiles, where the
    // map's top edge meets the top of the screen.
    view->setContentOffset(eng::Vec2(0.f, -100000.f));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, kTop - 40.f * map_test::kTile.height);
    EXPECT_FLOAT_EQ(map()->minOffsetY, kTop - 40.f * map_test::kTile.height);
    EXPECT_FLOAT_EQ(map()->minOffsetX, 0.f);
}

TEST_F(MapTest, AMapShorterThanTheScreenStillSettles) {
    // Missing tile art: a 40-tile map of placeholders, narrower than the screen.
    for (int i = 0; i < 28; ++i)
        eng::SpriteFrameCache::instance().addSpriteFrame(map_test::fmt("level_background%d.png", i), eng::Size(20, 20));
    enterMap();
    EXPECT_EQ(map()->scrollView->getContentOffset(), eng::Vec2(0.f, 0.f));
}

// --- Back ---

TEST_F(MapTest, BackSavesAndReturnsToTheTitleWhateverIsOpen) {
    for (int code : {6, 7}) {
        data()->dataLoaded = true;
        data()->reachedLevel = 8;
        enterMap();
        map()->addChild(SettingSoundLayer::create(), 10);
        // Changed after entry, which saves too, so the stored 783 or 784 can only come from the
        // Back press.
        data()->coins = 777 + static_cast<unsigned>(code);
        h.keyRelease(code);
        h.step(1);
        EXPECT_TRUE(onTitle()) << code;
        EXPECT_EQ(saved("Game2", "game2"), 777 + code) << code;
        // moveLayer is static and outlives the map, so it must be null once the map is gone, or it
        // would point at a destroyed layer.
        EXPECT_EQ(LevelScene::moveLayer, nullptr) << code;
    }
}

TEST_F(MapTest, OtherKeysDoNothing) {
    enterMap();
    h.keyRelease(42);
    h.step(1);
    EXPECT_NE(map(), nullptr);
}

}  // namespace
