#include "shop/CoinLayr.h"

#include <cstdint>
#include <limits>

#include "foundation/GameData.h"
#include "shop/StoreTables.h"

CoinLayr::CoinLayr()
    : StorePage(Setup{kTagBase, kAtlas, "store_coin_X", "coin", 2, false, coinPacks, kCoinPackCount}) {}

CoinLayr* CoinLayr::create() { return eng::makeNode<CoinLayr>(); }

bool CoinLayr::pay(const StorePack& pack) {
    GameData* data = GameData::getInstance();
    const auto price = static_cast<std::uint32_t>(pack.price);
    const auto amount = static_cast<std::uint32_t>(pack.amount);
    // A pack the coin balance cannot hold whole is refused before it is paid for, as a
    // full energy bar refuses an energy pack.
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - data->coins;
    if (data->cash < price || amount > room) return false;
    data->cash -= price;
    data->coins += amount;
    return true;
}
