// The coin bar and its stars, the heart meter and the full-heart period.
#include <gtest/gtest.h>

#include "play/Money.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Round sizes keep the expected values easy to check: half a heart meter is 25 points high.
constexpr eng::Size kHeartFill{40, 50};
constexpr eng::Size kCoinFill{200, 20};

class LevelGauges : public LevelTest {
protected:
    // The frames are registered before playing() builds the level, since the tests expect the
    // fills to have these sizes. No seats are left free, so customers come only through
    // seatCustomer. The twenty frames let the bowl land.
    void ready() {
        h.registerFrame("game_heart_buttom.png", kHeartFill);
        h.registerFrame("game_progress_bar_buttom.png", kCoinFill);
        h.registerFrame("game_progress_bar.png", kCoinFill);
        Kitchen k;
        k.pot = 3;
        playing(40, k);
        layer->freeSeats.clear();
        h.step(20);
        h.clearSounds();
    }
    // A star counts at full opacity only, the same rule by which the closing counts them.
    int litStars() const {
        int lit = 0;
        for (const eng::Sprite* star : layer->starSprites) lit += star->getOpacity() == 255 ? 1 : 0;
        return lit;
    }
    // The rise of the fill above its starting point: 0 when empty, kHeartFill.height when full.
    float fillY() const { return layer->heartMask->getPositionY() - layer->heartMaskStartY; }
    GameData* data() const { return GameData::getInstance(); }
};

TEST(StarRule, StarsAreEarnedByTheShareOfTheGoalInSinglePrecision) {
    const struct {
        int money, target, stars;
    } cases[] = {{97, 300, 0},  {98, 300, 1},    {159, 300, 1},   {160, 300, 2},   {299, 300, 2},
                 {300, 300, 3}, {1592, 3000, 1}, {1593, 3000, 2}, {5000, 3000, 3}, {10, 0, 0}};
    for (const auto& c : cases) {
        int stars = 0;
        for (int k = 0; k < 3; ++k) stars += InGameScene::starReached(c.money, c.target, k) ? 1 : 0;
        EXPECT_EQ(stars, c.stars) << c.money << " of " << c.target;
    }
}

TEST_F(LevelGauges, APileTakenLightsTheStarsItReachesATenthOfASecondLater) {
    ready();
    data()->targetMoney = 300;
    seatCustomer(2, dish());
    Money* pile = servedAndPaid(2);
    ASSERT_NE(pile, nullptr);
    // What the pile is worth is subtracted first and comes back when it is taken, so the sum ends
    // at 160 whatever the dish pays: 98 - amount + 62 + amount.
    const int amount = pile->getMoney() + pile->getTip();
    // Money still on the counter lights nothing.
    data()->levelMoney = 98 - amount + 62;  // after the pile: 160, two stars
    h.step(30);
    EXPECT_EQ(litStars(), 0);
    h.clearSounds();
    h.tap(pile);
    EXPECT_EQ(data()->levelMoney, 160);
    // Five frames leave the stars dark and the sixth lights them, a tenth of a second at 60 frames
    // a second.
    h.step(5);
    EXPECT_EQ(litStars(), 0);
    h.step(1);
    EXPECT_EQ(litStars(), 2);
    EXPECT_EQ(layer->starSprites[2]->getOpacity(), 0);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/tong_guan_xing_xing.mp3"), 2);
    // The mask moves by the share of the goal: 160 / 300 of 200 points is 106.67.
    EXPECT_FLOAT_EQ(layer->coinMask->getPositionX(), 160.f / 300.f * kCoinFill.width);
    // Kept as it is: a star is looked at again only when the next pile is taken.
    data()->levelMoney = 10;
    h.step(30);
    EXPECT_EQ(litStars(), 2);
}

TEST_F(LevelGauges, TheHeartFillRisesWithTheHeartsOfPayingCustomers) {
    ready();
    layer->heartsCollected = 20;
    seatCustomer(2, dish());
    servedAndPaid(2);
    EXPECT_EQ(layer->heartsCollected, 25);
    // 20 hearts plus the customer's 5 make 25 of the 50 that fill the meter, so the fill rises 25
    // points.
    EXPECT_FLOAT_EQ(fillY(), 25.f / 50.f * kHeartFill.height);
    EXPECT_FALSE(data()->fullHeart);
}

