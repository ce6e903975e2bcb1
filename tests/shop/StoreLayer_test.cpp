// The store: buying packs with cash, the per-page guard, the tabs, the description
// bubble, and where its close returns to.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "foundation/SaveKeys.h"
#include "foundation/StringLoader.h"
#include "shop/StoreIntroduceLayer.h"
#include "ShopFixture.h"

using map_test::kTop;
using shop_test::ShopTest;

namespace {

// Exercises the store as a player reaches it: balances go into data(), the map is entered, a box
// in its bar opens a store on the coin page (1) or the energy page (2), and buy presses an item
// there. Balances are read back from data(), from the labels TopInformation points to and from the
// click and warning counts. Every sale arms a short guard on its page, so a test that buys again
// from the same page must first let half a second pass. The last tests cover the tabs, the
// description bubble and a translated pack name.
TEST_F(ShopTest, CoinItemOneTakesExactlyItsPrice) {
    struct Case {
        unsigned cash;
        bool bought;
    };
    // Both sides of the price of 20: a balance of 20 is spent down to 0, 19 is refused whole, and
    // 21 leaves 1.
    for (const Case c : {Case{20, true}, Case{19, false}, Case{21, true}}) {
        SCOPED_TRACE(c.cash);
        data()->cash = c.cash;
        data()->coins = 100;
        enterMap();
        StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
        ASSERT_NE(s, nullptr);
        // Cleared once the store is open, so that the counts below belong to the purchase alone.
        h.clearSounds();
        buy(s, 1, 1);
        EXPECT_EQ(data()->cash, c.bought ? c.cash - 20 : c.cash);
        EXPECT_EQ(data()->coins, c.bought ? 2100u : 100u);
        EXPECT_EQ(clicks(), c.bought ? 1 : 0);
        EXPECT_EQ(warnings(), c.bought ? 0 : 1);
        ASSERT_NE(TopInformation::money, nullptr);
        // The label is reached through a static pointer shared by the bars, so its parent is
        // checked first; otherwise the text could be read from another screen's bar.
        EXPECT_EQ(TopInformation::money->getParent(), s->topBar);
        EXPECT_EQ(TopInformation::money->getString(), c.bought ? "2100" : "100");
        EXPECT_EQ(TopInformation::cash->getString(), std::to_string(data()->cash));
    }
}

TEST_F(ShopTest, EveryCoinPackGivesItsAmountForItsPrice) {
    const unsigned amounts[] = {2000, 6000, 72000, 150000, 307300};
    const unsigned prices[] = {20, 60, 720, 1320, 2520};
    // Enough for all five packs in a row: 20 + 60 + 720 + 1,320 + 2,520 = 4,640, which leaves 360.
    data()->cash = 5000;
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const unsigned cash = data()->cash;
        const unsigned coins = data()->coins;
        buy(s, 1, k);
        EXPECT_EQ(data()->cash, cash - prices[k - 1]);
        EXPECT_EQ(data()->coins, coins + amounts[k - 1]);
        EXPECT_EQ(page(s, 1)->priceLabels[static_cast<std::size_t>(k - 1)]->getString(), std::to_string(prices[k - 1]));
        // Lets the page's guard run out; without the wait the next pack's press would be ignored.
        h.stepSeconds(0.5);
    }
}

// Above 2^24 a float comparison would let 16,777,235 cash pass for 16,777,236.
TEST_F(ShopTest, LargeBalancesAreComparedAndChargedExactly) {
    // Exact arithmetic leaves 16,777,235 - 20 = 16,777,215. A float would round the balance to
    // 16,777,236 first and leave 16,777,216.
    data()->cash = 16777235u;
    data()->coins = 100u;
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
    buy(s, 1, 1);
    EXPECT_EQ(data()->cash, 16777215u);
    EXPECT_EQ(data()->coins, 2100u);
}

