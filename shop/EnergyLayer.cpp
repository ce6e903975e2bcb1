#include "shop/EnergyLayer.h"

#include <cstdint>

#include "foundation/GameData.h"
#include "shop/StoreTables.h"

EnergyLayer::EnergyLayer()
    : StorePage(Setup{kTagBase, kAtlas, "store_energy_X", "energy", 1, true, energyPacks, kEnergyPackCount}) {}

EnergyLayer* EnergyLayer::create() { return eng::makeNode<EnergyLayer>(); }

bool EnergyLayer::pay(const StorePack& pack) {
    GameData* data = GameData::getInstance();
    // At or over the cap a pack would be clamped away after its cash was taken.
    if (data->cash < static_cast<std::uint32_t>(pack.price) || data->energy >= data->energyMax) return false;
    data->cash -= static_cast<std::uint32_t>(pack.price);
    data->energy += pack.amount;
    if (data->energy >= data->energyMax) data->energy = data->energyMax;
    return true;
}
