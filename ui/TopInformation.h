#pragma once
// The bar of cash, coins and energy that the screens opened over the map carry. It
// drops in 0.1 s after it is made; its coins and energy boxes lead to the store. The
// three statics follow the labels of the bar built last that still exists.
#include <cstdint>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Label;
class Ref;
}  // namespace eng

class TopInformation : public eng::Layer {
public:
    static constexpr int TAG_CASH_BOX = 1;
    static constexpr int TAG_COIN_BOX = 2;
    static constexpr int TAG_ENERGY_BOX = 3;
    static constexpr int kAtlas = 59;
    static constexpr float kSkinDelay = 0.1f;
    static constexpr float kMapSlide = 0.0704f;
    static constexpr float kMapSlideSeconds = 0.1f;
    static constexpr int kStoreZ = 10;

    static TopInformation* create();
    ~TopInformation() override;
    bool init() override;
    const char* kind() const override { return "TopInformation"; }

    void delayInit(float);
    void topSkin();
    void topAction();
    void uiCallback(eng::Ref* sender);
    static void updataData();

    static eng::Label* cash;
    static eng::Label* money;
    static eng::Label* power;

    std::int32_t originId = 0;
    // Set by the carrying screen while it finishes a transaction; the boxes do nothing.
    bool boxesLocked = false;
    // A box press leaves storeOrigin as it is (the store's own bar: the screen to return
    // to is still the one the player came from).
    bool passesOrigin = false;

protected:
    TopInformation() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    // This bar's own labels, compared (never read) when it goes.
    eng::Label* ownLabels[3] = {};
};
