// Where the store comes from and what its close brings back: the exact parent chains of
// the bar's press, storeOrigin through the store's own bar, the map's boxes sliding back.
#include <gtest/gtest.h>

#include "ShopFixture.h"

using map_test::kTop;
using shop_test::ShopTest;

namespace {

class StoreOriginTest : public ShopTest {
protected:
    // The pre-level panel of level 4, popped in.
    CheckedLayer* openPanel() {
        enterMap();
        pressLevel(4);
        h.stepSeconds(0.5);
        return panel();
    }
};

TEST_F(StoreOriginTest, FromTheMapsBoxTheCloseRecreatesNothing) {
    data()->storeOrigin = 3;  // stale: the map's box must not send the player to the album
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
    EXPECT_EQ(data()->storeOrigin, 0);
    EXPECT_NEAR(LevelScene::moveLayer->getPositionY(), 0.0704f * kTop, 1e-3);
    closeStore(s);
    h.stepSeconds(0.2);
    EXPECT_TRUE(stores().empty());
    EXPECT_EQ(panels(), 0u);
    EXPECT_TRUE(h.findByKind("CollectionLayer").empty());
    EXPECT_EQ(data()->storeOrigin, 0);
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.f);
}

TEST_F(StoreOriginTest, ThePanelsBarPutsTheStoreOnTheMapInThePanelsPlace) {
    CheckedLayer* p = openPanel();
    ASSERT_NE(p, nullptr);
    h.clearSounds();
    pressBarBox(p->topBar, StoreLayer::kEnergyPage);
    EXPECT_EQ(clicks(), 1);
    StoreLayer* s = store();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), map());  // the bar's grandparent
    EXPECT_EQ(s->getLocalZOrder(), 10);
    EXPECT_EQ(s->currentTab, StoreLayer::kEnergyPage);
    EXPECT_EQ(panels(), 0u);
    EXPECT_EQ(data()->storeOrigin, 2);

    h.stepSeconds(0.5);
    closeStore(s);
    EXPECT_TRUE(stores().empty());
    ASSERT_EQ(panels(), 1u);
    EXPECT_EQ(panel()->getParent(), map());
    EXPECT_EQ(panel()->getLocalZOrder(), 10);
    EXPECT_EQ(data()->storeOrigin, 0);
    // The new panel's bar slid the boxes up; the store's later slide brings them down.
    h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.f);
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionX(), 0.f);
    EXPECT_EQ(data()->curLevel, 4);
}

TEST_F(StoreOriginTest, TheStoresOwnBarKeepsTheScreenToReturnTo) {
    CheckedLayer* p = openPanel();
    pressBarBox(p->topBar, StoreLayer::kCoinPage);
    StoreLayer* first = store();
    ASSERT_NE(first, nullptr);
    pressBarBox(first->topBar, StoreLayer::kEnergyPage);
    // The first store left: one store, a new one on the page its bar asked for.
    ASSERT_EQ(stores().size(), 1u);
    StoreLayer* second = store();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), map());
    EXPECT_EQ(second->currentTab, StoreLayer::kEnergyPage);
    EXPECT_EQ(data()->storeOrigin, 2);
    h.stepSeconds(0.5);
    closeStore(second);
    EXPECT_EQ(panels(), 1u);
    EXPECT_TRUE(h.findByKind("UpgradeLayer").empty());
}

TEST_F(StoreOriginTest, TheMapsBoxOverAStoreFromThePanelStillReturnsNowhere) {
    CheckedLayer* p = openPanel();
    pressBarBox(p->topBar, StoreLayer::kCoinPage);
    StoreLayer* s = store();
    h.stepSeconds(0.5);
    closeStore(s);
    ASSERT_EQ(panels(), 1u);
    panel()->uiCallback(
        itemOf(dynamic_cast<eng::Menu*>(panel()->contentLayer->getChildByTag(CheckedLayer::TAG_CLOSE))));
    h.step(1);
    EXPECT_EQ(panels(), 0u);
    data()->storeOrigin = 2;
    h.stepSeconds(0.3);
    s = openStoreFromMap(StoreLayer::kEnergyPage);
    closeStore(s);
    EXPECT_EQ(panels(), 0u);
}

}  // namespace
