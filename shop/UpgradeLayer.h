#pragma once
// The kitchen upgrade screen: the seven kitchen items in a scrolling list, bought and
// upgraded with cash and coins, under its own top bar. The panel is built 0.1 s after
// the screen and pops in.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Ref;
}  // namespace eng
class KitchenUpgradeTableView;
class TopInformation;

class UpgradeLayer : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr int kOriginId = 1;
    static constexpr int kAtlas = 33;
    static constexpr float kBuildDelay = 0.1f;
    static constexpr float kStartScale = 0.3f;
    static constexpr float kMapSlideBack = 0.2f;

    static UpgradeLayer* create();
    bool init() override;
    const char* kind() const override { return "UpgradeLayer"; }

    void delayInit(float);
    void initSkin();
    void middleAction(eng::Node* layer);
    void menuCallback(eng::Ref* sender);

    TopInformation* topBar = nullptr;
    eng::Layer* contentLayer = nullptr;
    KitchenUpgradeTableView* itemList = nullptr;

protected:
    UpgradeLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
