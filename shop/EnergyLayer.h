#pragma once
// The store's energy page: three energy packs bought with cash, refused while the
// energy bar is full.
#include "engine/NodeFactory.h"
#include "shop/StorePage.h"

class EnergyLayer : public StorePage {
public:
    static constexpr int kTagBase = 1301;  // items 1-3 carry 1302-1304
    static constexpr int kAtlas = 38;

    static EnergyLayer* create();
    const char* kind() const override { return "EnergyLayer"; }

protected:
    EnergyLayer();
    bool pay(const StorePack& pack) override;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
