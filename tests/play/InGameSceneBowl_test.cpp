// The bowl: ingredients, soups, recipe match and price, cooking and the rubbish bin.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/GameTags.h"
#include "foundation/LevelTables.h"
#include "foundation/Utils.h"
#include "play/Bowl.h"
#include "play/Noodle.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Plays the bowl by tapping counter buttons and reads the result from the level's own fields, the
// sounds and the stock. Ingredients are laid in first, a soup closes the bowl and picks the dish,
// the bar then runs until the dish is cooked, and the bin can end this at any stage of a landed
// bowl. Tests go through ready, which waits for the bowl to land, because taps before that are
// ignored. The timing checks count frames at 60 per second, so extra steps between presses would
// shift them.
constexpr int kSlideFrames = 18;  // bowlDelay 0.3 s
// Each frame moves the bar by 0.6816: after 176 frames it has covered 119.96 of 120, so one more
// is needed.
constexpr int kCookFrames = 177;  // 120 / (1136 x 0.0006), rounded up

// Customers are kept away so that nobody takes a dish or adds sounds of their own while a test
// counts.
class LevelBowl : public LevelTest {
protected:
    // Plays the level with no customers and waits for the first bowl to land.
    void ready(int level, const Kitchen& k = Kitchen()) {
        playing(level, k);
        layer->freeSeats.clear();
        h.step(kSlideFrames + 1);
        ASSERT_NE(layer->bowlMark, nullptr);
        // The mark under the bowl is fully visible only once the bowl has landed, so this shows
        // that taps will count.
        ASSERT_EQ(layer->bowlMark->getOpacity(), 255);
        // Sounds of the start and the landing are dropped; the tests compare whole lists and exact
        // counts.
        h.clearSounds();
    }
    eng::Node* itemOf(int tag) const { return counterItem(tag); }
    void press(int tag) {
        eng::Node* item = itemOf(tag);
        ASSERT_NE(item, nullptr) << tag;
        h.tap(item);
    }
    int stock(int id) const { return InGameScene::findFoodButton(id)->getFontNum(); }
};

TEST_F(LevelBowl, TheFirstDishMatchesInEveryTapOrderAndIsPricedByLevel) {
    const struct {
        int level;
        std::vector<int> taps;
        float price;
    } cases[] = {{1, {100, 101, 301}, 13.f},
                 {1, {101, 100, 301}, 13.f},
                 {30, {100, 101, 301}, 18.f},
                 {30, {101, 100, 301}, 18.f}};
    for (const auto& c : cases) {
        ready(c.level);
        // The recipe is checked first, so a changed table fails here and not as a puzzling dish
        // below.
        ASSERT_EQ(GameData::getInstance()->allFinishVec[0], (std::vector<int>{100, 101, 301}));
        for (int tag : c.taps) press(tag);
        ASSERT_NE(layer->noodle, nullptr) << c.level;
        EXPECT_EQ(layer->noodle->getNoodleType(), 1001) << c.level;
        EXPECT_FLOAT_EQ(layer->bowlPrice, c.price) << c.level;
        EXPECT_EQ(layer->bowlServable, 1);
        // The soup empties the list of ingredients, but their three pictures stay on the bowl
        // until cooking is done, while the finished dish is still invisible.
        EXPECT_TRUE(layer->bowlFoods.empty());
        EXPECT_EQ(layer->bowlFoodSprites.size(), 3u);
        EXPECT_EQ(layer->noodle->getTag(), 1001);
        EXPECT_EQ(layer->noodle->dishSprite->getOpacity(), 0);
        EXPECT_NE(layer->cookBarMask, nullptr);
        EXPECT_EQ(count(h.effectsPlayed(), "sound/audio_drop_water.mp3"), 1);
        // Two clicks for the two ingredients; the soup has the sound of water in place of a click.
        EXPECT_EQ(count(h.effectsPlayed(), level_test::kClick), 2);
    }
}

TEST_F(LevelBowl, ABowlThatMatchesNoRecipeCooksIntoTheFailedDishAtNoPrice) {
    // A soup alone and a soup with one ingredient too few: both still close the bowl and cook, so
    // the player must wait and throw the result away.
    const std::vector<std::vector<int>> cases = {{301}, {100, 301}};
    for (const auto& taps : cases) {
        ready(5);
        for (int tag : taps) press(tag);
        ASSERT_NE(layer->noodle, nullptr);
        EXPECT_EQ(layer->noodle->getNoodleType(), 10000);
        EXPECT_FLOAT_EQ(layer->bowlPrice, 0.f);
        h.runUntil([this] { return layer->cooked; }, 2 * kCookFrames, "cooked");
        EXPECT_EQ(count(h.effectsPlayed(), "sound/destroy.mp3"), 1);
        EXPECT_EQ(count(h.effectsPlayed(), "sound/audio_task_complete.mp3"), 0);
    }
}

