// The counter: buttons, stocks, locks, soups, restock bars and function buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/MenuItemSprite.h"
#include "foundation/CounterTables.h"
#include "foundation/GameTags.h"
#include "foundation/Utils.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;
using level_test::name;

namespace {

// The design point of a counter slot, written out again apart from the game's table.
eng::Vec2 slotPoint(int slot) {
    // Slots count from 1, so entry 0 is a filler and the 17 pairs serve slots 1 to 16. The index
    // is used as it comes, so callers must pass a slot within the table.
    const float points[17][2] = {{0, 0},     {116, 541}, {61, 454},  {155, 453}, {58, 376},  {153, 376},
                                 {58, 299},  {151, 298}, {248, 515}, {338, 515}, {426, 515}, {249, 470},
                                 {338, 469}, {427, 470}, {248, 390}, {338, 392}, {426, 393}};
    return Utils::getInstance()->setAbsolutePos(points[slot][0], points[slot][1]);
}

// Goes from the button's item to its normal image and reads the frame name there. Either cast may
// give null, and the result is then an empty string, so a wrong kind of item shows up as a failed
// comparison and not as a crash. The button itself must not be null.
std::string pictureOf(const FoodButton* button) {
    const auto* item = dynamic_cast<const eng::MenuItemSprite*>(button->item);
    const auto* sprite = item ? dynamic_cast<const eng::Sprite*>(item->getNormalImage()) : nullptr;
    return sprite ? sprite->getSpriteFrameName() : "";
}

class LevelCounter : public LevelTest {
protected:
    // A lock drawn twice on one point is listed twice, which the test of levels sixteen to thirty
    // counts on. The order is the one findByFrame gives.
    std::vector<eng::Vec2> lockPoints() const {
        std::vector<eng::Vec2> points;
        for (const auto& found : h.findByFrame("gameLock.png", layer)) points.push_back(found.node->getPosition());
        return points;
    }
    // For the first two cases k is one less than the slot covered: k = 8 gives x = 320 + 0.0158 x
    // 1136 = 337.95, the column of slot 9 (338 in the table above), and k = 9 gives 425.99, that
    // of slot 10 (426). A k without a case returns a default vector, so a new lock needs its own
    // case here.
    static eng::Vec2 lockPoint(int k) {
        const float cx = 320.f;
        switch (k) {
            case 8: return eng::Vec2(cx + 0.0158f * 1136, 0.4903f * 1136);
            case 9: return eng::Vec2(cx + 0.0933f * 1136, 0.4903f * 1136);
            case 16: return eng::Vec2(cx + 0.2f * 1136, 0.4815f * 1136);
            default: return eng::Vec2();
        }
    }
    // The tolerance of a thousandth absorbs float rounding, since the expected point and the
    // game's point may be reached by different sums.
    static bool samePoint(eng::Vec2 a, eng::Vec2 b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
    }
};

TEST_F(LevelCounter, LevelOneHasItsSixIngredientsOneDrinkTheYellowSoupAndThreeLocks) {
    enter(1);
    struct Button {
        int id, slot, stock;
    };
    // Rows stand in the order of mFoodBtnList, because the loop below compares by index. Slots do
    // not follow the ids: 102 goes to slot 5 but 103 to slot 14.
    const Button expected[] = {{100, 1, 15},  {101, 3, 10},  {102, 5, 10}, {103, 14, 10},
                               {104, 15, 10}, {105, 12, 10}, {2011, 8, 10}};
    // An ASSERT, because the loop reads seven entries without looking at the size again.
    ASSERT_EQ(InGameScene::mFoodBtnList.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        FoodButton* button = InGameScene::mFoodBtnList[i];
        const Button& e = expected[i];
        EXPECT_EQ(button->getTag(), e.id);
        EXPECT_EQ(button->getFontNum(), e.stock) << e.id;
        EXPECT_EQ(button->countLabel->getString(), std::to_string(e.stock)) << e.id;
        EXPECT_EQ(button->getParent(), layer);
        EXPECT_EQ(button->getLocalZOrder(), 4);
        EXPECT_EQ(button->menu->getTag(), e.id);
        EXPECT_EQ(button->item->getTag(), e.id);
        const eng::Vec2 at = slotPoint(e.slot);
        // A machine's id is 2000 plus ten times the machine number plus its variety, so 2011 is
        // machine 1 in variety 1 and shows upgrade_1_1.png. The ingredient ids in the table lie
        // far below 2010.
        if (e.id > 2010) {
            // A machine stands on its counter point.
            EXPECT_FLOAT_EQ(button->menu->getPositionY(), at.y + 16.f);
            EXPECT_FLOAT_EQ(button->menu->getPositionX(), at.x);
            EXPECT_EQ(pictureOf(button), "upgrade_1_1.png");
        } else {
            EXPECT_TRUE(samePoint(button->menu->getPosition(), at)) << e.id;
            EXPECT_EQ(pictureOf(button), name("food_btn_%d.png", e.id));
            // Bottom-right corner at the picture's right edge, a tenth of its height below it.
            EXPECT_FLOAT_EQ(button->countLabel->getPositionX(), at.x + 16.f);
            // 32 / 5 x 3 is 19.2: half of a 32-point picture, 16, reaches its lower edge, and a
            // tenth of it, 3.2, goes beyond.
            EXPECT_FLOAT_EQ(button->countLabel->getPositionY(), at.y - 32.f / 5.f * 3.f);
        }
    }
    // Each button shows its picture twice: normal and pressed.
    EXPECT_EQ(h.findByFrame("soup_yellow_01.png", layer).size(), 2u);
    EXPECT_TRUE(h.findByFrame("soup_red_01.png", layer).empty());
    const auto locks = lockPoints();
    ASSERT_EQ(locks.size(), 3u);
    EXPECT_TRUE(samePoint(locks[0], lockPoint(8)));
    EXPECT_TRUE(samePoint(locks[1], lockPoint(9)));
    EXPECT_TRUE(samePoint(locks[2], lockPoint(16)));

    // The counter menus in the order made.
    std::vector<int> tags;
    for (eng::Menu* menu : layer->counterMenus) tags.push_back(menu->getTag());
    // Comparing whole vectors checks the order as well as the contents, so a menu built earlier or
    // later than before fails here even when none is lost.
    EXPECT_EQ(tags, (std::vector<int>{100, 101, 102, 103, 104, 105, 2011, 301, 401, 402, 501}));
}

TEST_F(LevelCounter, BlocksWithOtherBasesOrNone) {
    // Each pair holds the first and last level of a run of thirty, which is two blocks of fifteen:
    // 31 opens one block and 60 closes the next. Both ends must give the same first button, so a
    // block boundary that is off by one level is noticed.
    const struct {
        int level, slotOneId, stock;
    } cases[] = {{31, 99, 15}, {60, 99, 15}, {301, 98, 10}, {330, 98, 10}, {391, 169, 10}, {420, 169, 10}};
    for (const auto& c : cases) {
        enter(c.level);
        FoodButton* first = InGameScene::mFoodBtnList.front();
        EXPECT_EQ(first->getTag(), c.slotOneId) << c.level;
        EXPECT_EQ(first->getFontNum(), c.stock) << c.level;
        EXPECT_TRUE(samePoint(first->menu->getPosition(), slotPoint(1))) << c.level;
    }
}

TEST_F(LevelCounter, TheRedSoupComesFromLevelSixtyOne) {
    enter(60);
    EXPECT_TRUE(h.findByFrame("soup_red_01.png", layer).empty());
    EXPECT_EQ(layer->getChildByTag(InGameScene::TAG_STEAM_RED), nullptr);
    enter(61);
    EXPECT_EQ(h.findByFrame("soup_red_01.png", layer).size(), 2u);
    EXPECT_NE(layer->getChildByTag(InGameScene::TAG_STEAM_RED), nullptr);
    // The red soup is drawn on the layer, yet no entry of counterMenus carries its tag. Code that
    // walks that list looking for the tag will not find it.
    for (eng::Menu* menu : layer->counterMenus) EXPECT_NE(menu->getTag(), TAG_SOUP_RED);
}

TEST_F(LevelCounter, LevelsSixteenToThirtyLockTheThirdMachineTwiceWhileNotReachedFurther) {
    // Two locks lie on the same point here, and two separate conditions remove one of them: owning
    // the third machine, or a saved level of 31. Counting the locks at that point tells the cases
    // apart, where a plain check for a lock could not.
    enter(20);
    int overSlotTen = 0;
    for (eng::Vec2 p : lockPoints()) overSlotTen += samePoint(p, lockPoint(9)) ? 1 : 0;
    EXPECT_EQ(overSlotTen, 2);

    Kitchen k;
    k.machine3 = 1;
    enter(20, k);
    overSlotTen = 0;
    for (eng::Vec2 p : lockPoints()) overSlotTen += samePoint(p, lockPoint(9)) ? 1 : 0;
    EXPECT_EQ(overSlotTen, 1);

    // The saved level now lies past thirty while the kitchen is left at its default, so the
    // remaining lock is the one that stands for the machine not being owned.
    ConfigXml::setProp("Game1", "game1", "31", false);
    enter(20);
    overSlotTen = 0;
    for (eng::Vec2 p : lockPoints()) overSlotTen += samePoint(p, lockPoint(9)) ? 1 : 0;
    EXPECT_EQ(overSlotTen, 1);
}

TEST_F(LevelCounter, OwnedMachinesStandInTheirSlotsWithTheirVariety) {
    Kitchen k;
    k.machine1 = 4;
    k.machine2 = 3;
    k.machine3 = 7;
    k.snacks = 1;
    enter(40, k);
    EXPECT_TRUE(lockPoints().empty());
    // These ids follow from the kitchen above: machine 1 at level 4 gives 2014, machine 2 at level
    // 3 gives 2023, machine 3 at level 7 gives 2037.
    for (int id : {2014, 2023, 2037}) {
        FoodButton* button = InGameScene::findFoodButton(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(pictureOf(button), name("upgrade_%d_", (id - 2000) / 10) + std::to_string(id % 10) + ".png");
        // Machines 1 to 3 stand in slots 8 to 10, hence the 7: for 2023, (2023 - 2000) / 10 is 2
        // and the slot is 9.
        EXPECT_FLOAT_EQ(button->menu->getPositionX(), slotPoint((id - 2000) / 10 + 7).x);
    }
}

// Every counter button of every block can be built, and names exactly its own pictures.
TEST(LevelCounterBlocks, EveryBlockBuildsItsButtonsFromTheirPictures) {
    // A new harness for every block keeps the frames recorded for one block out of the next. The
    // level is the first of its block: b = 2 gives 2 x 15 + 1 = 31.
    for (int b = 0; b < COUNTER_BLOCK_COUNT; ++b) {
        testing_support::Harness h;
        h.bootPlain();
        level_test::registerSizes(h);
        level_test::loadSave(Kitchen());
        GameData::getInstance()->gameScore(b * 15 + 1);
        eng::Scene* scene = InGameScene::createScene();
        ASSERT_NE(scene, nullptr);
        eng::Stage::instance().replaceScene(scene);
        h.step(1);
        // The first drink machine belongs to the expected pictures of every block, as it stands on
        // the counter with the default kitchen. It is also the one extra button in n + 1 below.
        std::set<std::string> expected{"upgrade_1_1.png"};
        // Column 0 of a table row holds the number of ingredients, and the ids follow from column
        // 1.
        const int n = counterButtonTable[b][0];
        ASSERT_EQ(InGameScene::mFoodBtnList.size(), static_cast<std::size_t>(n + 1)) << b;
        for (int j = 0; j < n; ++j) {
            const int id = counterButtonTable[b][j + 1];
            expected.insert(name("food_btn_%d.png", id));
            EXPECT_NE(InGameScene::findFoodButton(id), nullptr) << b << " " << id;
        }
        // Frames that were asked for but never registered are recorded by the harness, so the
        // missing list serves as a list of the names the buttons used. The set folds the normal
        // and pressed requests into one. Equality then catches a wrong name as well as an absent
        // one.
        std::set<std::string> named;
        for (const std::string& frame : h.missingFrames())
            if (frame.rfind("food_btn_", 0) == 0 || frame.rfind("upgrade_", 0) == 0) named.insert(frame);
        EXPECT_EQ(named, expected) << "block " << b;
    }
}

TEST_F(LevelCounter, ARestockLastsTheMaskWidthOverTheRestockSpeed) {
    const struct {
        int phone;
        int ticks;  // 92 / (1136 x speed), rounded up
    } cases[] = {{1, 90}, {2, 45}, {3, 23}};
    // For phone level 1 the bar moves 1136 x 0.0009 = 1.0224 a tick, and 92 / 1.0224 = 89.98 gives
    // 90 ticks. Level 3 moves four times as fast, 4.0896 a tick, and 22.5 becomes 23.
    for (const auto& c : cases) {
        Kitchen k;
        k.phone = c.phone;
        playing(5, k);
        FoodButton* button = InGameScene::findFoodButton(102);
        ASSERT_NE(button, nullptr);
        // createClip is called directly and not through a phone order, so the outstanding order is
        // set by hand. The end of the bar must bring it back to 0.
        GameData::getInstance()->phoneOrders = 1;
        button->createClip();
        ASSERT_NE(button->restockMask, nullptr);
        EXPECT_FLOAT_EQ(button->restockMask->getContentSize().width, level_test::kRestockMaskWidth);
        EXPECT_FLOAT_EQ(GameData::getInstance()->restockSpeed, 1136 * 0.0009f * (c.phone == 3 ? 4 : c.phone));
        EXPECT_FALSE(button->ready);
        EXPECT_NE(button->getChildByTag(FoodButton::TAG_BAR_CLIP), nullptr);
        // One tick is six frames. For 90 ticks, 539 frames leave the bar running with the stock
        // untouched, and frame 540 adds ten at once and removes the bar's parts.
        h.step(c.ticks * 6 - 1);
        EXPECT_FALSE(button->ready) << c.phone;
        EXPECT_EQ(button->getFontNum(), 10);
        h.step(1);
        EXPECT_TRUE(button->ready) << c.phone;
        EXPECT_EQ(button->getFontNum(), 20);
        EXPECT_EQ(button->countLabel->getString(), "20");
        EXPECT_EQ(GameData::getInstance()->phoneOrders, 0);
        EXPECT_EQ(button->getChildByTag(FoodButton::TAG_BAR_CLIP), nullptr);
        EXPECT_EQ(button->getChildByTag(FoodButton::TAG_BAR_TOP), nullptr);
        EXPECT_EQ(button->getChildByTag(FoodButton::TAG_BAR_BOTTOM), nullptr);
        // A second bar adds again: no upper limit on a stock.
        button->createClip();
        h.step(c.ticks * 6);
        EXPECT_EQ(button->getFontNum(), 30);
    }
}

TEST_F(LevelCounter, AnEmptyButtonIsDimmedAndComesBackWithStock) {
    playing(5);
    FoodButton* button = InGameScene::findFoodButton(101);
    button->setFontNum(0);
    // After the stock is set, updateFontNum must bring the picture and the label in line with it:
    // opacity 100 at zero, 255 again with stock.
    button->updateFontNum();
    EXPECT_EQ(button->item->getOpacity(), 100);
    EXPECT_EQ(button->countLabel->getString(), "0");
    button->setFontNum(10);
    button->updateFontNum();
    EXPECT_EQ(button->item->getOpacity(), 255);
}

TEST_F(LevelCounter, ThePhoneOrdersOnlyWhileACapacityIsLeft) {
    playing(5);
    eng::Menu* phone = nullptr;
    for (eng::Menu* menu : layer->counterMenus)
        if (menu->getTag() == TAG_PHONE) phone = menu;
    ASSERT_NE(phone, nullptr);
    h.clearSounds();
    // One outstanding order uses up the capacity of this kitchen, so the tap must be ignored
    // without a sound. Back at 0, the same tap is answered.
    GameData::getInstance()->phoneOrders = 1;
    h.tap(phone->getChildren()[0]);
    EXPECT_TRUE(h.effectsPlayed().empty());
    GameData::getInstance()->phoneOrders = 0;
    h.tap(phone->getChildren()[0]);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"sound/phone_began.mp3"}));
}

