// GameData: the upgradable foods and the one-time move of their save keys.
#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"

namespace {

constexpr int kFirstFood = 101;
constexpr int kFoodCount = 83;
constexpr int kFoodTopLevel = 4;
const char* const kSection = "Game13";
const char* const kMarker = "gFoodUpReset";

std::string key(int n) {
    char text[24];
    std::snprintf(text, sizeof text, "game13_%d", n);
    return text;
}

// Older saves kept the food levels under game13_0..82. Every old value is read before
// the first write (one parse instead of one per write), and the marker goes last and
// only once the file holds every moved level: a run stopped half way, by a crash or a
// failed write, moves them all again next time instead of losing the rest.
void moveOldFoodKeys() {
    int old[kFoodCount];
    for (int i = 0; i < kFoodCount; ++i) old[i] = ConfigXml::getProp(kSection, key(i).c_str());
    char value[16];
    for (int i = 0; i < kFoodCount; ++i) {
        std::snprintf(value, sizeof value, "%d", old[i]);
        ConfigXml::setProp(kSection, key(kFirstFood + i).c_str(), value, false);
    }
    for (int i = 0; i < kFoodCount; ++i)
        if (ConfigXml::getProp(kSection, key(kFirstFood + i).c_str()) != old[i]) return;
    ConfigXml::setProp(kSection, kMarker, "1", false);
}

}  // namespace

float GameData::foodPrice(int basePrice, int level) {
    const float p = static_cast<float>(basePrice) * (1.0f + 0.05f * static_cast<float>(level));
    const float r = static_cast<float>(static_cast<int>(p));
    return p - r >= 0.5f ? r + 1.0f : r;
}

void GameData::initAllFoodVec() {
    allFoodVec.clear();
    if (ConfigXml::getProp(kSection, kMarker) == 0) moveOldFoodKeys();

    ResourceLoader* texts = ResourceLoader::getInstance();
    const std::string explainPattern = texts->getStringByKey("uf_explain");
    allFoodVec.reserve(kFoodCount);
    char nameKey[24];
    for (int i = 0; i < kFoodCount; ++i) {
        Food food;
        food.id = kFirstFood + i;
        // A damaged save must not put a food past its last upgrade.
        food.level = std::clamp(ConfigXml::getProp(kSection, key(food.id).c_str()), 0, kFoodTopLevel);
        food.price = foodPrice(foodTable[food.id - FOOD_FIRST_ID][FOOD_COL_BASE_PRICE], food.level);
        std::snprintf(nameKey, sizeof nameKey, "uf_intro_%03d", food.id);
        food.name = texts->getStringByKey(nameKey);
        food.explain = TextFormat::format(explainPattern, {food.name});
        allFoodVec.push_back(std::move(food));
    }
}
