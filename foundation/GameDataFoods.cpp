// GameData: the upgradable foods and the one-time move of their save keys.
#include <algorithm>
#include <string>

#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/TextFormat.h"

namespace {

constexpr int kFirstFood = 101;
constexpr int kFoodCount = 83;
constexpr int kFoodTopLevel = 4;
// Older saves kept the food levels under game13_0..82. The moved levels and the marker
// land in one rewrite: a run stopped by a crash or a failed write leaves the file as it
// was, and the next start moves them all again.
void moveOldFoodKeys() {
    SaveGroup move;
    for (int i = 0; i < kFoodCount; ++i)
        move.set(SaveKeys::kFoodLevel.of(kFirstFood + i), ConfigXml::getProp(SaveKeys::kFoodLevel.of(i)));
    move.set(SaveKeys::kFoodKeysMoved, 1);
    move.write();
}

}  // namespace

float GameData::foodPrice(int basePrice, int level) {
    const float p = static_cast<float>(basePrice) * (1.0f + 0.05f * static_cast<float>(level));
    const float r = static_cast<float>(static_cast<int>(p));
    return p - r >= 0.5f ? r + 1.0f : r;
}

void GameData::initAllFoodVec() {
    allFoodVec.clear();
    if (ConfigXml::getProp(SaveKeys::kFoodKeysMoved) == 0) moveOldFoodKeys();

    ResourceLoader* texts = ResourceLoader::getInstance();
    const std::string explainPattern = texts->getStringByKey("uf_explain");
    allFoodVec.reserve(kFoodCount);
    for (int i = 0; i < kFoodCount; ++i) {
        Food food;
        food.id = kFirstFood + i;
        // A damaged save must not put a food past its last upgrade.
        food.level = std::clamp(ConfigXml::getProp(SaveKeys::kFoodLevel.of(food.id)), 0, kFoodTopLevel);
        food.price = foodPrice(foodTable[food.id - FOOD_FIRST_ID][FOOD_COL_BASE_PRICE], food.level);
        food.name = texts->getStringByKey(NumberedName::of("uf_intro_%03d", food.id).c_str());
        food.explain = TextFormat::format(explainPattern, {food.name});
        allFoodVec.push_back(std::move(food));
    }
}
