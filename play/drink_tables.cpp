#include "play/DrinkTables.h"

// 15 for machine 1's first variety, 5 more a machine, 10 more a variety.
const int drinkPriceTable[kDrinkMachines][kDrinkVarieties] = {
    {15, 25, 35, 45, 55, 65, 75},
    {20, 30, 40, 50, 60, 70, 80},
    {25, 35, 45, 55, 65, 75, 85},
};
