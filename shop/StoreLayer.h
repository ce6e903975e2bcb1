#pragma once
// The store: coin and energy packs for cash, on two pages behind two tabs, dropping in
// from the top over the map with its own top bar. Closing it re-creates the screen the
// player came from (storeOrigin) and clears the origin.
#include <vector>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Label;
class LayerMultiplex;
class MenuItemToggle;
class Ref;
}  // namespace eng
class TopInformation;

class StoreLayer : public eng::Layer {
public:
    // Pages (storePage): the tab tags, currentTab and initMulitplex's argument.
    static constexpr int kCoinPage = 1;
    static constexpr int kEnergyPage = 2;
    static constexpr int TAG_CLOSE = 0;
    static constexpr int kOriginId = 1;
    static constexpr int kAtlas = 35;
    static constexpr int kPopupZ = 10;
    // storeOrigin: the screen re-created on close.
    static constexpr int kFromKitchen = 1;
    static constexpr int kFromPanel = 2;
    static constexpr int kFromAlbum = 3;
    static constexpr int kFromFoods = 4;
    static constexpr float kCloseDelay = 0.6f;
    static constexpr float kMapSlideBack = 0.2f;
    static constexpr float kRestY = 20.f;

    static StoreLayer* create();
    bool init() override;
    const char* kind() const override { return "StoreLayer"; }

    void initSkin();
    void initMulitplex(int page);
    void menuCallback(eng::Ref* sender);
    void closeCallback(eng::Ref* sender);
    void inAction();
    void outAction();
    void close(float);

    // The popup that storeOrigin names, or null for none.
    static eng::Node* createOrigin(int origin);

    TopInformation* topBar = nullptr;
    eng::Layer* contentLayer = nullptr;
    eng::LayerMultiplex* pageSwitcher = nullptr;
    std::vector<eng::MenuItemToggle*> tabToggles;
    std::vector<eng::Label*> tabLabels;
    int currentTab = 0;

protected:
    StoreLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void selectTab(int page);
};
