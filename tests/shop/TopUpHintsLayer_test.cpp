// The not-enough hint: opened by the panel's Play without energy (and by the kitchen's
// buy short of coins, with the kitchen tests); Yes puts the store in the screen's place,
// No leaves the screen as it was.
#include <gtest/gtest.h>

#include "shop/TopUpHintsLayer.h"
#include "ShopFixture.h"

using shop_test::ShopTest;

namespace {

class HintTest : public ShopTest {
protected:
    TopUpHintsLayer* playWithEnergy(int energy) {
        data()->energy = energy;
        enterMap();
        pressLevel(4);
        h.stepSeconds(0.5);
        CheckedLayer* p = panel();
        if (!p) return nullptr;
        h.clearSounds();
        h.tap(menuItemIn(p->contentLayer, CheckedLayer::TAG_PLAY));
        h.stepSeconds(0.2);
        return hint();
    }
    TopUpHintsLayer* hint() const {
        const auto found = h.findByKind("TopUpHintsLayer");
        return found.size() == 1 ? dynamic_cast<TopUpHintsLayer*>(found.front().node) : nullptr;
    }
};

TEST_F(HintTest, PlayWithTwoEnergyShowsTheEnergyHintOnThePanel) {
    TopUpHintsLayer* hintLayer = playWithEnergy(2);
    ASSERT_NE(hintLayer, nullptr);
    EXPECT_EQ(hintLayer->getParent(), panel());
    EXPECT_EQ(hintLayer->getLocalZOrder(), 10);
    EXPECT_EQ(hintLayer->hintKind, 2);
    EXPECT_NE(h.only(h.findByFrame("hintsImg_power.png", hintLayer), "picture"), nullptr);
    EXPECT_FALSE(h.findByText("Not enough energy!", hintLayer).empty());
    EXPECT_FLOAT_EQ(hintLayer->contentLayer->getScale(), 1.f);
    EXPECT_EQ(data()->energy, 2);
}

TEST_F(HintTest, YesOpensTheEnergyPageInThePanelsPlaceAndTheCloseBringsAFreshPanel) {
    TopUpHintsLayer* hintLayer = playWithEnergy(2);
    ASSERT_NE(hintLayer, nullptr);
    // Marked, so that a panel that stayed would be told from a new one at its address.
    panel()->setName("pressed");
    h.tap(menuItemIn(hintLayer->contentLayer, TopUpHintsLayer::TAG_YES));
    EXPECT_EQ(clicks(), 2);  // Play, Yes
    EXPECT_EQ(panels(), 0u);
    EXPECT_TRUE(h.findByKind("TopUpHintsLayer").empty());
    StoreLayer* s = store();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), map());  // the panel's parent
    EXPECT_EQ(s->currentTab, StoreLayer::kEnergyPage);
    EXPECT_EQ(data()->storeOrigin, 2);
    h.stepSeconds(0.5);
    closeStore(s);
    ASSERT_EQ(panels(), 1u);
    EXPECT_EQ(panel()->getName(), "") << "a new panel";
    EXPECT_EQ(panel()->getParent(), map());
    EXPECT_EQ(data()->curLevel, 4);
    EXPECT_EQ(data()->storeOrigin, 0);
}

TEST_F(HintTest, NoLeavesThePanelUsable) {
    TopUpHintsLayer* hintLayer = playWithEnergy(2);
    ASSERT_NE(hintLayer, nullptr);
    CheckedLayer* p = panel();
    h.tap(menuItemIn(hintLayer->contentLayer, TopUpHintsLayer::TAG_NO));
    h.step(1);
    EXPECT_TRUE(h.findByKind("TopUpHintsLayer").empty());
    EXPECT_EQ(panel(), p);
    EXPECT_TRUE(stores().empty());
    data()->energy = 3;
    h.tap(menuItemIn(p->contentLayer, CheckedLayer::TAG_PLAY));
    h.stepSeconds(0.6);
    EXPECT_TRUE(onLevel());
    EXPECT_EQ(data()->energy, 0);
}

}  // namespace
