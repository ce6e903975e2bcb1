#pragma once
// The house ad for promoted game 4: OK opens its page, close only closes. Shown at once,
// with no pop-in; silent buttons. The pause menu adds one over itself each time it opens.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

class SelfeAd : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr int kPromotedGame = 4;  // also the OK button's tag and the page it opens
    static constexpr int kAtlas = 65;        // "selfeAd"

    static SelfeAd* create();
    ~SelfeAd() override = default;
    bool init() override;
    const char* kind() const override { return "SelfeAd"; }

    void initSkin();
    void menuCallback(eng::Ref* sender);

    eng::Layer* contentLayer = nullptr;

protected:
    SelfeAd() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
