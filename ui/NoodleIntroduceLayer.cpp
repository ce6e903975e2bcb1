/*
 * Lays out a dish picture, an equals sign and a row of ingredient pictures inside one stretched
 * box. initSkin drives it all: it has initNoodleList fill recipeFoods first, because the compact
 * width depends on the ingredient count, then places each piece from the one before it. The pieces
 * are children of the box and use its coordinates, while the pointer is a child of the layer. Each
 * initSkin call adds another box and removes none.
 */
#include "ui/NoodleIntroduceLayer.h"

#include <cmath>

#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/VisibleRect.h"

namespace {

constexpr int kFirstDish = 1001;
constexpr int kFirstGroupEnd = 1013;
constexpr int kDishesPerGroup = 14;
constexpr float kDishScale = 0.5f;
constexpr float kFoodScale = 0.6f;

}  // namespace

NoodleIntroduceLayer* NoodleIntroduceLayer::create() { return eng::makeNode<NoodleIntroduceLayer>(); }

bool NoodleIntroduceLayer::init() {
    if (!eng::Layer::init()) return false;
    pointerX = 0.f;
    recipeFoods.clear();
    return true;
}

std::string NoodleIntroduceLayer::dishPictureName(int dish) {
    // Dishes 1001 to 1012 give group 1. From 1013 integer division picks the group: 1026 gives 13
    // / 14 + 2 = 2, and 1027 gives 14 / 14 + 2 = 3.
    const int group = dish < kFirstGroupEnd ? 1 : (dish - kFirstGroupEnd) / kDishesPerGroup + 2;
    return NumberedName::of("rslm%d_%d.png", group, dish);
}

std::string NoodleIntroduceLayer::foodPictureName(int id) {
    if (id == TAG_SOUP_YELLOW) return "noodleIntroduceYellow.png";
    if (id == TAG_SOUP_RED) return "noodleIntroduceRed.png";
    return NumberedName::of("food_btn_%d.png", id);
}

void NoodleIntroduceLayer::initNoodleList(int dish) {
    recipeFoods.clear();
    const auto& recipes = GameData::getInstance()->allFinishVec;
    // Signed, so an id below 1001 turns negative and is rejected instead of wrapping to a huge
    // index. The list was cleared beforehand, so a rejected id leaves it empty.
    const long index = static_cast<long>(dish) - kFirstDish;
    if (index < 0 || index >= static_cast<long>(recipes.size())) return;
    recipeFoods = recipes[static_cast<std::size_t>(index)];
}

eng::Sprite* NoodleIntroduceLayer::initFood(int id) {
    return eng::Sprite::createWithSpriteFrameName(foodPictureName(id));
}

void NoodleIntroduceLayer::initSkin(int dish, eng::Vec2 position, float pointer, bool compact) {
    ImageControl::initImageResourse(kRecipeAtlas);
    initNoodleList(dish);

    auto* box = eng::NineSliceSprite::createWithSpriteFrameName("noodleIntroduceBox.png");
    const eng::Size picture = box->getOriginalSize();
    const float bw = picture.width;
    const float bh = picture.height;
    const float n = static_cast<float>(recipeFoods.size());
    if (compact) {
        // One twelfth of the picture's width per ingredient plus a fixed share for the dish and
        // equals sign: with bw 420 and four ingredients, 140 - 1 + 186 = 325.
        box->setPreferredSize(eng::Size(bw / 12.f * n - 1.f + bw / 7.f * 3.1f, bh));
    } else {
        // Scaled with the visible width so the strip spans any screen, whatever its pixels.
        box->setPreferredSize(eng::Size(bw / (kDesignWidth / VisibleRect::right().x), bh));
    }
    box->setPosition(position);
    addChild(box, 1);

    const float k = compact ? 0.33f : 0.3f;
    auto* picturedDish = eng::Sprite::createWithSpriteFrameName(dishPictureName(dish));
    picturedDish->setScale(kDishScale);
    const eng::Size dishSize = picturedDish->getContentSize();
    // The 0.5f repeats kDishScale, so the second term is half the drawn height; change both
    // together.
    picturedDish->setPosition(dishSize.width * k, 0.15f * bh + dishSize.height * 0.5f / 2.f);
    box->addChild(picturedDish, 1);

    auto* equal = eng::Sprite::createWithSpriteFrameName("noodleIntroduceEqual.png");
    equal->setPosition(picturedDish->getPositionX() + dishSize.width * k, bh / 2.f);
    box->addChild(equal, 1);

    const float foodsX = equal->getPositionX() + equal->getContentSize().width / 2.f;
    float offset = 0.f;
    for (int id : recipeFoods) {
        eng::Sprite* food = initFood(id);
        food->setScale(kFoodScale);
        food->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        food->setPosition(foodsX + offset, equal->getPositionY());
        box->addChild(food, 1);
        // Anchored at the left edge, each picture starts where the last one ended, rounded down:
        // widths of 83 give offsets 0, 49 and 98.
        offset = std::trunc(offset + kFoodScale * food->getContentSize().width);
    }

    if (!compact) {
        auto* tick = eng::Sprite::createWithSpriteFrameName("noodleIntroduceTick.png");
        tick->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        // The top edge reaches 15% of the pointer's height into the box, and z 2 draws it over the
        // box.
        tick->setPosition(pointer, box->getPositionY() - bh / 2.f + tick->getContentSize().height * 0.15f);
        addChild(tick, 2);
        pointerX = pointer;
    }
}
