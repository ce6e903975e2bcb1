#pragma once
// The store's coin page: five coin packs bought with cash.
#include "engine/NodeFactory.h"
#include "shop/StorePage.h"

class CoinLayr : public StorePage {
public:
    static constexpr int kTagBase = 1201;  // items 1-5 carry 1202-1206
    static constexpr int kAtlas = 37;

    static CoinLayr* create();
    const char* kind() const override { return "CoinLayr"; }

protected:
    CoinLayr();
    bool pay(const StorePack& pack) override;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
