// GameData: the album entries of dishes, drinks and customers, and their unlocking.
#include <algorithm>
#include <string>

#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/KitchenTables.h"
#include "foundation/LevelTables.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"

namespace {

constexpr int kClaimed = 2;
constexpr int kDrinkMachineTopLevel = 7;
constexpr int kDrinkMachines = 3;
constexpr int kDrinksFromLevel = 3;  // reachedLevel from which owned drinks unlock

struct Album {
    SaveKeyFamily state;
    const char* namePattern;
};
constexpr Album kRamen{SaveKeys::kRamenState, "tasks_ramen_name_%d"};
constexpr Album kDrinks{SaveKeys::kDrinkState, "tasks_drinks_name_%d"};
constexpr Album kCustomers{SaveKeys::kCustomerState, "tasks_customers_name_%d"};

// A damaged state outside 0..2 would match no branch of the album screen.
int readState(const Album& album, int id) { return std::clamp(ConfigXml::getProp(album.state.of(id)), 0, kClaimed); }

// The real name while unlocked; the name of key _0 names a locked entry.
std::string entryName(const Album& album, int id, int state) {
    return ResourceLoader::getInstance()->getStringByKey(
        NumberedName::of(album.namePattern, state != 0 ? id : 0).c_str());
}

// Written at once, or added to group when there is one.
void unlock(const Album& album, Tasks& entry, SaveGroup* group = nullptr) {
    entry.state = 1;
    entry.name = entryName(album, entry.id, 1);
    if (group)
        group->set(album.state.of(entry.id), 1);
    else
        ConfigXml::setProp(album.state.of(entry.id), 1);
}

std::string ramenPicture(int dish) {
    const int group = dish <= 12 ? 1 : (dish - 13) / 14 + 2;
    return NumberedName::of("rslm%d_%d.png", group, 1000 + dish);
}

// A dish joins the album once reachedLevel is above its unlock level.
bool dishDue(int dish, int reachedLevel) {
    return dish >= 1 && dish <= DISH_COUNT && noodleUnlockTable[dish - 1] < reachedLevel;
}

}  // namespace

void GameData::initTasksCustomerVec() {
    tasksCustomerVec.clear();
    tasksCustomerVec.reserve(CUSTOMER_COUNT);
    for (int id = 1; id <= CUSTOMER_COUNT; ++id) {
        Tasks entry;
        entry.id = id;
        entry.state = readState(kCustomers, id);
        entry.name = entryName(kCustomers, id, entry.state);
        entry.cashReward = customerRewardTable[id - 1][0];
        entry.coinReward = customerRewardTable[id - 1][1];
        // Customer 8 is the special customer, drawn as type 10.
        entry.picture = id == CUSTOMER_COUNT ? "guest_10_01.png" : NumberedName::of("guest_0%d_01.png", id);
        tasksCustomerVec.push_back(std::move(entry));
    }
}

void GameData::initTasksDrinkVec() {
    tasksDrinkVec.clear();
    tasksDrinkVec.reserve(DRINK_COUNT);
    for (const auto& row : drinkTable) {
        Tasks entry;
        entry.id = row[DRINK_COL_ID];
        entry.state = readState(kDrinks, entry.id);
        entry.name = entryName(kDrinks, entry.id, entry.state);
        entry.cashReward = row[DRINK_COL_CASH];
        entry.coinReward = row[DRINK_COL_COINS];
        entry.picture = NumberedName::of("upgrade_%d_%d.png", (entry.id % 2000) / 10, entry.id % 10);
        tasksDrinkVec.push_back(std::move(entry));
    }
}

