#pragma once
// The prize reveal over the capsule machine: the capsule opens on the prize with its
// grade badge, name and a turning halo. A prize drawn for the first time is marked
// owned at once and gets the "new!" badge. Modal; a tap anywhere, once the capsule is
// open, takes it away.
#include "engine/Layer.h"
#include "foundation/NdModel.h"

namespace eng {
class Sprite;
}
class SaveGroup;

class ShowGashapo : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr float kMoveDelay = 0.2f;
    static constexpr float kMoveSeconds = 0.3f;
    // The close button and fanfare come once the capsule is fully open.
    static constexpr float kOpenSeconds = kMoveDelay + kMoveSeconds;
    static constexpr float kHaloDegreesPerFrame = 1.5f;
    static constexpr float kTopShift = -200.f;
    static constexpr float kBottomShift = 260.f;

    static ShowGashapo* create();
    bool init() override;
    const char* kind() const override { return "ShowGashapo"; }

    // Records the prize as owned first, then shows it.
    void initSkin(NdModel prize);
    // Shows a prize already recorded; firstTime adds the "new!" badge.
    void initSkin(NdModel prize, bool firstTime);
    // Marks the prize owned and saves it; true when it was not owned before.
    static bool recordOwned(int prizeId);
    // The same with its save value added to group, to land with the coins paid for it.
    static bool recordOwned(int prizeId, SaveGroup& group);
    void moveAct(eng::Node* node, float dx);
    void moveCallback(eng::Ref* sender);
    void updateRotate(float dt);
    void actionCallback(eng::Ref* sender);
    void menuCallback(eng::Ref* sender);

    eng::Layer* contentLayer = nullptr;
    eng::Sprite* halo = nullptr;

protected:
    ShowGashapo() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
