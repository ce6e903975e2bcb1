/*
 * Checks the horizontal strip of a level's dishes, its new-dish badges and the recipe panel that a
 * tap opens below it. The list takes its level from the GameData singleton, so show() sets the
 * current and reached levels before creating it. A tap travels through the harness to the table,
 * and the list then opens, replaces or closes a single panel, recorded in recipePanel and
 * shownDish. Those two fields must change together: null and 0 mean that nothing is open. Badge
 * counts are compared with noodleUnlockTable, and expected dishes are read from levelNoodleTable
 * instead of being asked of the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "shop/NoodleTableView.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "ui/NoodleIntroduceLayer.h"
#include "RecipeScreenFixture.h"

using recipe_test::RecipeScreen;
using testing_support::Harness;

namespace {

constexpr float kTol = 1e-3f;
// The one effect these tests expect; recipeSounds() fails on any other.
const std::string kRecipeSound = "sound/cai_pu.mp3";

// The first level whose customers may order exactly n dishes.
int levelWithDishes(int n) {
    // Levels count from 1. Searching by dish count lets a test ask for a strip that fits in view
    // or one that must scroll, without naming a level.
    for (int level = 1; level <= kLevelCount; ++level)
        if (recipe_test::dishCountOf(level) == n) return level;
    // 0 is not a level, and using it in dishesOf would read before the start of the table, so the
    // level has to be checked before it is used there.
    return 0;
}

std::vector<int> dishesOf(int level) {
    std::vector<int> ids;
    // Level 1 is row 0. Entries below 1 are unused slots and are skipped; an entry of 3 becomes
    // dish 1003. The order of the row is kept, since the list must show the same order.
    for (int v : levelNoodleTable[level - 1])
        if (v >= 1) ids.push_back(1000 + v);
    return ids;
}

// Adds to the recipe screen the steps shared by these tests: showing a list, tapping a cell, and
// collecting the open panels, badges and sounds.
class NoodleList : public RecipeScreen {
protected:
    using RecipeScreen::RecipeScreen;

    // The pre-level panel's way: the data of the chosen level, then the list on screen.
    NoodleTableView* show(int level, int reached) {
        // The level data must be in place before create(), because create() takes no arguments and
        // the list reads the chosen level from here.
        GameData* data = GameData::getInstance();
        data->curLevel = level;
        data->reachedLevel = reached;
        NoodleTableView* list = NoodleTableView::create();
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        h.scene()->addChild(list, 6, 50);
        h.step(1);
        return list;
    }
    // Taps the middle of the shown cell through the real dispatcher.
    Harness::TouchReport tapCell(NoodleTableView* list, int idx) {
        // The table returns null for a cell outside the view, so a test must scroll a dish into
        // view before tapping it.
        eng::TableViewCell* cell = list->tableView->cellAtIndex(idx);
        EXPECT_NE(cell, nullptr) << "cell " << idx << " is not shown";
        if (!cell) return {};
        const eng::Size size = recipe_test::kCellFrame;
        // The tap needs scene coordinates, so the cell's middle is converted; this keeps the point
        // right after the strip has scrolled.
        Harness::TouchReport r = h.tapAt(cell->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        h.step(1);
        return r;
    }
    // Searches through the harness instead of reading list->recipePanel, so a panel that was
    // replaced but never removed would be counted too.
    std::vector<NoodleIntroduceLayer*> openPanels() const {
        std::vector<NoodleIntroduceLayer*> panels;
        // The cast below relies on the kind name: only nodes reported as NoodleIntroduceLayer are
        // converted.
        for (const auto& f : h.findByKind("NoodleIntroduceLayer"))
            panels.push_back(static_cast<NoodleIntroduceLayer*>(f.node));
        return panels;
    }
    // Covers only the cells in view. A missing badge is reported as "none", so it cannot pass for
    // the blank frame new0.png.
    static std::vector<std::string> badgesOf(NoodleTableView* list) {
        std::vector<std::string> frames;
        for (eng::TableViewCell* cell : list->tableView->getVisibleCells()) {
            auto* badge = dynamic_cast<eng::Sprite*>(cell->getChildByTag(NoodleTableView::TAG_NEW_BADGE));
            frames.push_back(badge ? badge->getSpriteFrameName() : "none");
        }
        return frames;
    }
    std::vector<std::string> recipeSounds() const {
        std::vector<std::string> played = h.effectsPlayed();
        // An empty list passes this check, so a caller that expects a sound has to compare the
        // returned list or its size.
        EXPECT_TRUE(std::all_of(played.begin(), played.end(), [](const std::string& s) { return s == kRecipeSound; }));
        return played;
    }
};

// ---------------------------------------------------------------- the list and its table

TEST_F(NoodleList, HoldsTheChosenLevelsDishesInPoolOrder) {
    for (int level : {1, 2, 31, levelWithDishes(7), kLevelCount}) {
        // Stops if no level has seven dishes, before the 0 could reach show() or dishesOf().
        ASSERT_GE(level, 1);
        NoodleTableView* list = show(level, level);
        ASSERT_NE(list, nullptr);
        const std::vector<int> expected = dishesOf(level);
        EXPECT_EQ(list->dishIds, expected) << level;
        // Making the list also fills the shared noodleList for the level, not just the list's own
        // copy.
        EXPECT_EQ(GameData::getInstance()->noodleList, expected) << "the order pools of the level are built";
        ASSERT_EQ(list->pictureNames.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(list->pictureNames[i], recipe_test::dishFrame(expected[i])) << level << " #" << i;
        // Asks the list directly, in its role as the table's data source, for the count the table
        // works with.
        EXPECT_EQ(list->numberOfCellsInTableView(list->tableView), static_cast<int>(expected.size()));
        EXPECT_EQ(list->recipePanel, nullptr);
        EXPECT_EQ(list->shownDish, 0);
        list->removeFromParent();
    }
}

// The second list is made while the first is still alive and changes the shared level data, so the
// first must hold its own copy of the ids rather than read them again from GameData.
TEST_F(NoodleList, ACreatedListStartsFromEmptyLists) {
    NoodleTableView* first = show(kLevelCount, kLevelCount);
    ASSERT_NE(first, nullptr);
    NoodleTableView* second = show(1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->dishIds, dishesOf(1));
    EXPECT_EQ(first->dishIds, dishesOf(kLevelCount)) << "each list keeps the level it was made for";
}

// A screen size and the visible width it should give, which is 1136 x width / height for the sizes
// used here.
struct TablePlacement {
    eng::Size screen;
    float visibleWidth;
};

class NoodleListPlacement : public NoodleList, public ::testing::WithParamInterface<TablePlacement> {
protected:
    // The constructors that NoodleList takes over from its base let the screen size be passed
    // down, so show() can be used on each screen.
    NoodleListPlacement() : NoodleList(GetParam().screen) {}
};

TEST_P(NoodleListPlacement, TheTableIsFourCellsWideUnderThePanelCentre) {
    // Seven dishes are more than the four that fit, so the view size and the number of visible
    // cells are tested with a strip that overflows.
    NoodleTableView* list = show(levelWithDishes(7), 1);
    ASSERT_NE(list, nullptr);
    eng::TableView* table = list->tableView;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), list);
    EXPECT_EQ(table->getLocalZOrder(), 1);
    EXPECT_EQ(table->getDirection(), eng::ScrollView::Direction::Horizontal);
    EXPECT_EQ(table->getVerticalFillOrder(), eng::TableView::VerticalFillOrder::TopDown);
    // The list is both the table's data source and its delegate, so it supplies the cells and also
    // hears about the taps.
    EXPECT_EQ(table->getDataSource(), list);
    EXPECT_EQ(table->getDelegate(), list);
    const eng::Size cell = recipe_test::kCellFrame;
    EXPECT_EQ(table->getViewSize(), eng::Size(4 * cell.width, cell.height));
    EXPECT_EQ(list->cellSizeForTable(table), cell);
    // The offset from the centre is a fixed 218 or so (0.1919 x 1136), so only the centre moves
    // with the screen: x is about 102 at a width of 640 and about 208 at 852.
    EXPECT_NEAR(table->getPositionX(), GetParam().visibleWidth / 2.f - 0.1919f * 1136.f, 0.01f);
    EXPECT_NEAR(table->getPositionY(), 0.2949f * 1136.f, 0.01f);
    ASSERT_EQ(table->getVisibleCells().size(), 4u) << "seven dishes, four in view";
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(table->cellAtIndex(i), nullptr) << i;
        // Cell positions are multiples of the cell width with no gap, which is also why the tests
        // scroll by whole cell widths.
        EXPECT_EQ(table->cellAtIndex(i)->getPosition(), eng::Vec2(i * cell.width, 0)) << "left to right";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NoodleListPlacement,
                         ::testing::Values(TablePlacement{eng::Size(640, 1136), 640.f},
                                           TablePlacement{eng::Size(720, 1136), 720.f},
                                           TablePlacement{eng::Size(768, 1024), 852.f}),
                         [](const auto& info) {
                             // Builds a distinct gtest name for each screen from its width and
                             // height.
                             return testing_support::caseName("Screen",
                                                              static_cast<long long>(info.param.screen.width)) +
                                    testing_support::caseName("By", static_cast<long long>(info.param.screen.height));
                         });

TEST_F(NoodleList, ACellShowsTheDishItsBadgeAndAHiddenId) {
    const int level = levelWithDishes(3);
    ASSERT_GE(level, 1);
    // The reached level is one above the shown level, so this is a replay and each badge should be
    // the blank one.
    NoodleTableView* list = show(level, level + 1);
    ASSERT_NE(list, nullptr);
    const eng::Size size = recipe_test::kCellFrame;
    // Three dishes are fewer than the four that fit, so each cell can be read without scrolling.
    ASSERT_EQ(list->tableView->getVisibleCells().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        eng::TableViewCell* cell = list->tableView->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        // The picture, the badge and the id label. The tree is printed on failure to show which
        // part is extra or absent.
        ASSERT_EQ(cell->getChildrenCount(), 3u) << h.dumpTree(cell);

        auto* dish = dynamic_cast<eng::Sprite*>(cell->getChildByTag(NoodleTableView::TAG_DISH_PICTURE));
        ASSERT_NE(dish, nullptr);
        EXPECT_EQ(dish->getSpriteFrameName(), list->pictureNames[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(dish->getScale(), 0.5f);
        // Anchored at the bottom centre, so the y below is the picture's lower edge, 5% of the
        // cell height above the cell's bottom.
        EXPECT_EQ(dish->getAnchorPoint(), eng::Vec2(0.5f, 0.f));
        EXPECT_NEAR(dish->getPositionX(), size.width / 2, kTol);
        EXPECT_NEAR(dish->getPositionY(), size.height * 0.05f, kTol);
        EXPECT_EQ(dish->getLocalZOrder(), 1);

        auto* badge = dynamic_cast<eng::Sprite*>(cell->getChildByTag(NoodleTableView::TAG_NEW_BADGE));
        ASSERT_NE(badge, nullptr);
        // A cell without a new dish still carries a badge sprite with a blank frame, so marking it
        // new means changing the frame, not adding a node.
        EXPECT_EQ(badge->getSpriteFrameName(), "new0.png");
        EXPECT_NEAR(badge->getPositionX(), size.width * 0.31f, kTol);
        EXPECT_NEAR(badge->getPositionY(), size.height * 0.82f, kTol);
        EXPECT_EQ(badge->getLocalZOrder(), 2);

        auto* id = dynamic_cast<eng::Label*>(cell->getChildByTag(NoodleTableView::TAG_DISH_ID));
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(id->getString(), std::to_string(list->dishIds[static_cast<std::size_t>(i)]));
        EXPECT_EQ(id->getFontFile(), fontSecond);
        EXPECT_FLOAT_EQ(id->getFontSize(), 1.f);
        // The label has zero opacity and font size 1, and lies at order 0 beneath the picture, so
        // the id can be read from the cell without being seen.
        EXPECT_EQ(id->getOpacity(), 0) << "it only carries the id";
        EXPECT_EQ(id->getLocalZOrder(), 0);
    }
}

// ---------------------------------------------------------------- the new-dish badge

struct BadgeCase {
    int level;
    // Badges appear only when this equals level; a higher value means the level is being replayed.
    int reached;
    // How many cells from the left carry new.png; those after them must show new0.png.
    int newCells;
    const char* why;
};

TEST_F(NoodleList, NewDishesAreBadgedOnlyOnTheHighestUnlockedLevel) {
    const BadgeCase cases[] = {
        {31, 31, 2, "two dishes unlock at 31"},           {46, 46, 2, "two dishes unlock at 46"},
        {91, 91, 2, "two dishes unlock at 91"},           {18, 18, 1, "one dish unlocks at 18"},
        {1, 1, 1, "the first level introduces its dish"}, {33, 33, 1, "one dish unlocks at 33"},
        {31, 32, 0, "a replayed level shows no badge"},   {18, 40, 0, "a replayed level shows no badge"},
        {19, 19, 0, "level 19 introduces nothing"},       {4, 4, 0, "level 4 introduces nothing"},
    };
    for (const BadgeCase& c : cases) {
        NoodleTableView* list = show(c.level, c.reached);
        ASSERT_NE(list, nullptr);
        const std::vector<std::string> badges = badgesOf(list);
        // Asking for at least one cell even when no badge is expected keeps the loop below from
        // passing because it had nothing to check.
        ASSERT_GE(badges.size(), static_cast<std::size_t>(std::max(c.newCells, 1))) << c.level << ": too few cells";
        // Badges go by position: for level 31 with two new dishes, cells 0 and 1 are new and the
        // rest are blank.
        for (std::size_t i = 0; i < badges.size(); ++i)
            EXPECT_EQ(badges[i], static_cast<int>(i) < c.newCells ? "new.png" : "new0.png")
                << "level " << c.level << " reached " << c.reached << " cell " << i << ": " << c.why;
        list->removeFromParent();
    }
}

TEST_F(NoodleList, BadgesAreDrawnAgainWhenACellComesBackIntoView) {
    int level = 0;
    // Takes the first level that introduces a dish and has at least five; with four or fewer, cell
    // 0 could not be pushed out of view.
    for (int l : newNoodleLevels)
        if (recipe_test::dishCountOf(l) >= 5 && !level) level = l;
    ASSERT_GE(level, 1) << "a level of five dishes or more that introduces one";
    NoodleTableView* list = show(level, level);
    ASSERT_NE(list, nullptr);
    eng::TableViewCell* before = list->tableView->cellAtIndex(0);
    const int count = static_cast<int>(list->dishIds.size());
    // Scrolls to the far end. With five dishes the offset is minus one cell width, which hides
    // cell 0 and shows cell 4.
    list->tableView->setContentOffset(eng::Vec2(-(count - 4) * recipe_test::kCellFrame.width, 0));
    EXPECT_EQ(list->tableView->cellAtIndex(0), nullptr);
    ASSERT_NE(list->tableView->cellAtIndex(count - 1), nullptr);
    list->tableView->setContentOffset(eng::Vec2(0, 0));
    eng::TableViewCell* after = list->tableView->cellAtIndex(0);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "every cell is built anew";
    // A rebuilt cell has to get its badge again; if that happened only when the list was first
    // made, this one would be blank.
    EXPECT_EQ(static_cast<eng::Sprite*>(after->getChildByTag(NoodleTableView::TAG_NEW_BADGE))->getSpriteFrameName(),
              "new.png");
}

TEST_F(NoodleList, NewViewLeavesABadgeAloneBeyondTheCount) {
    NoodleTableView* list = show(18, 18);
    ASSERT_NE(list, nullptr);
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("new0.png");
    // Level 18 introduces one dish, so index 1 is past the count and index 0 is within it. The
    // order matters: the sprite must still hold the blank frame here to show that it was left
    // alone.
    list->newView(badge, 1);
    EXPECT_EQ(badge->getSpriteFrameName(), "new0.png");
    list->newView(badge, 0);
    EXPECT_EQ(badge->getSpriteFrameName(), "new.png");
    list->newView(nullptr, 0);  // nothing to draw on
}

// The pools read the save file: a fresh game folder for them.
class NewDishCount : public testing_support::GameTest {};

TEST_F(NewDishCount, MatchesTheDishesThatUnlockAtEachLevel) {
    // Runs from one below the first level to one above the last, so the count must also cope with
    // levels that do not exist.
    for (int level = 0; level <= kLevelCount + 1; ++level) {
        // The expected number is the count of dishes whose unlock level is this one, taken
        // straight from the table.
        const int unlocking =
            static_cast<int>(std::count(std::begin(noodleUnlockTable), std::end(noodleUnlockTable), level));
        EXPECT_EQ(NoodleTableView::newDishCount(level), unlocking) << "level " << level;
    }
}

// The badge is given by cell position, so it marks the right dishes only if a level's new dishes
// come first in its pool. This ties that order to the unlock table for each level that introduces
// a dish.
TEST_F(NewDishCount, TheBadgedCellsAreTheDishesTheLevelIntroduces) {
    GameData* data = GameData::getInstance();
    for (int level : newNoodleLevels) {
        // Fills noodleList for the level; without it the loop would check the dishes of the level
        // before.
        data->initDataList(level);
        const int count = NoodleTableView::newDishCount(level);
        // Keeps the indexing below within the pool.
        ASSERT_GE(static_cast<int>(data->noodleList.size()), count) << level;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(noodleUnlockTable[data->noodleList[static_cast<std::size_t>(i)] - 1001], level)
                << "level " << level << " cell " << i;
    }
}

// ---------------------------------------------------------------- tapping a dish

TEST_F(NoodleList, TappingADishOpensItsCompactRecipeUnderTheList) {
    NoodleTableView* list = show(levelWithDishes(4), 1);
    ASSERT_NE(list, nullptr);
    // Uses the second cell, so a panel that took the first dish whatever was tapped would be
    // caught.
    const int dish = list->dishIds[1];
    const Harness::TouchReport r = tapCell(list, 1);
    EXPECT_TRUE(r.accepted) << r.describe();
    EXPECT_EQ(recipeSounds(), std::vector<std::string>{kRecipeSound});

    const std::vector<NoodleIntroduceLayer*> panels = openPanels();
    ASSERT_EQ(panels.size(), 1u);
    NoodleIntroduceLayer* panel = panels[0];
    EXPECT_EQ(list->recipePanel, panel);
    EXPECT_EQ(list->shownDish, dish);
    // The panel is a child of the list, not of the tapped cell, so it does not scroll along and
    // leaves with the list.
    EXPECT_EQ(panel->getParent(), list);
    EXPECT_EQ(panel->getLocalZOrder(), 10);
    EXPECT_EQ(panel->recipeFoods, GameData::getInstance()->allFinishVec[static_cast<std::size_t>(dish - 1001)]);
    EXPECT_EQ(panel->pointerX, 0.f);
    EXPECT_TRUE(h.findByFrame("noodleIntroduceTick.png").empty()) << "the compact form";

    auto* box = dynamic_cast<eng::NineSliceSprite*>(h.only(h.findByFrame("noodleIntroduceBox.png"), "box"));
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->getPositionX(), centreX(), kTol);
    // The box stands on the screen's centre line at 22% of its height, wherever the tapped cell
    // is.
    EXPECT_NEAR(box->getPositionY(), 0.22f * top(), kTol);
    const float n = static_cast<float>(panel->recipeFoods.size());
    // The compact width again: with three ingredients, 70 - 1 + 124 = 193.
    EXPECT_NEAR(box->getPreferredSize().width, 280.f / 12.f * n - 1.f + 280.f / 7.f * 3.1f, 0.01f);
    EXPECT_EQ(h.findByFrame(recipe_test::dishFrame(dish), box).size(), 1u);
}

// A series of taps and the state it should end in. openCell is a cell index and not a dish id, so
// the rows do not depend on the level's dishes.
struct TapCase {
    std::vector<int> taps;  // cell indexes
    int openCell;           // -1: none open at the end
    const char* why;
};

// Tapping the open dish closes it, and tapping another replaces it. In {0, 2, 0} the last tap must
// open: shownDish has to have moved on to cell 2's dish, or that tap would look like a second one
// on cell 0 and close the panel.
TEST_F(NoodleList, EachTapTogglesOrReplacesThePanel) {
    const TapCase cases[] = {
        {{0}, 0, "one tap opens"},
        {{0, 0}, -1, "a second tap on the same dish closes"},
        {{0, 0, 0}, 0, "a third tap opens again"},
        {{0, 2}, 2, "another dish replaces the panel"},
        {{0, 2, 2}, -1, "closing the replacement leaves none"},
        {{0, 2, 0}, 0, "going back to the first dish opens it again"},
        {{3, 1, 2, 3}, 3, "only the latest dish is shown"},
    };
    for (const TapCase& c : cases) {
        NoodleTableView* list = show(levelWithDishes(4), 1);
        ASSERT_NE(list, nullptr);
        // Drops the sounds of the previous case, so the count below covers only this case's taps.
        h.clearSounds();
        for (int idx : c.taps) tapCell(list, idx);
        // The tap that closes a panel also plays the sound, so the number of sounds equals the
        // number of taps, not of panels opened.
        EXPECT_EQ(recipeSounds().size(), c.taps.size()) << c.why << ": every tap plays the sound";
        const std::vector<NoodleIntroduceLayer*> panels = openPanels();
        if (c.openCell < 0) {
            EXPECT_TRUE(panels.empty()) << c.why;
            EXPECT_EQ(list->recipePanel, nullptr) << c.why;
            EXPECT_EQ(list->shownDish, 0) << c.why;
        } else {
            const int dish = list->dishIds[static_cast<std::size_t>(c.openCell)];
            ASSERT_EQ(panels.size(), 1u) << c.why;
            EXPECT_EQ(list->recipePanel, panels[0]) << c.why;
            EXPECT_EQ(list->shownDish, dish) << c.why;
            // Looks for the picture inside the panel, because the strip shows the same dish frame
            // in its cell.
            EXPECT_EQ(h.findByFrame(recipe_test::dishFrame(dish), panels[0]).size(), 1u) << c.why;
        }
        // Removing the list takes its open panel with it, so the next case starts with none to
        // count.
        list->removeFromParent();
        h.step(1);
    }
}

TEST_F(NoodleList, ADishScrolledIntoViewOpensItsOwnRecipe) {
    NoodleTableView* list = show(levelWithDishes(7), 1);
    ASSERT_NE(list, nullptr);
    // Three cell widths to the left bring cells 3 to 6 into view, which makes the last dish
    // reachable.
    list->tableView->setContentOffset(eng::Vec2(-3 * recipe_test::kCellFrame.width, 0));
    h.step(1);
    tapCell(list, 6);
    // Shows that a tap is matched to the dish's index in the whole list and not to its place in
    // the view, where this is the fourth cell.
    EXPECT_EQ(list->shownDish, list->dishIds[6]);
    ASSERT_NE(list->recipePanel, nullptr);
    EXPECT_EQ(list->recipePanel->recipeFoods,
              GameData::getInstance()->allFinishVec[static_cast<std::size_t>(list->dishIds[6] - 1001)]);
}

TEST_F(NoodleList, DraggingTheStripOpensNothing) {
    NoodleTableView* list = show(levelWithDishes(7), 1);
    ASSERT_NE(list, nullptr);
    eng::TableViewCell* cell = list->tableView->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    const eng::Vec2 from = cell->convertToWorldSpace(eng::Vec2(55, 70));
    h.press(from);
    // The press starts on a dish and moves 80 units left in two steps, so the table has to tell a
    // drag from a tap.
    h.moveTo(from - eng::Vec2(40, 0));
    h.step(1);
    h.moveTo(from - eng::Vec2(80, 0));
    h.step(1);
    h.release(from - eng::Vec2(80, 0));
    // Gives the strip time to settle after the release before its offset is read.
    h.step(60);
    // Without real scrolling, the absence of a panel would say nothing about drags. Offsets are
    // negative when the strip has moved left.
    EXPECT_LT(list->tableView->getContentOffset().x, 0.f) << "the strip did scroll";
    EXPECT_TRUE(openPanels().empty());
    EXPECT_EQ(list->shownDish, 0);
    EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST_F(NoodleList, ScrollingLeavesAnOpenPanelAsItIs) {
    NoodleTableView* list = show(levelWithDishes(7), 1);
    ASSERT_NE(list, nullptr);
    tapCell(list, 0);
    NoodleIntroduceLayer* panel = list->recipePanel;
    ASSERT_NE(panel, nullptr);
    // Two cell widths push cell 0, whose recipe is open, out of view. Neither the panel nor
    // shownDish may depend on that cell still being there.
    list->tableView->setContentOffset(eng::Vec2(-2 * recipe_test::kCellFrame.width, 0));
    h.step(5);
    EXPECT_EQ(list->recipePanel, panel);
    EXPECT_EQ(panel->getParent(), list);
    EXPECT_EQ(list->shownDish, list->dishIds[0]);
}

TEST_F(NoodleList, TapsWorkSilentlyWhileEffectsAreOff) {
    // Opening and closing must not depend on the sound being played, so the same two taps are
    // repeated with effects off.
    SoundData::getInstance()->effectOn = false;
    NoodleTableView* list = show(levelWithDishes(4), 1);
    ASSERT_NE(list, nullptr);
    tapCell(list, 0);
    EXPECT_NE(list->recipePanel, nullptr);
    tapCell(list, 0);
    EXPECT_EQ(list->recipePanel, nullptr);
    EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST_F(NoodleList, ATapBesideTheStripReachesNoDish) {
    NoodleTableView* list = show(levelWithDishes(4), 1);
    ASSERT_NE(list, nullptr);
    const eng::Rect view = list->tableView->getWorldBoundingBox();
    // 20 units above the strip, then 20 to its right at mid-height, so both taps stay close to the
    // edges where a hit area that was too large would show.
    h.tapAt(eng::Vec2(view.midX(), view.maxY() + 20));
    h.tapAt(eng::Vec2(view.maxX() + 20, view.midY()));
    h.step(1);
    EXPECT_EQ(list->recipePanel, nullptr);
    EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST_F(NoodleList, ALevelWithoutDishesGivesAnEmptyStrip) {
    // A damaged pool must not crash the panel.
    NoodleTableView* list = show(1, 1);
    ASSERT_NE(list, nullptr);
    // The ids and the picture names are parallel lists read by the same index, so both are emptied
    // before the table asks for its cells again.
    list->dishIds.clear();
    list->pictureNames.clear();
    list->tableView->reloadData();
    h.step(1);
    EXPECT_TRUE(list->tableView->getVisibleCells().empty());
    // A stray index yields an empty cell, not null: the result is used directly here, as a table
    // would use it.
    EXPECT_EQ(list->tableCellAtIndex(list->tableView, 0)->getChildrenCount(), 0u) << "no dish for a stray index";
}

TEST_F(NoodleList, LeavingTheScreenWithAPanelOpenIsSafe) {
    NoodleTableView* list = show(levelWithDishes(4), 1);
    ASSERT_NE(list, nullptr);
    tapCell(list, 2);
    ASSERT_NE(list->recipePanel, nullptr);
    // Replaces the whole scene while a panel is open, so the list and its panel go together
    // without a closing tap.
    eng::Stage::instance().replaceScene(eng::Scene::create());
    // Lets some frames run after the switch, so that a leftover callback into the removed list
    // would have a chance to show itself.
    h.step(3);
    EXPECT_TRUE(h.findByKind("NoodleTableView").empty());
    EXPECT_TRUE(h.findByKind("NoodleIntroduceLayer").empty());
}

}  // namespace
