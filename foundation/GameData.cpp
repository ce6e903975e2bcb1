/*
 * Sets up a level's tuning and order pools and keeps the balances and the energy clock in step
 * with the save file. Saving puts a time stamp beside the balances; reading credits the seconds
 * since that stamp and renews it, so a second read does not credit the same span again.
 */
#include "foundation/GameData.h"

#include <algorithm>
#include <climits>

#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/LevelTables.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"

GameData* GameData::instance = nullptr;

namespace {

// An absence longer than this loses whole multiples: 10,000,100 seconds away credit at most 100.
constexpr std::uint32_t kStampModulo = 10000000u;
constexpr int kDrinkMachines = 3;
constexpr int kDrinkSlots = 4;
constexpr int kDrinkMachineTopLevel = 7;
constexpr int kSpecialCustomer = 10;
constexpr int kSpecialCustomerFromLevel = 46;

struct GuestTier {
    int repeat;
    int typeBound;  // types 1 .. typeBound - 1 per run
};
// One row per 15 levels, the last from level 61 on. The second row (levels 16 to 30) gives 30 runs
// of types 1 to 3, so 90 guests.
constexpr GuestTier kGuestTiers[] = {{25, 2}, {30, 4}, {35, 5}, {100, 6}, {100, 7}};

}  // namespace

GameData* GameData::getInstance() {
    if (!instance) instance = new GameData();
    return instance;
}

void GameData::resetForTests() { *this = GameData(); }

std::uint32_t GameData::timeStamp() {
    const std::int64_t now = eng::WallClock::instance().seconds();
    const std::int64_t m = now % kStampModulo;
    // The remainder is negative for a clock before zero: -1 becomes 9,999,999.
    return static_cast<std::uint32_t>(m < 0 ? m + kStampModulo : m);
}

void GameData::gameScore(int level) {
    level = std::clamp(level, 1, kLevelCount);
    levelMode = 0;
    targetMoney = levelTargets[level - 1];
    heartCapacity = 50;
    curLevel = level;
    // Both delays reach their floors at about level 100: 7 - 0.05 * 100 = 2 here, 3 - 0.02 * 100 =
    // 1 below.
    spawnInterval = 7.0f - 0.05f * static_cast<float>(level);
    if (spawnInterval <= 2.0f) spawnInterval = 2.0f;
    seatDelay = 3.0f - 0.02f * static_cast<float>(level);
    if (seatDelay <= 1.0f) seatDelay = 1.0f;
}

void GameData::initDataList(int level) {
    level = std::clamp(level, 1, kLevelCount);
    noodleList.clear();
    for (int v : levelNoodleTable[level - 1])
        if (v >= 1) noodleList.push_back(1000 + v);

    drinkList.clear();
    for (int k = 1; k <= kDrinkMachines; ++k) {
        // A damaged save must not name a drink that does not exist.
        const int v = std::clamp(ConfigXml::getProp(SaveKeys::kKitchenLevel.of(k)), 0, kDrinkMachineTopLevel);
        // Machine 2 at level 3 gives 2023. A machine at level 0 adds nothing, so later drinks move
        // up and the zeros gather at the end.
        if (v >= 1) drinkList.push_back(2000 + 10 * k + v);
    }
    while (drinkList.size() < kDrinkSlots) drinkList.push_back(0);

    guestList.clear();
    // Level 46 gives 45 / 15 = 3; level 76 would give 5, past the last row, hence the fixed 4.
    const int tier = level >= 61 ? 4 : (level - 1) / 15;
    const GuestTier& t = kGuestTiers[tier];
    guestList.reserve(static_cast<std::size_t>(t.repeat * (t.typeBound - 1) + 1));
    for (int run = 0; run < t.repeat; ++run)
        for (int type = 1; type < t.typeBound; ++type) guestList.push_back(type);
    if (level >= kSpecialCustomerFromLevel) guestList.push_back(kSpecialCustomer);
}

void GameData::savePowerData() {
    SaveGroup balances;
    savePowerData(balances);
}

void GameData::savePowerData(SaveGroup& purchase) {
    // One group: a crash never leaves, say, the new cash beside the old coins, nor a
    // bought item beside the balances from before it was paid for.
    if (dataLoaded)
        purchase.set(SaveKeys::kTimeStamp, timeStamp())
            .set(SaveKeys::kEnergy, energy)
            .set(SaveKeys::kEnergySeconds, static_cast<std::uint32_t>(std::max(energySeconds, 0)))
            .set(SaveKeys::kCash, cash)
            .set(SaveKeys::kCoins, coins);
    if (!purchase.empty()) purchase.write();
}

void GameData::creditEnergySeconds(std::int64_t seconds) {
    if (seconds <= 0) return;
    // Summed in 64 bits so that the cap applies before the value is narrowed to int.
    const std::int64_t sum = static_cast<std::int64_t>(std::max(energySeconds, 0)) + seconds;
    energySeconds = static_cast<int>(std::min<std::int64_t>(sum, INT_MAX));
}

void GameData::readPowerData() {
    // Renewing the stamp before the load would lose the time away uncredited.
    if (!dataLoaded) return;
    const std::int64_t stamp = ConfigXml::getUProp(SaveKeys::kTimeStamp);
    const std::uint32_t now = timeStamp();
    // A negative difference (clock set back, or the stamp wrapped) credits nothing.
    const std::int64_t away = static_cast<std::int64_t>(now) - stamp;
    creditEnergySeconds(away);
    if (away > 0) secondsAwayCredited += away;
    ConfigXml::setProp(SaveKeys::kTimeStamp, now);
}
