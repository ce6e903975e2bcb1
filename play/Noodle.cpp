/*
 * Turns a bowl's ingredient list into a dish. contrastType finds the recipe and sets the price
 * through noodlePrice, and the id it returns goes to createNoodle, which stores it and adds the
 * picture.
 */
#include "play/Noodle.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/NumberedName.h"
#include "play/Bowl.h"

namespace {

constexpr int kFirstDish = 1001;
constexpr int kLevelsPerBonus = 5;

}  // namespace

Noodle* Noodle::create() { return eng::makeNode<Noodle>(); }

int Noodle::contrastType(std::vector<int> sortedIds) {
    price = 0.f;
    const auto& recipes = GameData::getInstance()->allFinishVec;
    // Whole vectors are compared, so order and duplicates count. Index 0 gives dish 1001.
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        if (recipes[i] != sortedIds) continue;
        noodlePrice(sortedIds);
        return kFirstDish + static_cast<int>(i);
    }
    return NOODLE_FAILED;
}

void Noodle::noodlePrice(std::vector<int> ids) {
    GameData* data = GameData::getInstance();
    float sum = 0.f;
    for (int id : ids) {
        const auto food =
            std::find_if(data->allFoodVec.begin(), data->allFoodVec.end(), [id](const Food& f) { return f.id == id; });
        // An id without a food row adds nothing to the sum.
        if (food != data->allFoodVec.end()) sum += food->price;
    }
    if (sum != 0.f) {
        const int level = std::clamp(data->curLevel, 1, kLevelCount);
        // Integer division makes steps: level 5 adds 4 / 5 = 0, level 6 adds 1.
        sum += static_cast<float>((level - 1) / kLevelsPerBonus);
    }
    price = sum;
}

void Noodle::createNoodle(int dishId) {
    noodleType = dishId;
    dishSprite = eng::Sprite::createWithSpriteFrameName(NumberedName::of("rslm%d_%d.png", Bowl::chapter(), dishId));
    if (!dishSprite) return;
    dishSprite->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    addChild(dishSprite, 1, dishId);
}
