// The snack plate: three snacks drop in, one is picked up or put back, an empty plate
// opens the refill panel.
#include <gtest/gtest.h>

#include "engine/MenuItemSprite.h"
#include "foundation/GameTags.h"
#include "foundation/SaveKeys.h"
#include "play/Snacks.h"
#include "support/NodeQueries.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Exercises the snack plate by tapping the counter and a seated customer, then reading the plate's
// list, the held-snack marker, the refill panel, the cash and the sounds played. Most tests begin
// with ready(), which leaves a level in play with no seat on offer. Those about the refill panel
// then call emptyPlate(), since the panel opens only from a bare plate. The drop-in test builds
// its level by hand, because it has to watch the first frames.
class LevelSnacks : public LevelTest {
protected:
    void ready(int snackLevel = 2) {
        Kitchen k;
        k.snacks = snackLevel;
        playing(5, k);
        layer->freeSeats.clear();
        h.clearSounds();
    }
    std::vector<int> snackTags() const {
        std::vector<int> tags;
        for (const Snacks* s : layer->snacks) tags.push_back(s->getTag());
        return tags;
    }
    // Gives every snack away to a seated customer.
    void emptyPlate() {
        // One customer takes the whole plate: each round picks up a snack and hands it over, so
        // three snacks need three rounds.
        Guest* guest = seatCustomer(2, dish());
        while (!layer->snacks.empty()) {
            pressCounter(TAG_SNACK);
            h.tap(guest);
        }
        h.step(30);
    }
};

TEST_F(LevelSnacks, ThreeSnacksOfTheLevelDropInATenthOfASecondApart) {
    Kitchen k;
    k.snacks = 2;
    loadSave(k);
    ConfigXml::setProp("Game18", "game18_drink", "1", false);
    GameData::getInstance()->gameScore(5);
    // Cleared before run(), whose first frame already plays the drop sound. playing() is avoided
    // because its startPlay() would step past the drop-in.
    h.clearSounds();
    run();
    ASSERT_EQ(layer->snacks.size(), 3u);
    // The list runs from 703 down to 701, so back(), the snack picked up first, is 701.
    EXPECT_EQ(snackTags(), (std::vector<int>{703, 702, 701}));
    EXPECT_EQ(layer->snacks[0]->getSpriteFrameName(), "snack_02.png");
    EXPECT_EQ(count(h.effectsPlayed(), "sound/ling_shi_die_luo.mp3"), 1);
    // Six frames are 0.1 s at 60 frames per second, the gap between one snack and the next.
    h.step(6);
    EXPECT_EQ(layer->snacks[0]->getOpacity(), 255);
    EXPECT_LT(layer->snacks[1]->getOpacity(), 255);
    EXPECT_EQ(layer->snacks[2]->getOpacity(), 0);
    h.step(6);
    EXPECT_EQ(layer->snacks[1]->getOpacity(), 255);
    h.step(6);
    EXPECT_EQ(layer->snacks[2]->getOpacity(), 255);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/ling_shi_die_luo.mp3"), 1);
}

TEST_F(LevelSnacks, ThePlateTakesUpAndPutsBackTheLastSnack) {
    ready();
    pressCounter(TAG_SNACK);
    ASSERT_NE(layer->snackTick, nullptr);
    EXPECT_EQ(layer->snackTick->getSpriteFrameName(), "tick_snack_02.png");
    EXPECT_EQ(layer->snackTick->getPosition(), layer->snacks.back()->getPosition());
    pressCounter(TAG_SNACK);
    EXPECT_EQ(layer->snackTick, nullptr);
    EXPECT_EQ(layer->snacks.size(), 3u);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>(2, level_test::kClick)));
}

TEST_F(LevelSnacks, AnEmptyPlateShowsItsButtonAndRefillsForTwentyCash) {
    ready();
    emptyPlate();
    ASSERT_TRUE(layer->snacks.empty());
    EXPECT_EQ(layer->snackRefillItem->getOpacity(), 255);
    // One short of the price, so the purchase must be refused.
    GameData::getInstance()->cash = 19;
    pressCounter(TAG_SNACK);
    ASSERT_NE(layer->snackRefillPopup, nullptr);
    pressCounter(TAG_SNACK);
    EXPECT_EQ(h.findByFrame("addSnackBox.png").size(), 1u) << "opened once";

    h.clearSounds();
    // Tag 3 is the buying button. A refusal still clicks but leaves the panel open, so the same
    // panel serves the second attempt.
    h.tap(testing_support::buttonWithTag(h, layer->snackRefillPopup, 3));
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kClick}));
    EXPECT_EQ(GameData::getInstance()->cash, 19u);
    EXPECT_TRUE(layer->snacks.empty());
    ASSERT_NE(layer->snackRefillPopup, nullptr);

    // Exactly the price is enough, leaving 0.
    GameData::getInstance()->cash = 20;
    h.tap(testing_support::buttonWithTag(h, layer->snackRefillPopup, 3));
    EXPECT_EQ(GameData::getInstance()->cash, 0u);
    EXPECT_EQ(layer->snackRefillPopup, nullptr);
    EXPECT_EQ(snackTags(), (std::vector<int>{703, 702, 701}));
    EXPECT_EQ(layer->snackRefillItem->getOpacity(), 0);
    // The pointer is cleared at once; the panel's picture is looked for only after another frame.
    h.step(1);
    EXPECT_TRUE(h.findByFrame("addSnackBox.png").empty());
}

TEST_F(LevelSnacks, TheRefillPanelClosesWithItsCloseButton) {
    ready();
    emptyPlate();
    pressCounter(TAG_SNACK);
    ASSERT_NE(layer->snackRefillPopup, nullptr);
    h.tap(testing_support::buttonWithTag(h, layer->snackRefillPopup, 1));
    EXPECT_EQ(layer->snackRefillPopup, nullptr);
    EXPECT_TRUE(layer->snacks.empty());
}

// The refill's cash is spent in memory and written with the other balances when the
// level ends.
TEST_F(LevelSnacks, TheRefillsCashReachesTheSaveFileAtTheEndOfTheLevel) {
    ready();
    // Save and memory both start at 50, so a saved 30 can only come from the refill being written
    // out.
    ConfigXml::setProp(SaveKeys::kCash, 50u);
    GameData::getInstance()->cash = 50;
    emptyPlate();
    pressCounter(TAG_SNACK);
    h.tap(testing_support::buttonWithTag(h, layer->snackRefillPopup, 3));
    ASSERT_EQ(GameData::getInstance()->cash, 30u);

    bubbleAt(2)->setWaitingTime(1);  // the customer leaves unpaid
    lastSecond();
    ASSERT_TRUE(h.runUntil([this] { return !h.findByKind("ClosingLayer", layer).empty(); }, 10 * level_test::kFps,
                           "the results"));
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCash), 30u);
}

}  // namespace
