#include "foundation/GameData.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/LevelTables.h"

GameData* GameData::instance = nullptr;

namespace {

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
constexpr GuestTier kGuestTiers[] = {{25, 2}, {30, 4}, {35, 5}, {100, 6}, {100, 7}};

void writeUnsigned(const char* section, const char* key, std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    ConfigXml::setProp(section, key, text, false);
}

void writeSigned(const char* section, const char* key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    ConfigXml::setProp(section, key, text, false);
}

}  // namespace

GameData* GameData::getInstance() {
    if (!instance) instance = new GameData();
    return instance;
}

void GameData::resetForTests() { *this = GameData(); }

std::uint32_t GameData::timeStamp() {
    const std::int64_t now = eng::WallClock::instance().seconds();
    const std::int64_t m = now % kStampModulo;
    return static_cast<std::uint32_t>(m < 0 ? m + kStampModulo : m);
}

void GameData::gameScore(int level) {
    level = std::clamp(level, 1, kLevelCount);
    levelMode = 0;
    targetMoney = levelTargets[level - 1];
    heartCapacity = 50;
    curLevel = level;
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
    char key[16];
    for (int k = 1; k <= kDrinkMachines; ++k) {
        std::snprintf(key, sizeof key, "game14_%d", k);
        // A damaged save must not name a drink that does not exist.
        const int v = std::clamp(ConfigXml::getProp("Game14", key), 0, kDrinkMachineTopLevel);
        if (v >= 1) drinkList.push_back(2000 + 10 * k + v);
    }
    while (drinkList.size() < kDrinkSlots) drinkList.push_back(0);

    guestList.clear();
    const int tier = level >= 61 ? 4 : (level - 1) / 15;
    const GuestTier& t = kGuestTiers[tier];
    guestList.reserve(static_cast<std::size_t>(t.repeat * (t.typeBound - 1) + 1));
    for (int run = 0; run < t.repeat; ++run)
        for (int type = 1; type < t.typeBound; ++type) guestList.push_back(type);
    if (level >= kSpecialCustomerFromLevel) guestList.push_back(kSpecialCustomer);
}

void GameData::savePowerData() {
    if (!dataLoaded) return;
    writeUnsigned("Game7", "game7", timeStamp());
    writeSigned("Game4", "game4", energy);
    writeUnsigned("Game8", "game8", static_cast<std::uint32_t>(energySeconds));
    writeUnsigned("Game3", "game3", cash);
    writeUnsigned("Game2", "game2", coins);
}

void GameData::creditEnergySeconds(std::int64_t seconds) {
    if (seconds <= 0) return;
    const std::int64_t sum = static_cast<std::int64_t>(std::max(energySeconds, 0)) + seconds;
    energySeconds = static_cast<int>(std::min<std::int64_t>(sum, INT_MAX));
}

void GameData::readPowerData() {
    if (!dataLoaded) return;
    const std::int64_t stamp = ConfigXml::getProp("Game7", "game7");
    const std::uint32_t now = timeStamp();
    // A negative difference (clock set back, or the stamp wrapped) credits nothing.
    creditEnergySeconds(static_cast<std::int64_t>(now) - stamp);
    writeUnsigned("Game7", "game7", now);
}
