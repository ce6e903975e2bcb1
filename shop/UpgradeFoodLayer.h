#pragma once
// The food upgrade screen: stars raise the sale price of the 83 upgradable foods, 5
// stars a level, up to level 4; a reset takes every food back to level 0 and returns
// the spent stars for 20 cash. Its own top bar sits above the panel.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Label;
class Ref;
}  // namespace eng
class TopInformation;
class UpgradeTableView;

class UpgradeFoodLayer : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr int TAG_RESET = 1;
    static constexpr int TAG_OK = 2;
    static constexpr int kOriginId = 4;
    static constexpr int kAtlas = 32;
    static constexpr float kBuildDelay = 0.1f;
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr float kStartScale = 0.3f;
    static constexpr float kMapSlideBack = 0.2f;

    static UpgradeFoodLayer* create();
    bool init() override;
    const char* kind() const override { return "UpgradeFoodLayer"; }

    void delayInit(float);
    void initSkin();
    void updataCount(float);
    void resetCallback(eng::Ref* sender);
    void closeCallback(eng::Ref* sender);
    void middleAction(eng::Node* layer);

    // The stars a food upgrade can use: totalStars - spentStars.
    static int freeStars();

    TopInformation* topBar = nullptr;
    eng::Layer* contentLayer = nullptr;
    eng::Label* starLabel = nullptr;
    UpgradeTableView* foodList = nullptr;
    int resetCost = 20;

protected:
    UpgradeFoodLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