// Coins are held in 32 bits: a pack that would take them past 4,294,967,295 is refused
// before anything is charged, with the warning; one that reaches the top exactly is sold.
TEST_F(ShopTest, ACoinPackThatWouldPassTheTopIsRefusedUncharged) {
    struct Case {
        unsigned coins;
        bool bought;
    };
    // Hides the kTop of map_test, which the tab spacing test uses as a length on the screen.
    constexpr unsigned kTop = 4294967295u;
    constexpr unsigned kPack5 = 307300u;  // for 2,520 cash
    // The first case starts at 4,294,659,995 and lands on 4,294,967,295 exactly. One coin more
    // would wrap the sum to 0, and starting at the top would wrap it to 307,299, so a test on the
    // wrapped sum must still refuse both.
    for (const Case c : {Case{kTop - kPack5, true}, Case{kTop - kPack5 + 1, false}, Case{kTop - kPack5 - 1, true},
                         Case{kTop, false}}) {
        SCOPED_TRACE(c.coins);
        data()->cash = 3000;
        data()->coins = c.coins;
        enterMap();
        StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
        ASSERT_NE(s, nullptr);
        h.clearSounds();
        buy(s, 1, 5);
        EXPECT_EQ(data()->cash, c.bought ? 480u : 3000u);
        EXPECT_EQ(data()->coins, c.bought ? c.coins + kPack5 : c.coins);
        EXPECT_EQ(clicks(), c.bought ? 1 : 0);
        EXPECT_EQ(warnings(), c.bought ? 0 : 1);
        EXPECT_EQ(TopInformation::money->getString(), std::to_string(data()->coins));
    }
}

TEST_F(ShopTest, EachPageGuardsItselfForHalfASecond) {
    data()->cash = 1000;
    data()->energy = 10;
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
    h.clearSounds();
    buy(s, 1, 1);
    EXPECT_EQ(data()->cash, 980u);
    h.stepSeconds(0.2);
    buy(s, 1, 1);  // the same item
    buy(s, 1, 2);  // another item
    // The guard covers a tap straight on an item's box as well, and an ignored press makes no
    // click.
    h.tap(page(s, 1)->itemBoxes[2]);
    EXPECT_EQ(data()->cash, 980u);
    EXPECT_EQ(clicks(), 1);

    // The energy page has its own guard.
    h.tap(s->tabToggles[1]);
    h.clearSounds();
    buy(s, 2, 1);
    EXPECT_EQ(data()->energy, 13);
    // The first energy pack gives 3 energy for 10 cash: 10 + 3 = 13 and 980 - 10 = 970, although
    // the coin page is still guarded.
    EXPECT_EQ(data()->cash, 970u);
    EXPECT_EQ(clicks(), 1);

    // 0.2 + 0.3 s since the coin page's sale. The presses ignored in between must not have
    // restarted the guard, or the next purchase would fail.
    h.stepSeconds(0.3);
    h.tap(s->tabToggles[0]);
    buy(s, 1, 1);
    EXPECT_EQ(data()->cash, 950u);

    // A refused press arms the guard as well.
    data()->cash = 0;
    // Waits out the guard of the last sale, so that the next press is really judged and refused.
    h.stepSeconds(0.5);
    h.clearSounds();
    buy(s, 1, 1);
    h.stepSeconds(0.2);
    buy(s, 1, 1);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(ShopTest, AFullEnergyBarRefusesEveryPack) {
    // 24 is the cap, the point from which no pack may be sold.
    for (int energy : {24}) {
        SCOPED_TRACE(energy);
        data()->cash = 1000;
        data()->energy = energy;
        enterMap();
        StoreLayer* s = openStoreFromMap(StoreLayer::kEnergyPage);
        h.clearSounds();
        for (int k = 1; k <= 3; ++k) {
            buy(s, 2, k);
            // A refusal arms the guard too, so without this wait the later packs would be ignored
            // and fewer than three warnings heard.
            h.stepSeconds(0.5);
        }
        EXPECT_EQ(warnings(), 3);
        EXPECT_EQ(data()->cash, 1000u);
        EXPECT_EQ(data()->energy, energy);
    }
}

TEST_F(ShopTest, AnEnergyPackIsChargedInFullAndTheEnergyHeldAtTheCap) {
    data()->cash = 100;
    data()->energy = 22;
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kEnergyPage);
    buy(s, 2, 2);
    // Only 2 points fit between 22 and 24, yet the whole price of 20 cash is taken.
    EXPECT_EQ(data()->energy, 24);
    EXPECT_EQ(data()->cash, 80u);
    EXPECT_EQ(TopInformation::power->getString(), "24/24");
}

TEST_F(ShopTest, TheStoreWritesNothingToTheSave) {
    data()->cash = 100;
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
    buy(s, 1, 1);
    // The sale has changed the balances in memory only; the save still holds those from before it.
    EXPECT_EQ(savedU(SaveKeys::kCash), 100u);
    EXPECT_EQ(savedU(SaveKeys::kCoins), 0u);
}

