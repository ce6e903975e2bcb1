// Taps on the level: their order, serving dishes and drinks, eating, paying and the
// coin piles.
#include <gtest/gtest.h>

#include "foundation/GameTags.h"
#include "play/Money.h"
#include "play/Noodle.h"
#include "ui/NoodleIntroduceLayer.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// The drink of machine 1. The tests below expect it to add 15 to the price of a meal.
constexpr int kDrink = 2011;

// Tests here call ready for a quiet level, place customers by hand, fill the bowl or take a drink,
// and then tap. What follows a tap is measured in frames: eating after 18, payment 132 after that.
class LevelServing : public LevelTest {
protected:
    // Level 40: drinks of machine 1; the pot at level 3 cooks in 40 frames.
    void ready(Kitchen k = Kitchen()) {
        // Overrides the caller's pot, so a test can pass its own kitchen, such as one with snacks,
        // and still get the same cooking time.
        k.pot = 3;
        playing(40, k);
        // Stops arrivals by themselves: the customers in a test are the ones it seats.
        layer->freeSeats.clear();
        h.step(20);
        // Lists of sounds compared later must not hold those of the start.
        h.clearSounds();
    }
    // Piles wide enough to reach over the next seat.
    void widePiles() {
        // Neighbouring seats are about 134 apart (0.2094 of 640), so two piles 220 wide overlap.
        // Tests call this before ready, so the sizes are known when the level is built.
        for (int f = 1; f <= 8; ++f) h.registerFrame(level_test::name("money_0%d.png", f), eng::Size(220, 60));
    }
    // Goes through a real tap on the button, so the drink gets into the hand the same way as in
    // play.
    void takeDrink() { h.tap(InGameScene::findFoodButton(kDrink)->item); }
    // A point inside both nodes' world boxes.
    static eng::Vec2 overlap(const eng::Node* a, const eng::Node* b) {
        const eng::Rect ra = a->getBoundingBox();
        const eng::Rect rb = b->getBoundingBox();
        // The common part runs from the larger left edge to the smaller right edge: spans 0 to 220
        // and 134 to 354 share 134 to 220, and the tap goes to the middle, 177.
        const float x0 = std::max(ra.minX(), rb.minX()), x1 = std::min(ra.maxX(), rb.maxX());
        const float y0 = std::max(ra.minY(), rb.minY()), y1 = std::min(ra.maxY(), rb.maxY());
        // Fails the test when the boxes do not meet, as the point would then lie outside at least
        // one of them.
        EXPECT_LT(x0, x1);
        EXPECT_LT(y0, y1);
        return eng::Vec2((x0 + x1) / 2.f, (y0 + y1) / 2.f);
    }
};

TEST(PileAmount, PricesScaleByHeartsAndRoundFromFortyFiveHundredths) {
    const struct {
        int noodle, drink, hearts, type, amount, money, tip;
    } cases[] = {
        {30, 15, 5, 1, 45, 50, 10},  // 4.5 x 10
        {33, 0, 4, 1, 30, 35, 5},    // 3.3 x 9 = 29.7: rounded up
        {5, 0, 4, 1, 5, 10, 5},      // 0.5 x 9 = 4.5: rounded up
        {45, 0, 1, 10, 27, 327, 0},  // 4.5 x 6
        {13, 0, 3, 6, 10, 20, 0},    // 1.3 x 8 = 10.4: kept
        {0, 0, 5, 7, 0, 10, 10},
    };
    for (const auto& c : cases) {
        // The factor is hearts plus five, applied to a tenth of both prices: (30 + 15) / 10 * 10 =
        // 45 at five hearts. The customer's type is not part of it and is added in the next check,
        // 45 + 5 = 50 for type 1.
        const int amount = InGameScene::servedAmount(c.noodle, c.drink, c.hearts);
        EXPECT_EQ(amount, c.amount) << c.noodle << "+" << c.drink << " at " << c.hearts;
        EXPECT_EQ(amount + InGameScene::getGuestTypeMoney(c.type), c.money) << c.noodle << " type " << c.type;
        EXPECT_EQ(InGameScene::tipFor(c.hearts), c.tip) << c.hearts;
    }
    // Types just outside 1 to 10 add nothing.
    EXPECT_EQ(InGameScene::getGuestTypeMoney(0), 0);
    EXPECT_EQ(InGameScene::getGuestTypeMoney(11), 0);
}

