// The Back key in the middle of a transaction on the map: what was paid for is
// recorded at the press, so leaving never loses it and never gives it twice.
#include <gtest/gtest.h>

#include "shop/GashapoLayer.h"
#include "support/MapFixture.h"
#include "ui/FreeLayer.h"

using map_test::MapTest;

namespace {

class BackMidway : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        data()->reachedLevel = 8;
        data()->initNdVec();
        data()->initNdData();
    }
    void backToTitle() {
        h.pressBack();
        h.step(1);
        ASSERT_TRUE(onTitle());
    }
};

TEST_F(BackMidway, TheCapsuleRunRecordsThePrizeWithThePayment) {
    data()->coins = 600;
    enterMap();
    h.tap(itemOf(sideMenu(LevelScene::TAG_CAPSULES)));
    auto* machine = dynamic_cast<GashapoLayer*>(h.only(h.findByKind("GashapoLayer"), "the machine"));
    ASSERT_NE(machine, nullptr);
    eng::Menu* pay = nullptr;
    for (eng::Menu* menu : machine->menus)
        if (menu && menu->getTag() == GashapoLayer::TAG_MACHINE_1) pay = menu;
    h.queueUniform(0.0);
    h.tap(itemOf(pay));
    ASSERT_TRUE(machine->isRunning());
    const int prize = machine->prize.id;
    EXPECT_TRUE(data()->isNdOwned(prize));
    h.stepSeconds(1.0);
    backToTitle();
    EXPECT_EQ(saved("Game2", "game2"), 100);
    EXPECT_EQ(saved("Game2", map_test::fmt("game1_%d", prize).c_str()), 1);
}

TEST_F(BackMidway, TheFreeRewardIsCreditedAtTheClaimNotWhenTheIconsLand) {
    data()->coins = 10;
    data()->energy = 5;
    enterMap();
    h.queueUniform(0.0);  // 50 coins plus the level bonus (0 at level 8)
    FreeLayer* popup = FreeLayer::create();
    popup->initSkin(FreeLayer::KIND_VIDEO_REWARD);
    h.scene()->addChild(popup, 100, TAG_FREE_REWARD);
    const std::uint32_t reward = static_cast<std::uint32_t>(popup->rewardAmount);
    ASSERT_GT(reward, 1u);
    popup->menuCallback(nullptr);
    h.step(10);  // the icons are in the air
    backToTitle();
    EXPECT_EQ(saved("Game2", "game2"), static_cast<int>(10 + reward));
    EXPECT_EQ(saved("Game4", "game4"), 6);
    h.stepSeconds(1.0);
    EXPECT_EQ(data()->coins, 10 + reward);
}

}  // namespace