TEST_F(LevelGauges, AFullMeterFreezesAndRefillsPatienceForElevenSeconds) {
    ready();
    seatCustomer(1, dish());
    seatCustomer(4, dish());
    // Patience is lowered to 20 so that the refill to 60 can be seen.
    bubbleAt(4)->setWaitingTime(20);
    layer->heartsCollected = 45;
    servedAndPaid(1);  // five hearts fill the meter
    EXPECT_TRUE(data()->fullHeart);
    EXPECT_TRUE(data()->heartLocked);
    EXPECT_FLOAT_EQ(fillY(), kHeartFill.height);
    ASSERT_NE(bubbleAt(4), nullptr);
    EXPECT_EQ(bubbleAt(4)->getWaitTime(), 60);
    EXPECT_NE(bubbleAt(4)->getFullHeart(), nullptr);

    // An arrival during the period shows the sparkle and keeps full patience.
    Guest* late = seatCustomer(2, dish());
    ASSERT_NE(late, nullptr);
    EXPECT_NE(bubbleAt(2)->getFullHeart(), nullptr);
    seconds(3);
    EXPECT_EQ(bubbleAt(2)->getWaitTime(), 60);
    EXPECT_EQ(bubbleAt(4)->getWaitTime(), 60);

    // A customer paying now sends no hearts but tips by its own.
    const int before = layer->heartsCollected;
    Money* pile = servedAndPaid(4);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(layer->heartsCollected, before);
    EXPECT_TRUE(h.findByFrame("upgrade_heart.png").empty());
    EXPECT_EQ(pile->getTip(), 10);

    // Twelve seconds is a limit for the wait, one more than the period lasts.
    h.runUntil([this] { return !data()->fullHeart; }, 12 * level_test::kFps, "the period ends");
    EXPECT_FALSE(data()->heartLocked);
    EXPECT_EQ(layer->heartsCollected, 0);
    EXPECT_FLOAT_EQ(fillY(), 0.f);
    EXPECT_EQ(bubbleAt(2)->getFullHeart(), nullptr);
    // The meter's own check has to be scheduled again, or later hearts would not move the fill.
    EXPECT_TRUE(layer->isScheduled(&InGameScene::heartMaskMove));
    seconds(1);
    EXPECT_EQ(bubbleAt(2)->getWaitTime(), 59) << "patience runs again";
}

TEST_F(LevelGauges, ThePeriodLastsOneSecondAndFortyDrainSteps) {
    ready();
    layer->heartsCollected = 50;
    layer->heartMaskMove(0.f);
    ASSERT_TRUE(data()->fullHeart);
    // 60 + 40 x 15 is 660 frames, eleven seconds. One frame earlier some fill must still be left,
    // and the last step removes it and ends the period.
    h.step(60 + 40 * 15 - 1);
    EXPECT_TRUE(data()->fullHeart);
    EXPECT_GT(fillY(), 0.f);
    h.step(1);
    EXPECT_FALSE(data()->fullHeart);
    EXPECT_FLOAT_EQ(fillY(), 0.f);
}

TEST_F(LevelGauges, AtTheEndEachCustomerTakesItsOwnBubblesHeartsWhateverTheListOrder) {
    ready();
    seatCustomer(1, dish());
    seatCustomer(3, dish());
    // With the list reversed, matching customers to bubbles by list position would swap the two
    // values, so the match has to follow the seat.
    std::reverse(layer->guests.begin(), layer->guests.end());
    bubbleAt(1)->setHeartNum(2);
    bubbleAt(3)->setHeartNum(4);
    layer->heartsCollected = 50;
    layer->heartMaskMove(0.f);
    EXPECT_EQ(guestAt(1)->getHeartNum(), 2);
    EXPECT_EQ(guestAt(3)->getHeartNum(), 4);
    // The bubbles get new numbers during the period, so the customers must take them again at its
    // end and not keep the 2 and 4 from its start.
    bubbleAt(1)->setHeartNum(3);
    bubbleAt(3)->setHeartNum(1);
    h.runUntil([this] { return !data()->fullHeart; }, 12 * level_test::kFps, "the period ends");
    EXPECT_EQ(guestAt(1)->getHeartNum(), 3);
    EXPECT_EQ(guestAt(3)->getHeartNum(), 1);
}

}  // namespace
