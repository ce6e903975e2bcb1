#pragma once
// The capsule collection book: one page per prize series, a tab for each, popped in
// over a dimmed screen. It only reads the prize records.
#include <vector>

#include "engine/Layer.h"

namespace eng {
class LayerMultiplex;
class MenuItemToggle;
}  // namespace eng

class GashapoCollectLayer : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr int kSeriesCount = 3;
    static constexpr float kPopUpScale = 1.1f;
    static constexpr float kPopUpSeconds = 0.2f;
    static constexpr float kPopDownSeconds = 0.07f;

    static GashapoCollectLayer* create();
    bool init() override;
    const char* kind() const override { return "GashapoCollectLayer"; }

    void initSkin(int tab);
    void mulitplexSkin();
    void toggleCallback(eng::Ref* sender);
    void menuCallback(eng::Ref* sender);
    void inAction();
    void inCallback(eng::Ref* sender);
    void outAction();
    void outCallback(eng::Ref* sender);

    eng::Layer* contentLayer = nullptr;
    eng::LayerMultiplex* pageSwitcher = nullptr;
    std::vector<eng::MenuItemToggle*> tabToggles;
    int currentTab = 0;

protected:
    GashapoCollectLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
