#pragma once
// Sale price of each drink, by machine 1-3 (row machine - 1) and variety 1-7 (column
// variety - 1). Data only; values in drink_tables.cpp.
constexpr int kDrinkMachines = 3;
constexpr int kDrinkVarieties = 7;
extern const int drinkPriceTable[kDrinkMachines][kDrinkVarieties];
