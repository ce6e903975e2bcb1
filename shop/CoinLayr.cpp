#include "shop/CoinLayr.h"

#include <cstdint>
#include <limits>

#include "foundation/GameData.h"
#include "shop/StoreTables.h"

CoinLayr::CoinLayr() : StorePage(Setup{kTagBase, kAtlas, "store_coin_X", "coin", 2, false, coinPacks, kCoinPackCount}) {}

CoinLayr* CoinLayr::create() { return eng::makeNode<CoinLayr>(); }

bool CoinLayr::pay(const StorePack& pack) {
    GameData* data = GameData::getInstance();
    const auto price = static_cast<std::uint32_t>(pack.price);
    if (data->cash < price) return false;
    data->cash -= price;
    // Coins never wrap round to a small balance.
    const auto amount = static_cast<std::uint32_t>(pack.amount);
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - data->coins;
    data->coins += amount < room ? amount : room;
    return true;
}
