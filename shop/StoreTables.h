#pragma once
// The store's packs: what each item of a page gives and costs. Data only; the values
// live in store_tables.cpp.

// One pack of a store page. Prices are whole cash units.
struct StorePack {
    int amount;              // coins or energy given
    int price;               // cash taken
    const char* picture;     // sprite frame of the pack
    const char* ribbonText;  // the saving shown on its ribbon, or null for no ribbon
    float ribbonTextX;       // x of that text from the centre, in visible heights
};

constexpr int kCoinPackCount = 5;    // coin items 1-5, index k - 1
constexpr int kEnergyPackCount = 3;  // energy items 1-3, index k - 1
extern const StorePack coinPacks[kCoinPackCount];
extern const StorePack energyPacks[kEnergyPackCount];