TEST_F(LevelServing, AServedCustomerEatsPaysAndItsPileGoesToTheRegister) {
    ready();
    Guest* guest = seatCustomer(2, dish());
    ASSERT_NE(guest, nullptr);
    cook(dish());
    // Read before the tap, because serving empties the bowl.
    const int price = static_cast<int>(layer->bowlPrice);
    h.clearSounds();
    h.tap(guest);
    EXPECT_TRUE(guest->getNoodleIsOk());
    EXPECT_EQ(guest->servedNoodlePrice, price);
    EXPECT_EQ(layer->bowl, nullptr);
    EXPECT_EQ(layer->bowlServable, 0);
    EXPECT_EQ(bubbleAt(2)->getNoodleRight(), 0);
    h.step(18);  // eats 0.3 s later and its bubble goes
    EXPECT_TRUE(guest->getIsEated());
    EXPECT_EQ(layer->noodle, nullptr);
    EXPECT_EQ(bubbleAt(2), nullptr);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/audio_task_progress.mp3"), 1);
    // Taken when eating has begun and the bubble is gone; the payment has to use this same count
    // although it comes 2.2 s later.
    const int hearts = guest->getHeartNum();
    // 2.2 s are 132 frames: after 131 there must be no pile, and one frame later there is.
    h.step(131);
    EXPECT_EQ(pileAt(2), nullptr) << "pays 2.2 s after it started eating";
    h.step(1);
    Money* pile = pileAt(2);
    ASSERT_NE(pile, nullptr);
    EXPECT_TRUE(layer->guests.empty());
    EXPECT_EQ(layer->leavingHearts, hearts);
    // The 5 is the extra for a customer of type 1. The tip is kept apart from this amount in the
    // pile.
    EXPECT_EQ(pile->getMoney(), InGameScene::servedAmount(price, 0, hearts) + 5);
    EXPECT_EQ(pile->getTip(), InGameScene::tipFor(hearts));
    EXPECT_EQ(layer->heartsCollected, hearts);

    h.step(20);
    h.clearSounds();
    // Both amounts are read before the tap, which takes the pile out of play.
    const int money = pile->getMoney();
    const int tip = pile->getTip();
    h.tap(pile);
    // Money and tip are credited at the tap itself; the register sound and the floating amount
    // follow later.
    EXPECT_EQ(GameData::getInstance()->levelMoney, money + tip);
    EXPECT_TRUE(layer->moneyPiles.empty());
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"sound/pay_coin.mp3"}));
    h.step(40);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/shou_yin.mp3"), 1);
    EXPECT_FALSE(h.findByText("+" + std::to_string(money)).empty());
    // The seat of the pile comes free seatDelay after the tap.
    h.runUntil([&] { return !layer->freeSeats.empty(); }, 4 * level_test::kFps, "the seat comes free");
    EXPECT_EQ(layer->freeSeats, (std::vector<int>{2}));
}

TEST_F(LevelServing, APileUnderTheTapWinsOverACustomerADrinkAndTheBowl) {
    widePiles();
    ready();
    seatCustomer(2, dish());
    Money* pile = servedAndPaid(2);
    ASSERT_NE(pile, nullptr);
    // This order fits both the bowl and the drink in hand, so if they stay unserved it can only be
    // because the pile took the tap.
    Guest* other = seatCustomer(3, dish(), kDrink);
    cook(dish());
    takeDrink();
    ASSERT_NE(layer->heldDrink, nullptr);
    h.tapAt(overlap(pile, other));
    EXPECT_TRUE(layer->moneyPiles.empty());
    EXPECT_FALSE(other->getNoodleIsOk());
    EXPECT_FALSE(other->getIsDrinked());
    EXPECT_NE(layer->heldDrink, nullptr);
    EXPECT_EQ(layer->bowlServable, 1);
}

