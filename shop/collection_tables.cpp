// The album's three tabs.
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "shop/CollectionTables.h"

// Each row ties a name prefix, a GameData vector and a save key of the same kind, so these change
// together. The vectors are given by address, not copied.
const AlbumTabData albumTabs[kAlbumTabCount] = {
    {"tasks_ramen_name_0", &GameData::tasksRamenVec, SaveKeys::kRamenState, "unknownNoodle.png", 0.16f, 0.5f, 25.f, 1.f,
     0.27f, 0.85f, 0.65f, 100},
    {"tasks_drinks_name_0", &GameData::tasksDrinkVec, SaveKeys::kDrinkState, "unknownDrinks.png", 0.16f, 1.f, 27.f,
     0.5f, 0.28f, 0.8f, 0.f, 10000},
    {"tasks_customers_name_0", &GameData::tasksCustomerVec, SaveKeys::kCustomerState, "unknownCustomers.png", 0.01f,
     0.75f, 27.f, 0.5f, 0.28f, 0.8f, 0.f, 100},
};
