// The whole way in, by touch only, as a new player goes: the title's Play, the loading
// screen, the map with its first tutorial steps, level 1's button, the panel's Play
// and the level. And the map's Back to the title.
#include <gtest/gtest.h>

#include "menus/FromTitleFixture.h"

namespace {

class FromTitle : public title_test::FromTitleTest {
protected:
    void toTheMap() {
        loadData();
        h.runUntil([this] { return playMenu() && playMenu()->isEnabled(); }, 2, "Play enabled");
        h.tap(playButton());
        h.step(1);
        ASSERT_TRUE(onLoading());
        h.runUntil([this] { return map() != nullptr; }, 200, "the map");
        ASSERT_NE(map(), nullptr);
    }
};

TEST_F(FromTitle, PlayLoadingMapLevelOnePanelPlayAndTheLevel) {
    toTheMap();
    // Step 1: a tap anywhere on the overlay.
    h.runUntil([this] { return h.scene()->getChildByTag(TAG_GUIDE) != nullptr; }, 31, "the overlay");
    eng::Node* overlay = h.scene()->getChildByTag(TAG_GUIDE);
    h.tap(firstItem(overlay->getChildByTag(101)));
    ASSERT_EQ(data()->guideStep, 2);
    // Step 2: level 1's button.
    h.tap(firstItem(menuOf(map()->levelButtons.front())));
    ASSERT_EQ(data()->guideStep, 3);
    ASSERT_NE(panel(), nullptr);
    h.runUntil([&] { return panel()->contentLayer && panel()->contentLayer->getScale() == 1.f; }, 30, "the panel");
    EXPECT_EQ(data()->curLevel, 1);
    const int energy = data()->energy;
    h.tap(firstItem(panel()->contentLayer->getChildByTag(CheckedLayer::TAG_PLAY)));
    EXPECT_EQ(data()->energy, energy - 3);
    h.runUntil([this] { return level() != nullptr; }, 31, "the level");
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(data()->curLevel, 1);
    EXPECT_EQ(data()->guideStep, 4);  // the level's own tutorial takes over
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(LevelScene::moveLayer, nullptr);
}

TEST_F(FromTitle, BackFromTheMapIsTheTitleAgain) {
    toTheMap();
    data()->coins = 99;
    h.pressBack();
    h.step(1);
    EXPECT_TRUE(onTitle());
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 99);
    loadData();
    EXPECT_EQ(data()->coins, 99u);
}

}  // namespace