TEST_F(ShopTest, TheBoxOpensItsPageWithItsTabSelected) {
    enterMap();
    for (int p : {StoreLayer::kCoinPage, StoreLayer::kEnergyPage}) {
        SCOPED_TRACE(p);
        enterMap();
        StoreLayer* s = openStoreFromMap(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), map());
        EXPECT_EQ(s->getLocalZOrder(), 10);
        EXPECT_EQ(s->currentTab, p);
        // Pages count from 1, the switcher's children from 0.
        EXPECT_EQ(s->pageSwitcher->getEnabledIndex(), p - 1);
        for (int t = 0; t < 2; ++t) {
            const bool on = t + 1 == p;
            EXPECT_EQ(s->tabToggles[static_cast<std::size_t>(t)]->getSelectedIndex(), on ? 1u : 0u);
            EXPECT_EQ(s->tabLabels[static_cast<std::size_t>(t)]->getColor(),
                      on ? eng::Color3B(142, 77, 15) : eng::Color3B(97, 67, 38));
        }
        // Resting 20 points up, the titles on their tabs 0.1444 H apart.
        EXPECT_FLOAT_EQ(s->contentLayer->getPositionY(), 20.f);
        EXPECT_NEAR(s->tabLabels[1]->getPositionX() - s->tabLabels[0]->getPositionX(), 0.1444f * kTop, 1e-3);
    }
}

TEST_F(ShopTest, TheShownTabOnlyClicksAndTheOtherSwitchesPages) {
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
    h.clearSounds();
    // A toggle that simply flipped when pressed would now look unselected, so the shown tab must
    // end up selected again.
    h.tap(s->tabToggles[0]);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(s->tabToggles[0]->getSelectedIndex(), 1u);
    EXPECT_EQ(s->pageSwitcher->getEnabledIndex(), 0);
    h.tap(s->tabToggles[1]);
    EXPECT_EQ(s->currentTab, 2);
    EXPECT_EQ(s->pageSwitcher->getEnabledIndex(), 1);
    EXPECT_EQ(s->tabToggles[0]->getSelectedIndex(), 0u);
    EXPECT_EQ(s->tabLabels[1]->getColor(), eng::Color3B(142, 77, 15));
}

TEST_F(ShopTest, TheInfoButtonShowsTheBubbleOnTheSceneUntilATap) {
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kEnergyPage);
    StorePage* energy = page(s, 2);
    h.clearSounds();
    h.tap(menuItemIn(energy, 4));  // item 3
    auto* bubble = one<StoreIntroduceLayer>("StoreIntroduceLayer");
    ASSERT_NE(bubble, nullptr);
    // The bubble hangs on the scene and not on the store, so it needs its own removal.
    EXPECT_EQ(bubble->getParent(), h.scene());
    EXPECT_EQ(bubble->getLocalZOrder(), 10);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(h.findByText("A level costs 3 energy. +1 energy every 5 minutes.", bubble).empty());
    h.tapAt(eng::Vec2(10, 10));
    // Runs a frame before looking, so that a removal finished on the next frame counts.
    h.step(1);
    EXPECT_TRUE(h.findByKind("StoreIntroduceLayer").empty());
    // The tap that dismisses the bubble must not close the store beneath it.
    EXPECT_NE(store(), nullptr);
}

// A translation's stray conversions are text, not printf directives.
TEST_F(ShopTest, PackNamesTakeTheAmountThroughTheSafeFormatter) {
    StringLoader* loader = StringLoader::getInstance();
    // Feeds the loader through its parser callbacks, as if a string file held this text, and does
    // so before the store builds its labels.
    loader->startElement("string", {{"name", "store_coin_X"}});
    loader->textHandler("%n%d coins %s");
    loader->endElement("string");
    enterMap();
    StoreLayer* s = openStoreFromMap(StoreLayer::kCoinPage);
    // Only %d is replaced. Given to printf, %n would write through an argument nobody passed and
    // %s would read one.
    EXPECT_EQ(h.findByText("%n2000 coins %s", page(s, 1)).size(), 1u);
    EXPECT_EQ(h.findByText("%n307300 coins %s", page(s, 1)).size(), 1u);
}

}  // namespace
