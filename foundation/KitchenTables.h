#pragma once
// Constant tables: the kitchen items, the capsule prize series and the
// customer album constants. Data only; the values live in kitchen_tables.cpp.

constexpr int KITCHEN_ITEM_COUNT = 7;     // items 1-7, row k = id - 1
constexpr int KITCHEN_LEVEL_COLUMNS = 8;  // column = level 0-7

// kitchenTables: row k = item k + 1, column L = level. Cells past an item's data are 0.
//   cash[k][L], coin[k][L]  price of the next level when the item is at level L (L < max)
//   effect[k][L]            effect value of level L + 1 (so effect[k][L - 1] is level L's)
//   unlock[k][L]            level to reach before level L + 1 can be bought (L < max)
// Item 4 tops out at level 8, which has no column: a reader at the top level must not
// index column maxLevel (the unlock level is not used there).
struct KitchenTableSet {
    int maxLevel[KITCHEN_ITEM_COUNT];
    int cash[KITCHEN_ITEM_COUNT][KITCHEN_LEVEL_COLUMNS];
    int coin[KITCHEN_ITEM_COUNT][KITCHEN_LEVEL_COLUMNS];
    float effect[KITCHEN_ITEM_COUNT][KITCHEN_LEVEL_COLUMNS];
    int unlock[KITCHEN_ITEM_COUNT][KITCHEN_LEVEL_COLUMNS];
};
extern const KitchenTableSet kitchenTables;

// ndSeriesTable: the 45 capsule prizes as (id, grade, stars), series 1, 2, 3 in table
// order; series s (1-3) holds ndSeriesSize[s - 1] consecutive rows, ids s001..s0xx.
constexpr int ND_SERIES_COUNT = 3;
constexpr int ND_PRIZE_COUNT = 45;
constexpr int ND_COL_ID = 0;
constexpr int ND_COL_GRADE = 1;
constexpr int ND_COL_STARS = 2;
extern const int ndSeriesSize[ND_SERIES_COUNT];
extern const int ndSeriesTable[ND_PRIZE_COUNT][3];

// Customer album constants: customers 1-8 (8 is the special customer, type 10).
constexpr int CUSTOMER_COUNT = 8;
constexpr int CUSTOMER_UNLOCK_COUNT = 7;  // customer 8 is unlocked by the level scene
// (cash, coins) of customer id at index id - 1.
extern const int customerRewardTable[CUSTOMER_COUNT][2];
// Unlock level of customers 1-7 at index id - 1: unlocked once reachedLevel is above it.
extern const int customerUnlockTable[CUSTOMER_UNLOCK_COUNT];