TEST_F(LevelCounter, PotLevelThreeMovesTheSoupsAndTheBin) {
    Kitchen k;
    k.pot = 3;
    // Level 61 is the first with a red soup, so a lower level would leave nothing to measure for
    // it.
    enter(61, k);
    const auto yellows = h.findByFrame("soup_yellow_03.png", layer);
    const auto reds = h.findByFrame("soup_red_03.png", layer);
    const auto bins = h.findByFrame("ash_bin.png", layer);
    ASSERT_TRUE(!yellows.empty() && !reds.empty() && !bins.empty());
    eng::Node* yellow = yellows[0].node;
    eng::Node* red = reds[0].node;
    eng::Node* bin = bins[0].node;
    const float cx = 320.f;
    // The menu holds the position, and it is two parents above the picture: picture, item, menu.
    // The normal and pressed pictures share that menu, so the first one found will do. For the
    // yellow soup x is 320 + 0.2065 x 1136 = 554.58.
    EXPECT_TRUE(
        samePoint(yellow->getParent()->getParent()->getPosition(), eng::Vec2(cx + 0.2065f * 1136, 0.3295f * 1136)));
    EXPECT_TRUE(samePoint(red->getParent()->getParent()->getPosition(), eng::Vec2(cx + 0.2089f * 1136, 0.24f * 1136)));
    EXPECT_FLOAT_EQ(bin->getParent()->getParent()->getPositionX(), cx - 0.1489f * 1136);
}

}  // namespace
