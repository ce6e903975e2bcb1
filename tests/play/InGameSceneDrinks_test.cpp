// Taking drinks from the machines and putting them down.
#include <gtest/gtest.h>

#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

class LevelDrinks : public LevelTest {
protected:
    // Gives the player machine 2 in variety 3 and machine 3 in variety 7, so buttons 2011, 2023
    // and 2037 exist. Clearing the free seats keeps customers away, and the sounds made so far are
    // dropped because the tests compare the whole list.
    void ready() {
        Kitchen k;
        k.machine2 = 3;
        k.machine3 = 7;
        playing(40, k);
        layer->freeSeats.clear();
        h.clearSounds();
    }
    FoodButton* machine(int id) const { return InGameScene::findFoodButton(id); }
    // The id must belong to a machine set up by ready(), since the button found is used without a
    // null check.
    void press(int id) { h.tap(machine(id)->item); }
};

TEST_F(LevelDrinks, TakingAndPuttingDownTheSameMachinesDrink) {
    ready();
    press(2011);
    ASSERT_NE(layer->heldDrink, nullptr);
    EXPECT_EQ(layer->heldDrink->getTag(), 2011);
    EXPECT_EQ(layer->heldDrink->getSpriteFrameName(), "tickDrink_2011.png");
    EXPECT_EQ(layer->drinkInHand, 1);
    EXPECT_FLOAT_EQ(layer->heldDrinkPrice, 15.f);
    EXPECT_EQ(machine(2011)->getFontNum(), 9);
    press(2011);
    EXPECT_EQ(layer->heldDrink, nullptr);
    EXPECT_FLOAT_EQ(layer->heldDrinkPrice, 0.f);
    EXPECT_EQ(layer->drinkInHand, 0);
    // Putting a drink down does not return it to the stock: three presses go 10, 9, 9, 8.
    EXPECT_EQ(machine(2011)->getFontNum(), 9);
    press(2011);
    EXPECT_EQ(machine(2011)->getFontNum(), 8);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>(3, level_test::kClick)));
}

TEST_F(LevelDrinks, PricesFollowMachineAndVariety) {
    ready();
    const struct {
        int id;
        float price;
    } cases[] = {{2011, 15.f}, {2023, 40.f}, {2037, 85.f}};
    for (const auto& c : cases) {
        press(c.id);
        EXPECT_FLOAT_EQ(layer->heldDrinkPrice, c.price) << c.id;
        // The second press puts the drink down, so the next machine meets an empty hand and not
        // the warning for a foreign drink.
        press(c.id);
    }
}

TEST_F(LevelDrinks, AnotherMachineWarnsAndKeepsItsStock) {
    ready();
    press(2011);
    h.clearSounds();
    press(2023);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kWarning}));
    EXPECT_EQ(machine(2023)->getFontNum(), 10);
    EXPECT_EQ(layer->heldDrink->getTag(), 2011);
}

TEST_F(LevelDrinks, AnEmptyMachineWarnsAndPutsItsDrinkDown) {
    ready();
    press(2011);
    // The stock is emptied while the drink is in the hand, so the press must both warn and clear
    // the hand.
    machine(2011)->setFontNum(0);
    h.clearSounds();
    press(2011);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kWarning}));
    EXPECT_EQ(layer->heldDrink, nullptr);
    EXPECT_EQ(layer->drinkInHand, 0);
}

}  // namespace