TEST_F(LevelServing, OfTwoOverlappingPilesTheNewerIsPickedUpFirst) {
    widePiles();
    ready();
    seatCustomer(2, dish());
    Money* older = servedAndPaid(2);
    seatCustomer(3, dish());
    Money* newer = servedAndPaid(3);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    const eng::Vec2 both = overlap(older, newer);
    h.tapAt(both);
    // One tap takes one pile. The older one must still lie there for the second tap at the same
    // point.
    ASSERT_EQ(layer->moneyPiles.size(), 1u);
    EXPECT_EQ(layer->moneyPiles[0], older);
    h.tapAt(both);
    EXPECT_TRUE(layer->moneyPiles.empty());
}

TEST_F(LevelServing, OneTapOpensTheRecipeAndServesTheBowl) {
    // A tall customer reaches up into its bubble.
    for (int f = 1; f <= 8; ++f) h.registerFrame(level_test::name("guest_01_0%d.png", f), eng::Size(90, 320));
    ready();
    Guest* guest = seatCustomer(1, dish());
    cook(dish());
    h.clearSounds();
    h.tapAt(overlap(guest, bubbleAt(1)));
    // The strip is gone again by the end of the tap, so its sound is the proof that it was opened.
    EXPECT_EQ(count(h.effectsPlayed(), "sound/cai_pu.mp3"), 1);
    EXPECT_TRUE(guest->getNoodleIsOk());
    // Serving closed the strip it had just opened.
    EXPECT_EQ(layer->recipePopup, nullptr);
    EXPECT_FLOAT_EQ(layer->recipePopupX, 0.f);
}

TEST_F(LevelServing, ATapOnAnotherBubbleReplacesTheStrip) {
    ready();
    seatCustomer(1, dish());
    seatCustomer(4, dish());
    h.tap(bubbleAt(1));
    h.tap(bubbleAt(4));
    ASSERT_NE(layer->recipePopup, nullptr);
    // The stored position tells which bubble the strip belongs to: the one on seat 4.
    EXPECT_FLOAT_EQ(layer->recipePopupX, bubbleAt(4)->getPositionX());
    // Searched in the whole scene and not just under the layer, so an old strip left behind would
    // be counted.
    EXPECT_EQ(h.findByKind("NoodleIntroduceLayer").size(), 1u);
}

TEST_F(LevelServing, TheWrongDishOrDrinkStaysInHand) {
    ready();
    const std::vector<int>& pool = GameData::getInstance()->noodleList;
    // Any dish of the level's pool other than the cooked one will do. The check after it guards
    // the dereference, since a pool with one dish would give end.
    const auto other = std::find_if(pool.begin(), pool.end(), [](int d) { return d != dish(); });
    ASSERT_NE(other, pool.end());
    const int otherDish = *other;
    Guest* guest = seatCustomer(2, otherDish);
    cook(dish());
    takeDrink();
    h.tap(guest);
    EXPECT_FALSE(guest->getNoodleIsOk());
    EXPECT_EQ(layer->bowlServable, 1);
    // The customer was seated without a drink order, so the drink in hand is refused along with
    // the wrong dish.
    EXPECT_NE(layer->heldDrink, nullptr);
}

