#pragma once
// The one process-wide record of the game's state. Screens read and write its fields
// directly; values with a save key are loaded at the title's data load and written
// back through ConfigXml.
#include <cstdint>
#include <vector>

#include "foundation/Food.h"
#include "foundation/NdModel.h"
#include "foundation/Tasks.h"
#include "foundation/UpKitchen.h"

class SaveGroup;

class GameData {
public:
    static GameData* getInstance();

    // Tuning of a level 1..510: goal, heart capacity, spawn and seat delays.
    void gameScore(int level);
    // Order pools of a level 1..510: dishes, the four drink slots, customer types.
    void initDataList(int level);
    // Writes the time stamp and the balances as one group (all land or none); nothing
    // before the save has been read.
    void savePowerData();
    // The same with a purchase's own values in the group (the item and the balances
    // that paid for it land together or not at all); the group is emptied. Before the
    // save has been read the purchase's values are written alone.
    void savePowerData(SaveGroup& purchase);
    // Credits the seconds since the saved stamp to energySeconds and renews the stamp.
    void readPowerData();
    // Adds seconds to energySeconds; a negative credit adds nothing and the sum
    // saturates instead of wrapping.
    void creditEnergySeconds(std::int64_t seconds);
    // Wall-clock seconds modulo 10,000,000: the save file's time stamp.
    static std::uint32_t timeStamp();

    // Item vectors, built at the title's data load (each rebuilds its vector from empty).
    // Per recipe its ingredient ids ascending; entry n - 1 belongs to dish id 1000 + n.
    void initAllFinish();
    // The 83 foods 101..183 with level, price and texts. Moves the food levels of an old
    // save (keys game13_0..82) to the keys of their ids once, in one group with the marker.
    void initAllFoodVec();
    // count entries of best stars, cash and energy awards (saved for levels 1 to
    // reachedLevel, else 0) and their star sum in totalStars.
    void initAllStarVec(int count);
    // The sale price of a food: base raised 5 % per level, rounded half up.
    static float foodPrice(int basePrice, int level);

    // Album entries from the save; the dish list also unlocks dishes that became due.
    void initTasksCustomerVec();
    void initTasksDrinkVec();
    void initTasksRamenVec();
    // Unlock what has become due; with count, recount the unclaimed entries.
    void initCustomersAward(bool count);
    void initDrinksAward(bool count);
    // The same as a kitchen buy sees it: drink machine `machine` at `level` (not yet
    // saved), and the unlocks added to group to land with the level that made them due.
    void initDrinksAward(bool count, int machine, int level, SaveGroup& group);
    void initRamenAward(bool count);
    // newRamen, newDrinks and newCustomers recounted from the entries' states (1 is new).
    void recountNewEntries();
    // The 7 kitchen items from their saved levels (a damaged level is kept in 0..max).
    void initUpKitchenVec();
    // The three prize series with their owned flags, and the two shuffled draw pools.
    void initNdVec();
    void initNdData();
    // The series record of a prize, the one place that says whether it is owned;
    // null for an unknown id.
    NdModel* findNd(int id);
    bool isNdOwned(int id) const;

    std::uint32_t coins = 0;
    std::uint32_t cash = 0;
    int videoCount = 0;
    int phoneCapacity = 0;
    int phoneOrders = 0;
    int curLevel = 0;
    int reachedLevel = 0;
    int levelMoney = 0;
    int targetMoney = 0;
    int heartCapacity = 0;
    int levelStars = 0;
    int energy = 0;
    int energyMax = 0;
    int energySeconds = 0;
    int totalStars = 0;
    int snackLevel = 1;
    int catTip = 0;
    int storeOrigin = 0;
    int customersLeft = 20;
    int guideStep = 0;
    int newCustomers = 0;
    int newDrinks = 0;
    int newRamen = 0;
    int countdownMin = 4;
    int countdownSec = 60;
    int videoCooldown = 0;
    int lockLevel = 0;
    int spentStars = 0;
    float spawnInterval = 0.0f;
    float seatDelay = 0.0f;
    float restockSpeed = 1.0f;
    float bowlDelay = 1.0f;
    float cookSpeed = 1.0f;
    bool fullHeart = false;
    bool heartLocked = false;
    bool openAlbum = false;
    bool mapGuide = false;
    bool openKitchen = false;
    bool openNextLevel = false;
    bool phoneHint = false;
    bool rubbishHint = false;
    bool snackHint = false;
    bool dataLoaded = false;
    bool levelFreeFlag = false;
    bool videoFreeFlag = false;
    bool videoRewardPending = false;
    int levelMode = 0;
    int language = 0;
    std::vector<Food> allFoodVec;
    std::vector<UpKitchen> upKitchenVec;
    std::vector<Tasks> tasksRamenVec;
    std::vector<Tasks> tasksDrinkVec;
    std::vector<Tasks> tasksCustomerVec;
    std::vector<int> noodleList;
    std::vector<int> drinkList;
    std::vector<int> guestList;
    std::vector<std::vector<int>> allFinishVec;
    std::vector<std::vector<NdModel>> ndVec;
    // Draw pools: copies made by initNdData. Their owned flags are as they were then
    // and go stale after a draw; ask findNd / isNdOwned instead.
    std::vector<NdModel> ndPool1;
    std::vector<NdModel> ndPool2;
    std::vector<int> allStarVec;
    std::vector<int> cashAwardVec;
    std::vector<int> energyAwardVec;

    // Every second readPowerData has credited in this run. A span credited on its own,
    // such as an open pause menu's, leaves out what was credited meanwhile, so time in
    // the background is never counted twice.
    std::int64_t secondsAwayCredited = 0;

    // Puts every field back to its construction value (tests; a process starts fresh).
    void resetForTests();

private:
    GameData() = default;
    static GameData* instance;
};
