#pragma once
// The not-enough hint: coins (kind 1) or energy (kind 2) ran short. Yes puts the store,
// open on that page, in place of the screen under the hint and records that screen in
// storeOrigin; No only closes the hint.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Ref;
}  // namespace eng

class TopUpHintsLayer : public eng::Layer {
public:
    // Kinds, numbered like the store's pages.
    static constexpr int kCoins = 1;
    static constexpr int kEnergy = 2;
    static constexpr int TAG_NO = 0;
    static constexpr int TAG_YES = 1;
    static constexpr int kStoreZ = 10;

    static TopUpHintsLayer* create();
    bool init() override;
    const char* kind() const override { return "TopUpHintsLayer"; }

    void initSkin(int kind);
    void menuCallback(eng::Ref* sender);
    void layerAction();

    eng::Layer* contentLayer = nullptr;
    int hintKind = 0;

protected:
    TopUpHintsLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    // The screen the store replaces: the panel holding the hint (energy), or the
    // kitchen screen whose panel holds it (coins).
    eng::Node* screenUnder() const;
};