// A drink and the dish served 0.1 s apart, in both orders: the customer pays once and
// leaves nothing behind.
TEST_F(LevelServing, DishAndDrinkServedCloseTogetherPayOnce) {
    for (bool dishFirst : {true, false}) {
        ready();
        Guest* guest = seatCustomer(2, dish(), kDrink);
        cook(dish());
        const int dishPrice = static_cast<int>(layer->bowlPrice);
        if (dishFirst) {
            h.tap(guest);  // the dish
            takeDrink();
        } else {
            takeDrink();
            h.tap(guest);  // a drink in hand is tried before the bowl
            ASSERT_TRUE(guest->getIsDrinked());
            ASSERT_FALSE(guest->getNoodleIsOk());
        }
        // 0.1 s, well inside the 0.3 s before eating begins, so the second part arrives while the
        // first is still being handled.
        h.step(6);
        // Serves whatever is left: the drink when the dish went first, otherwise the bowl.
        h.tap(guest);
        EXPECT_TRUE(guest->getNoodleIsOk()) << dishFirst;
        EXPECT_TRUE(guest->getIsDrinked()) << dishFirst;
        h.runUntil([&] { return layer->guests.empty(); }, 4 * level_test::kFps, "the customer leaves");
        // Another half second, so that a second payment for the same customer would have time to
        // show.
        h.step(30);
        ASSERT_EQ(layer->moneyPiles.size(), 1u) << dishFirst;
        EXPECT_TRUE(layer->guestBoxes.empty()) << dishFirst;
        const int hearts = layer->leavingHearts;
        // One price for both parts: a dish of 30 at five hearts would give (30 + 15) / 10 * 10 + 5
        // = 50.
        EXPECT_EQ(layer->moneyPiles[0]->getMoney(), InGameScene::servedAmount(dishPrice, 15, hearts) + 5) << dishFirst;
        h.tap(layer->moneyPiles[0]);
        EXPECT_TRUE(layer->moneyPiles.empty());
    }
}

TEST_F(LevelServing, TwoCustomersReadyWithinTheWaitArePaidTogether) {
    ready();
    Guest* first = seatCustomer(1, dish());
    Guest* second = seatCustomer(4, dish());
    cook(dish());
    h.tap(first);
    // The second bowl is cooked while the first customer's payment is pending. The pot needs 40
    // frames and the wait is 132, which leaves time to serve it.
    cook(dish());
    h.tap(second);
    h.runUntil([&] { return !layer->moneyPiles.empty(); }, 4 * level_test::kFps, "a payment");
    // runUntil stops at the first frame with a pile, so two piles here mean that both were paid in
    // the same frame.
    EXPECT_EQ(layer->moneyPiles.size(), 2u);
    EXPECT_TRUE(layer->guests.empty());
}

TEST_F(LevelServing, ADrinkServedAfterTheDishSendsTheCustomerOff) {
    ready();
    Guest* guest = seatCustomer(3, dish(), kDrink);
    cook(dish());
    h.tap(guest);
    // Just past the 18 frames after which eating begins. The dish is eaten, but the order is still
    // open because of the drink.
    h.step(20);
    EXPECT_TRUE(guest->getIsEated());
    EXPECT_TRUE(guest->getIsEating());
    ASSERT_NE(bubbleAt(3), nullptr) << "the bubble waits for the drink";
    EXPECT_FALSE(bubbleAt(3)->getIsEat());
    h.step(60);
    takeDrink();
    h.tap(guest);
    EXPECT_EQ(layer->heldDrink, nullptr);
    EXPECT_FLOAT_EQ(layer->heldDrinkPrice, 0.f);
    EXPECT_EQ(layer->drinkInHand, 0);
    EXPECT_EQ(guest->servedDrinkPrice, 15);
    EXPECT_EQ(bubbleAt(3), nullptr);
    // With the dish already eaten, the drink leads to payment after 0.3 s, 17 + 1 frames, and not
    // after the 2.2 s that follow a dish.
    h.step(17);
    EXPECT_TRUE(layer->moneyPiles.empty());
    h.step(1);
    EXPECT_EQ(layer->moneyPiles.size(), 1u);
}

