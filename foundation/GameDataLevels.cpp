// GameData: recipes sorted for matching and the per-level results.
#include <algorithm>

#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/SaveKeys.h"

namespace {

constexpr int kTopStars = 3;
constexpr int kTopCashAward = 3;  // all that 3 stars ever pay
constexpr int kTopEnergyAward = 2;

int readLevelValue(const SaveKeyFamily& family, int level, int top) {
    // Checked once here, so a damaged value can neither inflate the star total nor
    // make the results screen pay an award again.
    return std::clamp(ConfigXml::getProp(family.of(level)), 0, top);
}

}  // namespace

void GameData::initAllFinish() {
    allFinishVec.clear();
    allFinishVec.reserve(DISH_COUNT);
    for (const auto& row : recipeTable) {
        const int c = std::clamp(row[0], 0, RECIPE_CELLS - 1);
        std::vector<int> ids(row + 1, row + 1 + c);
        std::sort(ids.begin(), ids.end());
        allFinishVec.push_back(std::move(ids));
    }
}

void GameData::initAllStarVec(int count) {
    allStarVec.clear();
    cashAwardVec.clear();
    energyAwardVec.clear();
    totalStars = 0;
    count = std::max(count, 0);
    allStarVec.reserve(static_cast<std::size_t>(count));
    cashAwardVec.reserve(static_cast<std::size_t>(count));
    energyAwardVec.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int stars = 0;
        int cashGiven = 0;
        int energyGiven = 0;
        if (i < reachedLevel) {
            stars = readLevelValue(SaveKeys::kLevelStars, i + 1, kTopStars);
            cashGiven = readLevelValue(SaveKeys::kLevelCashAward, i + 1, kTopCashAward);
            energyGiven = readLevelValue(SaveKeys::kLevelEnergyAward, i + 1, kTopEnergyAward);
            totalStars += stars;
        }
        allStarVec.push_back(stars);
        cashAwardVec.push_back(cashGiven);
        energyAwardVec.push_back(energyGiven);
    }
}