void GameData::initTasksRamenVec() {
    // Every due dish's state is read before the first write, so the writes below cost
    // no re-parse each; a key written here is never read again in this pass.
    int states[DISH_COUNT];
    for (int n = 1; n <= DISH_COUNT; ++n) states[n - 1] = dishDue(n, reachedLevel) ? readState(kRamen, n) : 0;

    tasksRamenVec.clear();
    tasksRamenVec.reserve(DISH_COUNT);
    for (int n = 1; n <= DISH_COUNT; ++n) {
        Tasks entry;
        entry.id = n;
        entry.state = states[n - 1];
        if (dishDue(n, reachedLevel) && entry.state == 0) {
            ConfigXml::setProp(kRamen.state.of(n), 1);
            entry.state = 1;
        }
        entry.name = entryName(kRamen, n, entry.state);
        entry.cashReward = noodleRewardTable[n - 1][REWARD_CASH];
        entry.coinReward = noodleRewardTable[n - 1][REWARD_COINS];
        entry.picture = ramenPicture(n);
        tasksRamenVec.push_back(std::move(entry));
    }
}

void GameData::initCustomersAward(bool count) {
    if (count) newCustomers = 0;
    for (Tasks& entry : tasksCustomerVec) {
        // Customer 8 is unlocked by the level scene and not counted here.
        if (entry.id < 1 || entry.id > CUSTOMER_UNLOCK_COUNT) continue;
        if (entry.state == 0 && customerUnlockTable[entry.id - 1] < reachedLevel) {
            unlock(kCustomers, entry);
            if (count) ++newCustomers;
        } else if (entry.state == 1 && count) {
            ++newCustomers;
        }
    }
}

namespace {

// Unlocks the owned drinks of the machines at their levels; each unlock is written at
// once, or added to group when there is one.
void unlockDrinks(GameData& data, const int (&machineLevel)[kDrinkMachines], bool count, SaveGroup* group) {
    if (count) data.newDrinks = 0;
    for (int k = 1; k <= kDrinkMachines; ++k) {
        for (int variety = 1; variety <= machineLevel[k - 1]; ++variety) {
            const int id = 2000 + 10 * k + variety;
            auto it = std::find_if(data.tasksDrinkVec.begin(), data.tasksDrinkVec.end(),
                                   [id](const Tasks& t) { return t.id == id; });
            if (it == data.tasksDrinkVec.end()) continue;
            if (it->state == 0 && data.reachedLevel >= kDrinksFromLevel) {
                unlock(kDrinks, *it, group);
                if (count) ++data.newDrinks;
            } else if (it->state == 1 && count) {
                ++data.newDrinks;
            }
        }
    }
}

void savedMachineLevels(int (&machineLevel)[kDrinkMachines]) {
    for (int k = 1; k <= kDrinkMachines; ++k)
        machineLevel[k - 1] = std::clamp(ConfigXml::getProp(SaveKeys::kKitchenLevel.of(k)), 0, kDrinkMachineTopLevel);
}

}  // namespace

void GameData::initDrinksAward(bool count) {
    int machineLevel[kDrinkMachines];
    savedMachineLevels(machineLevel);
    unlockDrinks(*this, machineLevel, count, nullptr);
}

void GameData::initDrinksAward(bool count, int machine, int level, SaveGroup& group) {
    int machineLevel[kDrinkMachines];
    savedMachineLevels(machineLevel);
    if (machine >= 1 && machine <= kDrinkMachines)
        machineLevel[machine - 1] = std::clamp(level, 0, kDrinkMachineTopLevel);
    unlockDrinks(*this, machineLevel, count, &group);
}

void GameData::initRamenAward(bool count) {
    if (count) newRamen = 0;
    for (Tasks& entry : tasksRamenVec) {
        if (!dishDue(entry.id, reachedLevel)) continue;
        if (entry.state == 0) {
            unlock(kRamen, entry);
            entry.picture = ramenPicture(entry.id);
            if (count) ++newRamen;
        } else if (entry.state == 1 && count) {
            ++newRamen;
        }
    }
}

void GameData::recountNewEntries() {
    auto claimable = [](const std::vector<Tasks>& entries) {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [](const Tasks& t) { return t.state == 1; }));
    };
    newRamen = claimable(tasksRamenVec);
    newDrinks = claimable(tasksDrinkVec);
    newCustomers = claimable(tasksCustomerVec);
}