TEST_F(LevelBowl, AnIngredientTappedTwiceUsesItsStockOnceAndWarns) {
    ready(5);
    press(101);
    press(101);
    // From 10 to 9: the refused second tap takes nothing from the stock and adds nothing to the
    // list.
    EXPECT_EQ(stock(101), 9);
    EXPECT_EQ(layer->bowlFoods, (std::vector<int>{101}));
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kClick, level_test::kWarning}));
    // The soup too: its marker shares the soup menu's tag.
    press(301);
    h.clearSounds();
    press(301);
    EXPECT_TRUE(h.effectsPlayed().empty());  // the bowl is closed: silently ignored
}

TEST_F(LevelBowl, AnIngredientLiesOnTheBowlAtItsPointAndDrawingOrder) {
    ready(5);
    press(103);
    ASSERT_EQ(layer->bowlFoodSprites.size(), 1u);
    eng::Sprite* food = layer->bowlFoodSprites[0];
    EXPECT_EQ(food->getSpriteFrameName(), "food_on_bowl_103.png");
    const eng::Vec2 at = Utils::getInstance()->setAbsolutePos(300, 250);
    EXPECT_FLOAT_EQ(food->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(food->getPositionY(), at.y);
    // The food table begins at id 98, so ingredient 103 is row 5.
    EXPECT_EQ(food->getLocalZOrder(), foodTable[103 - 98][FOOD_COL_DRAW_ORDER]);
    EXPECT_EQ(food->getTag(), 103);
}

TEST_F(LevelBowl, TheTwoIngredientsWithPicturesOfTheirOwn) {
    const struct {
        int level, id;
        const char* frame;
        float x, y;
    } cases[] = {{91, 100, "food_on_bowl_100_1.png", 282, 264},
                 {180, 100, "food_on_bowl_100_1.png", 282, 264},
                 {181, 100, "food_on_bowl_100.png", 332, 262},
                 {421, 117, "food_on_bowl_117_.png", 340, 264},
                 {90, 117, "food_on_bowl_117.png", 349, 220}};
    for (const auto& c : cases) {
        ready(c.level);
        press(c.id);
        ASSERT_EQ(layer->bowlFoodSprites.size(), 1u) << c.level;
        EXPECT_EQ(layer->bowlFoodSprites[0]->getSpriteFrameName(), c.frame) << c.level;
        const eng::Vec2 at = Utils::getInstance()->setAbsolutePos(c.x, c.y);
        EXPECT_FLOAT_EQ(layer->bowlFoodSprites[0]->getPositionX(), at.x) << c.level;
    }
}

TEST_F(LevelBowl, TheBowlStandsLowerInSomeChaptersAndHasNoShadowInTwo) {
    const struct {
        // Heights are fractions of the 1136 screen height: 0.2579 is about 293 and 0.2279 about
        // 259, so the lower bowl stands some 34 units down. Height and shadow vary separately, as
        // 301 stands high without one.
        int level;
        float y;
        bool shadow;
    } cases[] = {{1, 0.2579f, true},   {151, 0.2279f, true},  {181, 0.2279f, true},  {361, 0.2279f, true},
                 {391, 0.2279f, true}, {301, 0.2579f, false}, {451, 0.2579f, false}, {421, 0.2579f, true}};
    for (const auto& c : cases) {
        enter(c.level);
        ASSERT_NE(layer->bowl, nullptr);
        EXPECT_FLOAT_EQ(layer->bowl->getPositionY(), c.y * 1136) << c.level;
        EXPECT_EQ(layer->bowl->shadow != nullptr, c.shadow) << c.level;
        EXPECT_EQ(layer->bowl->bowlSprite->getSpriteFrameName(), "kw" + std::to_string(Bowl::chapter()) + ".png");
    }
}

TEST_F(LevelBowl, TapsWhileANewBowlSlidesInDoNothing) {
    ready(5);
    press(401);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"sound/dao_la_ji.mp3"}));
    EXPECT_EQ(layer->bowl, nullptr);
    // The old bowl is gone at once, but the new one is made only after the delay; one frame more
    // and it has begun to slide.
    h.step(kSlideFrames + 1);  // bowlDelay, then the next bowl is made and slides
    ASSERT_NE(layer->bowl, nullptr);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/xin_wan_luo_xia.mp3"), 1);
    h.clearSounds();
    // Five frames into a slide of 18: the bowl exists but has not landed, so both taps are dropped
    // without even a warning.
    h.step(5);
    press(101);
    press(301);
    EXPECT_EQ(stock(101), 10);
    EXPECT_TRUE(layer->bowlFoods.empty());
    EXPECT_EQ(layer->noodle, nullptr);
    EXPECT_TRUE(h.effectsPlayed().empty());
    h.step(kSlideFrames);
    press(101);
    EXPECT_EQ(stock(101), 9);
}

TEST_F(LevelBowl, TheBinWithoutALandedBowlWarns) {
    ready(5);
    press(401);
    h.clearSounds();
    // The first press has removed the bowl and the next is not there yet, so there is nothing to
    // throw away.
    press(401);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kWarning}));
}

