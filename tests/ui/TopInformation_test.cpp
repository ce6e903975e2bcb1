// The top bar: the drop-in, the map's boxes sliding away only over the map, the
// statics that follow the newest bar, and the box presses.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "support/MapFixture.h"

using map_test::kTop;
using map_test::MapTest;

namespace {

// Six steps make up the tenth of a second, so after three the layer must lie strictly between its
// start and its end, and after six exactly on the end.
TEST_F(MapTest, ABarOverTheMapSlidesTheMapsBoxesUpInATenthOfASecond) {
    enterMap();
    TopInformation* bar = TopInformation::create();
    map()->addChild(bar, 10);
    h.step(3);
    EXPECT_GT(LevelScene::moveLayer->getPositionY(), 0.f);
    EXPECT_LT(LevelScene::moveLayer->getPositionY(), 0.0704f * kTop);
    h.step(3);
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.0704f * kTop);
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionX(), 0.f);
}

TEST_F(MapTest, ABarOverAnotherSceneLeavesTheMapsBoxesAlone) {
    enterMap();
    // Copied before the scene change because the static turns null with the map; the copy is only
    // compared with null, never dereferenced.
    eng::Layer* boxes = LevelScene::moveLayer;
    eng::Stage::instance().replaceScene(eng::Scene::create());
    h.step(1);
    EXPECT_EQ(LevelScene::moveLayer, nullptr);
    h.scene()->addChild(TopInformation::create());
    h.stepSeconds(0.5);
    EXPECT_EQ(LevelScene::moveLayer, nullptr);
    EXPECT_NE(boxes, nullptr);
}

TEST_F(MapTest, TheBarDropsInAndItsStaticsPointAtItsLabelsATenthOfASecondLater) {
    // Above 2,147,483,647 on purpose: printed as a signed int it would read -294967296.
    data()->cash = 4000000000u;
    data()->coins = 55;
    enterMap();
    TopInformation* first = TopInformation::create();
    map()->addChild(first, 10);
    h.stepSeconds(0.1);
    ASSERT_NE(TopInformation::cash, nullptr);
    EXPECT_EQ(TopInformation::cash->getParent(), first);
    EXPECT_EQ(TopInformation::cash->getString(), "4000000000");
    EXPECT_EQ(TopInformation::money->getString(), "55");
    EXPECT_EQ(TopInformation::power->getString(), "15/24");
    EXPECT_EQ(TopInformation::power->getTag(), 102);
    // When the statics switch, the bar still sits 0.1354 of the top above its rest; 0.3 s more
    // brings the second bar down to about zero.
    EXPECT_FLOAT_EQ(first->getPositionY(), 0.1354f * kTop);

    TopInformation* second = TopInformation::create();
    map()->addChild(second, 11);
    // A bar has no children right after it is added, so until its boxes are built the statics must
    // keep pointing at the first bar's labels.
    EXPECT_TRUE(second->getChildren().empty());
    EXPECT_EQ(TopInformation::cash->getParent(), first);
    h.stepSeconds(0.1);
    EXPECT_EQ(TopInformation::cash->getParent(), second);
    EXPECT_EQ(TopInformation::money->getParent(), second);
    EXPECT_EQ(TopInformation::power->getParent(), second);
    h.stepSeconds(0.3);
    EXPECT_NEAR(second->getPositionY(), -0.0001f * kTop, 1e-3);

    // The older bar goes first: the newer statics stay.
    first->removeFromParent();
    h.step(2);
    ASSERT_NE(TopInformation::cash, nullptr);
    EXPECT_EQ(TopInformation::cash->getParent(), second);
    data()->coins = 60;
    TopInformation::updataData();
    EXPECT_EQ(TopInformation::money->getString(), "60");

    // Removing the bar that the statics point at must null all three, or a later updataData would
    // write to labels that are gone.
    second->removeFromParent();
    h.step(2);
    EXPECT_EQ(TopInformation::cash, nullptr);
    EXPECT_EQ(TopInformation::money, nullptr);
    EXPECT_EQ(TopInformation::power, nullptr);
    TopInformation::updataData();  // no bar: nothing
}

TEST_F(MapTest, ABoxPressOnThePanelsBarOpensTheStoreInThePanelsPlace) {
    data()->reachedLevel = 3;
    // Starts at 0, so the 2 expected at the end can only come from the bar's originId.
    data()->storeOrigin = 0;
    enterMap();
    pressLevel(2);
    h.stepSeconds(0.5);
    TopInformation* bar = panel()->topBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->originId, 2);
    eng::Node* energyBox = nullptr;
    for (eng::Node* child : bar->getChildren())
        if (child->getTag() == TopInformation::TAG_ENERGY_BOX) energyBox = itemOf(dynamic_cast<eng::Menu*>(child));
    ASSERT_NE(energyBox, nullptr);
    // A locked bar (Play under way) takes the press silently.
    bar->boxesLocked = true;
    // Opening the panel may have played sounds, which would hide whether the locked tap was
    // silent.
    h.clearSounds();
    h.tap(energyBox);
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_EQ(panels(), 1u);
    bar->boxesLocked = false;
    // Same button, only the lock changed; the single click counted next shows that the locked tap
    // added none.
    h.tap(energyBox);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(panels(), 0u);
    EXPECT_EQ(h.findByKind("StoreLayer").size(), 1u);
    EXPECT_EQ(data()->storeOrigin, 2);
}

}  // namespace
