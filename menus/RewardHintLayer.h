#pragma once
// The video offer: asks whether to watch a rewarded video. Yes sends the request to
// the host; the answer comes back later through the bridge. Modal, on a dim backdrop.
#include "engine/Layer.h"

class RewardHintLayer : public eng::Layer {
public:
    static constexpr int TAG_NO = 0;
    static constexpr int TAG_YES = 1;
    static constexpr int kAtlas = 64;  // "reward"

    static RewardHintLayer* create();
    bool init() override;
    const char* kind() const override { return "RewardHintLayer"; }

    void menuCallback(eng::Ref* sender);
    // Installs the listener that takes every touch while the offer is open.
    void shieldingClick();

    eng::Layer* contentLayer = nullptr;

protected:
    RewardHintLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