// The drink comes right after the dish, before the customer starts eating, while
// another customer's payment is pending: the fade-out runs to its end, and the customer
// pays once, with the other.
TEST_F(LevelServing, ADrinkRightAfterTheDishLetsTheFadeEndWhileAnotherPaymentIsPending) {
    ready();
    Guest* first = seatCustomer(1, dish());
    Guest* second = seatCustomer(4, dish(), kDrink);
    cook(dish());
    h.tap(first);
    // The first customer is now eating and will pay 132 frames after it began, which is the span
    // the rest of the test has to fit into.
    h.step(20);
    ASSERT_TRUE(first->getIsEating()) << "its payment is pending";
    cook(dish());
    h.tap(second);  // the dish
    takeDrink();
    h.step(6);
    h.tap(second);  // the drink, before the customer eats
    ASSERT_TRUE(second->getIsDrinked());
    // With the 6 frames before, 26 have passed since the dish was served, so the second customer
    // has begun to eat as well.
    h.step(20);
    // Both must still be present, or the opacity below would be read from a customer that has
    // already left.
    ASSERT_EQ(layer->guests.size(), 2u) << "the first payment is still pending";
    EXPECT_TRUE(second->getIsEated());
    EXPECT_EQ(static_cast<int>(second->getOpacity()), 0) << "the fade-out ran to its end";
    h.runUntil([&] { return layer->guests.empty(); }, 4 * level_test::kFps, "both pay");
    h.step(30);
    EXPECT_EQ(layer->moneyPiles.size(), 2u);
    EXPECT_NE(pileAt(1), nullptr);
    EXPECT_NE(pileAt(4), nullptr);
}

TEST_F(LevelServing, AGivenSnackRaisesPatienceByItsLevel) {
    const struct {
        int level, before, after;
        bool calm;  // else impatient
    } cases[] = {{1, 20, 44, true}, {2, 20, 56, true}, {3, 50, 60, true}, {1, 5, 29, false}};
    for (const auto& c : cases) {
        Kitchen k;
        k.snacks = c.level;
        ready(k);
        Guest* guest = seatCustomer(2, dish());
        // Set after seating, so the gain from the snack is counted from a known number.
        bubbleAt(2)->setWaitingTime(c.before);
        pressCounter(TAG_SNACK);
        ASSERT_NE(layer->snackTick, nullptr);
        h.clearSounds();
        h.tap(guest);
        EXPECT_EQ(layer->snackTick, nullptr);
        // Level 1 adds 24 and level 2 adds 36, and the sum stops at 60: 50 at level 3 ends there.
        // Starting from 5, level 1 reaches only 29, which still shows the impatient pictures.
        EXPECT_EQ(bubbleAt(2)->getWaitTime(), c.after) << c.level;
        EXPECT_EQ(layer->snacks.size(), 2u);
        EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"sound/audio_task_progress.mp3"}));
        h.step(2);
        const std::string frame = guest->getSpriteFrameName();
        // Reads the two digits after the customer's prefix: guest_01_06.png gives 6. Pictures 1 to
        // 4 are calm and 5 to 8 impatient.
        const int number = std::stoi(frame.substr(std::string("guest_01_").size(), 2));
        if (c.calm)
            EXPECT_TRUE(number >= 1 && number <= 4) << frame;
        else
            EXPECT_TRUE(number >= 5 && number <= 8) << frame;
    }
}

TEST_F(LevelServing, ASnackInHandGoesOnlyToACustomerNearTheTap) {
    Kitchen k;
    k.snacks = 1;
    ready(k);
    Guest* guest = seatCustomer(2, dish());
    pressCounter(TAG_SNACK);
    // 60 to the side is too far: the snack stays in hand and all three remain in stock. The tap 40
    // to the side is near enough, so the limit lies between the two.
    h.tapAt(eng::Vec2(guest->getPositionX() + 60.f, guest->getPositionY()));
    EXPECT_NE(layer->snackTick, nullptr);
    EXPECT_EQ(layer->snacks.size(), 3u);
    h.tapAt(eng::Vec2(guest->getPositionX() + 40.f, guest->getPositionY()));
    EXPECT_EQ(layer->snackTick, nullptr);
    EXPECT_EQ(layer->snacks.size(), 2u);
}

}  // namespace
