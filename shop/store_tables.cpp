// The store's coin and energy packs.
#include "shop/StoreTables.h"

// The first three packs keep 100 to 1; 150000 would then be 1500, and 12% less makes 1320.
const StorePack coinPacks[kCoinPackCount] = {
    {2000, 20, "coin_1.png", nullptr, 0.f},       {6000, 60, "coin_2.png", nullptr, 0.f},
    {72000, 720, "coin_3.png", nullptr, 0.f},     {150000, 1320, "coin_4.png", "12%", -0.0775f},
    {307300, 2520, "coin_5.png", "18%", 0.0925f},
};

// At 3 for 10, 15 would be 50; 50% off leaves 25.
const StorePack energyPacks[kEnergyPackCount] = {
    {3, 10, "energy_2.png", nullptr, 0.f},
    {6, 20, "energy_3.png", nullptr, 0.f},
    {15, 25, "energy_4.png", "50%", -0.2492f},
};