TEST_F(LevelBowl, ThrowingAwayWhileCookingEndsTheBarAndLosesTheStock) {
    ready(5);
    press(100);
    press(101);
    press(301);
    // Well inside the 177 frames of cooking, so the bar is still on screen when the bin is
    // pressed.
    h.step(30);
    ASSERT_NE(layer->getChildByTag(InGameScene::TAG_COOK_BAR_CLIP), nullptr);
    press(401);
    EXPECT_EQ(layer->cookBarMask, nullptr);
    EXPECT_EQ(layer->noodle, nullptr);
    EXPECT_FALSE(layer->cooked);
    EXPECT_EQ(layer->bowlServable, 0);
    EXPECT_TRUE(layer->bowlFoodSprites.empty());
    EXPECT_EQ(layer->getChildByTag(InGameScene::TAG_COOK_BAR_TOP), nullptr);
    EXPECT_EQ(layer->getChildByTag(InGameScene::TAG_COOK_BAR_BOTTOM), nullptr);
    EXPECT_EQ(layer->getChildByTag(InGameScene::TAG_COOK_BAR_CLIP), nullptr);
    EXPECT_EQ(layer->bowlMark->getOpacity(), 0);
    h.step(1);
    EXPECT_FALSE(layer->isScheduled(&InGameScene::delayAction));
    // Time for the delay and the slide, one after the other, so that the next bowl has landed.
    h.step(kSlideFrames + kSlideFrames + 1);
    ASSERT_NE(layer->bowl, nullptr);
    EXPECT_EQ(layer->bowlMark->getOpacity(), 255);
    // One less than the 15 and 10 they began with: the bin does not give ingredients back.
    EXPECT_EQ(stock(100), 14);
    EXPECT_EQ(stock(101), 9);
    // The new bowl must not inherit a finished dish from the cooking that was cut short.
    EXPECT_FALSE(layer->cooked);
}

TEST_F(LevelBowl, CookingLastsTheBarWidthOverTheCookSpeedInFrames) {
    ready(5);
    press(100);
    press(101);
    press(301);
    h.step(kCookFrames - 1);
    EXPECT_FALSE(layer->cooked);
    EXPECT_EQ(layer->bowlFoodSprites.size(), 3u);
    h.step(1);
    EXPECT_TRUE(layer->cooked);
    EXPECT_EQ(layer->cookBarMask, nullptr);
    EXPECT_TRUE(layer->bowlFoodSprites.empty());
    EXPECT_EQ(layer->noodle->dishSprite->getOpacity(), 255);
    ASSERT_NE(layer->steam, nullptr);
    EXPECT_EQ(layer->steam->getLocalZOrder(), 21);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/audio_task_complete.mp3"), 1);
    EXPECT_EQ(layer->getChildByTag(InGameScene::TAG_COOK_BAR_CLIP), nullptr);
    EXPECT_EQ(layer->bowlServable, 1);
}

TEST_F(LevelBowl, ADishIsServableEvenWhenAPartOfItsBarWentMissing) {
    ready(5);
    press(100);
    press(101);
    press(301);
    // One piece of the bar is taken away in mid-cooking; the end must still mark the dish as
    // cooked and remove what remains.
    layer->removeChildByTag(InGameScene::TAG_COOK_BAR_BOTTOM);
    h.step(kCookFrames);
    EXPECT_TRUE(layer->cooked);
    EXPECT_EQ(layer->cookBarMask, nullptr);
    EXPECT_EQ(layer->getChildByTag(InGameScene::TAG_COOK_BAR_CLIP), nullptr);
}

TEST_F(LevelBowl, ADishLeftAloneRemindsOnceAfterEightPointSixSeconds) {
    ready(5);
    press(100);
    press(101);
    press(301);
    h.step(kCookFrames);
    ASSERT_TRUE(layer->cooked);
    h.clearSounds();
    // 8.6 s are 516 frames, counted from the frame the dish is cooked. The last frame is stepped
    // alone to pin the moment, and 20 s more show that it does not repeat.
    h.step(516 - 1);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/mian_deng_dai_ti_shi.mp3"), 0);
    h.step(1);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/mian_deng_dai_ti_shi.mp3"), 1);
    h.step(20 * 60);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/mian_deng_dai_ti_shi.mp3"), 1);
}

TEST_F(LevelBowl, AThrownAwayDishNeverReminds) {
    ready(5);
    press(100);
    press(101);
    press(301);
    // The dish is thrown away one second after cooking, with the reminder 456 frames off; the 900
    // frames below run well past that.
    h.step(kCookFrames + 60);
    press(401);
    h.clearSounds();
    h.step(15 * 60);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/mian_deng_dai_ti_shi.mp3"), 0);
}

TEST_F(LevelBowl, AButtonWithoutStockWarnsAndARestockingOneIsSilent) {
    ready(5);
    FoodButton* button = InGameScene::findFoodButton(102);
    button->setFontNum(0);
    button->updateFontNum();
    press(102);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kWarning}));
    EXPECT_TRUE(layer->bowlFoods.empty());
    h.clearSounds();
    button->setFontNum(5);
    // Restocking is under way from here, so the button has 5 in stock and still gives none.
    button->createClip();
    press(102);
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_EQ(button->getFontNum(), 5);
}

}  // namespace
