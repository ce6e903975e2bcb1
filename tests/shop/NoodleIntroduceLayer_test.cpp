/*
 * Checks the recipe panel, which draws a dish picture, an equals sign and the dish's ingredients
 * in one box, either in a compact form or in a screen-wide form with a pointer. Recipes come from
 * the shared GameData singleton, where index dish - 1001 holds a dish's ingredient ids; some tests
 * overwrite or clear that data, and must do so before the panel reads it. The layout tests build a
 * panel, add it to the scene and then read its child nodes. Expected sizes and positions are
 * computed from the frame sizes in recipe_test, and a parameterized suite repeats the width check
 * on several screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LevelTables.h"
#include "support/CaseNames.h"
#include "ui/NoodleIntroduceLayer.h"
#include "RecipeScreenFixture.h"

using recipe_test::RecipeScreen;
using testing_support::Harness;

namespace {

// Positions come from float products such as width * 0.33f, so they are compared within this
// margin. Some width checks below allow 0.01 instead.
constexpr float kTol = 1e-3f;

// The two sprite kinds are tried in turn because the name getter is reached through the concrete
// type. A null node or a node of another kind gives an empty string, since dynamic_cast of null is
// null.
std::string frameOf(const eng::Node* node) {
    if (const auto* s = dynamic_cast<const eng::Sprite*>(node)) return s->getSpriteFrameName();
    if (const auto* s = dynamic_cast<const eng::NineSliceSprite*>(node)) return s->getSpriteFrameName();
    return "";
}

// The first dish whose recipe holds the ingredient.
int dishWith(int ingredient) {
    const auto& recipes = GameData::getInstance()->allFinishVec;
    // Index 0 belongs to dish 1001, so a hit at index 12 returns 1013.
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (std::count(recipes[i].begin(), recipes[i].end(), ingredient)) return 1001 + static_cast<int>(i);
    // No dish has id 0, so callers can assert on it to detect an ingredient that no recipe uses.
    return 0;
}

// Holds the way a panel is opened and the two finders for its direct children. The scene and the
// input come from the harness h of the base fixture.
class RecipePanel : public RecipeScreen {
protected:
    // As play and the noodle list use it: create, build, then add.
    NoodleIntroduceLayer* open(int dish, eng::Vec2 position, float pointerX, bool compact) {
        NoodleIntroduceLayer* panel = NoodleIntroduceLayer::create();
        EXPECT_NE(panel, nullptr);
        // EXPECT_NE records a failure but carries on, and ASSERT_NE cannot be used in a function
        // that returns a value, so null is handed back here and the calling test stops on its own
        // ASSERT.
        if (!panel) return nullptr;
        panel->initSkin(dish, position, pointerX, compact);
        h.scene()->addChild(panel, 10);
        h.step(1);
        return panel;
    }
    // Finds the box by its type among the direct children and returns null if there is none. The
    // dish, equals sign and ingredients are children of the box, so they are not seen here.
    static eng::NineSliceSprite* boxOf(NoodleIntroduceLayer* panel) {
        for (eng::Node* child : panel->getChildren())
            if (auto* box = dynamic_cast<eng::NineSliceSprite*>(child)) return box;
        return nullptr;
    }
    // Matches the frame name rather than the type, so another plain sprite placed directly on the
    // panel would not be taken for the pointer.
    static eng::Sprite* tickOf(NoodleIntroduceLayer* panel) {
        for (eng::Node* child : panel->getChildren())
            if (frameOf(child) == "noodleIntroduceTick.png") return dynamic_cast<eng::Sprite*>(child);
        return nullptr;
    }
};

// ---------------------------------------------------------------- recipe and pictures

TEST_F(RecipePanel, TheRecipeIsTheDishsSortedIngredientList) {
    const auto& recipes = GameData::getInstance()->allFinishVec;
    // Guards the indexing below: dish 1236 reads index 235, which must exist.
    ASSERT_EQ(recipes.size(), static_cast<std::size_t>(DISH_COUNT));
    NoodleIntroduceLayer* panel = NoodleIntroduceLayer::create();
    ASSERT_NE(panel, nullptr);
    // A panel that has only been created holds no recipe and no pointer position; both are filled
    // by later calls.
    EXPECT_TRUE(panel->recipeFoods.empty());
    EXPECT_EQ(panel->pointerX, 0.f);
    // One panel serves all five dishes, so a lookup that appended to the old list instead of
    // replacing it would fail from the second dish on.
    for (int dish : {1001, 1002, 1013, 1100, 1236}) {
        panel->initNoodleList(dish);
        EXPECT_EQ(panel->recipeFoods, recipes[static_cast<std::size_t>(dish - 1001)]) << dish;
        EXPECT_TRUE(std::is_sorted(panel->recipeFoods.begin(), panel->recipeFoods.end())) << dish;
        EXPECT_FALSE(panel->recipeFoods.empty()) << dish;
    }
}

// 1000 and 1237 lie just outside the dish ids 1001 to 1236, and 301 is an ingredient id.
// Subtracting 1001 gives a negative index for ids that are too small, so both ends of the range
// need a check.
TEST_F(RecipePanel, AnIdWithoutARecipeGivesAnEmptyList) {
    NoodleIntroduceLayer* panel = NoodleIntroduceLayer::create();
    ASSERT_NE(panel, nullptr);
    for (int dish : {1000, 1237, 10000, 0, -1, 301}) {
        // Filling the list first makes the empty result meaningful: without it, a lookup that
        // returned early and kept the old recipe would pass.
        panel->initNoodleList(1001);
        ASSERT_FALSE(panel->recipeFoods.empty());
        panel->initNoodleList(dish);
        EXPECT_TRUE(panel->recipeFoods.empty()) << dish << " must also clear the previous recipe";
    }
}

TEST_F(RecipePanel, BeforeTheRecipesAreBuiltEveryDishIsEmpty) {
    // With the vector empty, even index 0 is out of range, so a valid dish id is not enough: the
    // lookup has to respect the vector's current size.
    GameData::getInstance()->allFinishVec.clear();
    NoodleIntroduceLayer* panel = NoodleIntroduceLayer::create();
    ASSERT_NE(panel, nullptr);
    panel->initNoodleList(1001);
    EXPECT_TRUE(panel->recipeFoods.empty());
}

// Group 1 holds 1001 to 1012; after it the group is (dish - 1013) / 14 + 2 in whole numbers. Dish
// 1026 gives 13 / 14 = 0, group 2; 1027 gives 1, group 3; 1236 gives 223 / 14 = 15, group 17. The
// cases sit on both sides of the group borders.
TEST(RecipePictures, DishPicturesAreGroupedByFourteenAfterTheFirstTwelve) {
    const struct {
        int dish;
        const char* frame;
    } cases[] = {
        {1001, "rslm1_1001.png"}, {1012, "rslm1_1012.png"}, {1013, "rslm2_1013.png"}, {1026, "rslm2_1026.png"},
        {1027, "rslm3_1027.png"}, {1040, "rslm3_1040.png"}, {1041, "rslm4_1041.png"}, {1236, "rslm17_1236.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(NoodleIntroduceLayer::dishPictureName(c.dish), c.frame) << c.dish;
}

// Ids 301 and 302 have pictures of their own, while the other ids are put into the food_btn_ name.
// The sprite comes back without a parent, so the code that asks for it has to add it to a node.
TEST_F(RecipePanel, IngredientPicturesNameTheFoodExceptTheTwoSoups) {
    const struct {
        int id;
        const char* frame;
    } cases[] = {
        {301, "noodleIntroduceYellow.png"}, {302, "noodleIntroduceRed.png"}, {98, "food_btn_98.png"},
        {100, "food_btn_100.png"},          {183, "food_btn_183.png"},
    };
    NoodleIntroduceLayer* panel = NoodleIntroduceLayer::create();
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        eng::Sprite* sprite = panel->initFood(c.id);
        ASSERT_NE(sprite, nullptr) << c.id;
        EXPECT_EQ(sprite->getSpriteFrameName(), c.frame) << c.id;
        EXPECT_EQ(sprite->getParent(), nullptr) << "the caller places it";
        EXPECT_FALSE(sprite->showsPlaceholder()) << c.id;
    }
}

TEST_F(RecipePanel, SoupsShowTheirColouredPicturesInAPanel) {
    for (int soup : {301, 302}) {
        // The dish is looked up in the recipe data, so the test does not depend on which dish
        // happens to use the soup.
        const int dish = dishWith(soup);
        ASSERT_NE(dish, 0) << "some recipe uses soup " << soup;
        NoodleIntroduceLayer* panel = open(dish, eng::Vec2(320, 250), 0, true);
        ASSERT_NE(panel, nullptr);
        const char* wanted = soup == 301 ? "noodleIntroduceYellow.png" : "noodleIntroduceRed.png";
        EXPECT_EQ(h.findByFrame(wanted, panel).size(), 1u) << soup;
        // The plain food_btn_ name must not turn up for a soup, which shows that the special case
        // also holds when a whole panel is built.
        EXPECT_TRUE(h.findByFrame(soup == 301 ? "food_btn_301.png" : "food_btn_302.png", panel).empty());
        panel->removeFromParent();
    }
}

TEST_F(RecipePanel, BuildingLoadsTheRecipeAtlasOnce) {
    // The flag has to be down at the start, or finding it up after the first panel would prove
    // nothing.
    ASSERT_FALSE(ImageControl::bImageLoadFlag[NoodleIntroduceLayer::kRecipeAtlas]);
    open(1001, eng::Vec2(320, 250), 0, true);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[NoodleIntroduceLayer::kRecipeAtlas]);
    // A second panel, in the other form, is built with the atlas flag already up and must leave it
    // up.
    open(1002, eng::Vec2(320, 250), 100, false);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[NoodleIntroduceLayer::kRecipeAtlas]);
}

// ---------------------------------------------------------------- compact form

TEST_F(RecipePanel, CompactBoxWidthFollowsTheNumberOfIngredients) {
    // The shortest and the longest recipes, and one in between.
    const auto& recipes = GameData::getInstance()->allFinishVec;
    std::vector<int> dishes;
    // min_element and max_element return iterators, and their distance from begin() is the recipe
    // index, which becomes a dish id by adding 1001.
    auto shortest = std::min_element(recipes.begin(), recipes.end(),
                                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    auto longest = std::max_element(recipes.begin(), recipes.end(),
                                    [](const auto& a, const auto& b) { return a.size() < b.size(); });
    dishes.push_back(1001 + static_cast<int>(shortest - recipes.begin()));
    dishes.push_back(1001 + static_cast<int>(longest - recipes.begin()));
    dishes.push_back(1120);
    // If the shortest and longest recipes were equally long, the loop could not show that the
    // width depends on the count.
    ASSERT_NE(shortest->size(), longest->size());
    const float bw = recipe_test::kBoxFrame.width;
    for (int dish : dishes) {
        NoodleIntroduceLayer* panel = open(dish, eng::Vec2(300, 260), 0, true);
        ASSERT_NE(panel, nullptr);
        eng::NineSliceSprite* box = boxOf(panel);
        ASSERT_NE(box, nullptr);
        const float n = static_cast<float>(panel->recipeFoods.size());
        // Each ingredient adds a twelfth of the box frame's width, and the rest is a fixed share
        // for the dish and equals sign. The factor 0.442857 is 3.1 / 7 rounded, hence the wider
        // margin here.
        EXPECT_NEAR(box->getPreferredSize().width, bw / 12.f * n - 1.f + 0.442857f * bw, 1e-2f) << dish;
        // Only the width is stretched; the height stays that of the frame.
        EXPECT_EQ(box->getPreferredSize().height, recipe_test::kBoxFrame.height);
        EXPECT_EQ(box->getSpriteFrameName(), "noodleIntroduceBox.png");
        EXPECT_EQ(box->getPosition(), eng::Vec2(300, 260));
        EXPECT_EQ(box->getLocalZOrder(), 1);
        panel->removeFromParent();
    }
}

// Replaces the recipe of dish 1001 with three known ingredients, so the width can be worked out by
// hand whatever the recipe tables hold.
TEST_F(RecipePanel, ThreeIngredientsGiveTheWorkedWidth) {
    // bw 280: 280 / 12 x 3 - 1 + 280 / 7 x 3.1 = 70 - 1 + 124 = 193
    GameData::getInstance()->allFinishVec[0] = {100, 120, 301};
    NoodleIntroduceLayer* panel = open(1001, eng::Vec2(300, 260), 0, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(boxOf(panel)->getPreferredSize().width, 193.f, kTol);
}

TEST_F(RecipePanel, CompactLayoutReadsAsDishEqualsIngredients) {
    // Widths 47, 33, 51: offsets 0, 28 (28.2), 47 (47.8), truncated after each step.
    h.registerFrame("food_btn_100.png", eng::Size(47, 40));
    h.registerFrame("food_btn_120.png", eng::Size(33, 40));
    h.registerFrame("food_btn_150.png", eng::Size(51, 40));
    // Index 4 is dish 1005. The recipe ends with a soup, so the special picture is checked in the
    // row as well.
    GameData::getInstance()->allFinishVec[4] = {100, 120, 150, 302};
    NoodleIntroduceLayer* panel = open(1005, eng::Vec2(320, 250), 0, true);
    ASSERT_NE(panel, nullptr);
    eng::NineSliceSprite* box = boxOf(panel);
    ASSERT_NE(box, nullptr);
    const auto& parts = box->getChildren();
    // The dish, the equals sign and four ingredients, in the order they were added. The checks
    // below index into this list, so the count must be right before they run.
    ASSERT_EQ(parts.size(), 6u) << h.dumpTree(panel);

    const float bh = recipe_test::kBoxFrame.height;
    const eng::Size dishSize = recipe_test::kDishFrame;
    EXPECT_EQ(frameOf(parts[0]), "rslm1_1005.png");
    EXPECT_FLOAT_EQ(parts[0]->getScale(), 0.5f);
    EXPECT_NEAR(parts[0]->getPositionX(), dishSize.width * 0.33f, kTol);
    // A quarter of the frame height is half of the picture's height at scale 0.5, added to a
    // margin of 0.15 of the box height.
    EXPECT_NEAR(parts[0]->getPositionY(), 0.15f * bh + dishSize.height * 0.25f, kTol);

    EXPECT_EQ(frameOf(parts[1]), "noodleIntroduceEqual.png");
    // The equals sign stands at twice the dish's x, so moving the dish moves the sign and the
    // whole ingredient row with it.
    const float equalX = dishSize.width * 0.33f * 2.f;
    EXPECT_NEAR(parts[1]->getPositionX(), equalX, kTol);
    EXPECT_NEAR(parts[1]->getPositionY(), bh / 2.f, kTol);

    // The row begins half an equals sign to the right of the sign's own position.
    const float start = equalX + recipe_test::kEqualFrame.width / 2.f;
    const struct {
        const char* frame;
        float offset;
    } foods[] = {
        {"food_btn_100.png", 0}, {"food_btn_120.png", 28}, {"food_btn_150.png", 47}, {"noodleIntroduceRed.png", 77}};
    for (std::size_t i = 0; i < 4; ++i) {
        eng::Node* food = parts[2 + i];
        EXPECT_EQ(frameOf(food), foods[i].frame) << i;
        EXPECT_FLOAT_EQ(food->getScale(), 0.6f) << i;
        // Anchored at the middle of the left edge, so x is where the picture begins and the
        // offsets are plain sums of the widths before it.
        EXPECT_EQ(food->getAnchorPoint(), eng::Vec2(0.f, 0.5f)) << i;
        EXPECT_NEAR(food->getPositionX(), start + foods[i].offset, kTol) << i;
        EXPECT_NEAR(food->getPositionY(), bh / 2.f, kTol) << i;
    }
    for (eng::Node* part : parts) EXPECT_EQ(part->getLocalZOrder(), 1) << Harness::describe(part);
}

// The pointer x passed in is 120, not 0, so the zero read back shows that the compact form drops
// it.
TEST_F(RecipePanel, CompactFormHasNoPointer) {
    NoodleIntroduceLayer* panel = open(1003, eng::Vec2(320, 250), 120, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tickOf(panel), nullptr);
    EXPECT_TRUE(h.findByFrame("noodleIntroduceTick.png").empty());
    EXPECT_EQ(panel->pointerX, 0.f) << "the pointer x is only kept for the screen-wide form";
    EXPECT_EQ(panel->getChildrenCount(), 1u) << "the box alone";
}

TEST_F(RecipePanel, ADishWithoutARecipeShowsOnlyItsPictureAndTheEqualsSign) {
    NoodleIntroduceLayer* panel = open(10000, eng::Vec2(320, 250), 0, true);
    ASSERT_NE(panel, nullptr);
    eng::NineSliceSprite* box = boxOf(panel);
    ASSERT_NE(box, nullptr);
    // With no ingredients only the fixed share is left: 124 - 1 = 123. The box still has a usable
    // width for an id that has no recipe.
    EXPECT_NEAR(box->getPreferredSize().width, 280.f / 7.f * 3.1f - 1.f, kTol);
    ASSERT_EQ(box->getChildrenCount(), 2u);
    EXPECT_EQ(frameOf(box->getChildren()[1]), "noodleIntroduceEqual.png");
}

TEST_F(RecipePanel, ThePanelTakesNoTouches) {
    NoodleIntroduceLayer* panel = open(1001, eng::Vec2(320, 250), 0, true);
    ASSERT_NE(panel, nullptr);
    // The tap lands on the very point where the box was placed, and it must be neither claimed nor
    // answered with a sound.
    const testing_support::Harness::TouchReport r = h.tapAt(eng::Vec2(320, 250));
    EXPECT_FALSE(r.accepted) << r.describe();
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_EQ(panel->getParent(), h.scene());
}

// ---------------------------------------------------------------- screen-wide form

TEST_F(RecipePanel, ScreenWideFormPlacesThePointerUnderTheBubble) {
    const eng::Vec2 at(320, 700);
    NoodleIntroduceLayer* panel = open(1010, at, 215.f, false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pointerX, 215.f);
    eng::Sprite* tick = tickOf(panel);
    ASSERT_NE(tick, nullptr);
    // One above the box's order of 1, so the tick is drawn over the box's edge.
    EXPECT_EQ(tick->getLocalZOrder(), 2);
    EXPECT_EQ(tick->getAnchorPoint(), eng::Vec2(0.5f, 1.f));
    const float bh = recipe_test::kBoxFrame.height;
    EXPECT_NEAR(tick->getPositionX(), 215.f, kTol);
    // The anchor is at the top centre, so this y is the tick's upper edge: half a box height below
    // the panel's position, then raised by 0.15 of the tick's height so that the two overlap.
    EXPECT_NEAR(tick->getPositionY(), at.y - bh / 2.f + recipe_test::kTickFrame.height * 0.15f, kTol);

    eng::NineSliceSprite* box = boxOf(panel);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), at);
    const auto& parts = box->getChildren();
    // The dish, the equals sign and at least one ingredient; the exact count depends on dish
    // 1010's recipe, which this test leaves as it is.
    ASSERT_GE(parts.size(), 3u);
    const float dishW = recipe_test::kDishFrame.width;
    EXPECT_NEAR(parts[0]->getPositionX(), dishW * 0.3f, kTol);
    EXPECT_NEAR(parts[1]->getPositionX(), dishW * 0.3f * 2.f, kTol);
    // The first ingredient again starts half an equals sign after the sign, here at 0.6 of the
    // dish width.
    EXPECT_NEAR(parts[2]->getPositionX(), dishW * 0.6f + recipe_test::kEqualFrame.width / 2.f, kTol);
}

// The strip spans the visible width whatever the pixel density of the screen.
struct WideCase {
    eng::Size screen;
    // The expected width in scene units. In the cases used here it is 1136 x width / height: 768 x
    // 1024 gives 852, and 1080 x 1920 gives 639.
    float visibleWidth;
};

class RecipeStripWidth : public RecipeScreen, public ::testing::WithParamInterface<WideCase> {
protected:
    // The screen size goes to the base constructor, so the stage already has its size when the
    // test body builds a panel.
    RecipeStripWidth() : RecipeScreen(GetParam().screen) {}
};

TEST_P(RecipeStripWidth, FollowsTheVisibleWidth) {
    const WideCase& c = GetParam();
    // Confirms the visible width first, so that a wrong stage setup is not mistaken for a wrong
    // strip width.
    ASSERT_NEAR(eng::Stage::instance().getVisibleSize().width, c.visibleWidth, 0.01f);
    NoodleIntroduceLayer* panel = NoodleIntroduceLayer::create();
    ASSERT_NE(panel, nullptr);
    panel->initSkin(1001, eng::Vec2(c.visibleWidth / 2.f, 600), 100.f, false);
    h.scene()->addChild(panel, 10);
    eng::NineSliceSprite* box = nullptr;
    // boxOf belongs to the other fixture, so the search is repeated here. If no child is a box,
    // the last failed cast leaves box null and the assertion below stops the test.
    for (eng::Node* child : panel->getChildren())
        if ((box = dynamic_cast<eng::NineSliceSprite*>(child))) break;
    ASSERT_NE(box, nullptr);
    // The frame width is scaled by visible width over 640: for a frame of 280 and a width of 852
    // this is 372.75. The height below is not scaled.
    EXPECT_NEAR(box->getPreferredSize().width, recipe_test::kBoxFrame.width * c.visibleWidth / 640.f, 0.01f);
    EXPECT_EQ(box->getPreferredSize().height, recipe_test::kBoxFrame.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, RecipeStripWidth,
                         ::testing::Values(WideCase{eng::Size(640, 1136), 640.f}, WideCase{eng::Size(720, 1136), 720.f},
                                           WideCase{eng::Size(1080, 1920), 639.f},
                                           WideCase{eng::Size(1280, 2272), 640.f},
                                           WideCase{eng::Size(768, 1024), 852.f}),
                         [](const auto& info) {
                             // gtest needs a distinct name for each case, and the screen's width
                             // and height together tell these apart.
                             return testing_support::caseName("Screen",
                                                              static_cast<long long>(info.param.screen.width)) +
                                    testing_support::caseName("By", static_cast<long long>(info.param.screen.height));
                         });

}  // namespace
