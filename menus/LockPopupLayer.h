#pragma once
// The lock's conditions: the level to finish and the stars to collect, or the end
// text on the last lock. OK opens the lock when both hold and closes in every case.
// Takes every touch; no backdrop.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Ref;
}

class LockPopupLayer : public eng::Layer {
public:
    static constexpr int kAtlas = 30;
    static constexpr int kEndLock = 511;
    static constexpr float kTextSize = 30.f;

    static LockPopupLayer* create();
    ~LockPopupLayer() override = default;
    bool init() override;
    const char* kind() const override { return "LockPopupLayer"; }

    void initSkin(int level);
    void layerAction(eng::Node* layer);
    void menuCallback(eng::Ref* sender);

    // The row of a lock level 31..496 in the condition table; -1 for any other value.
    static int conditionRow(int level);

protected:
    LockPopupLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
