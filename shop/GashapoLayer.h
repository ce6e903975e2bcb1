#pragma once
// The capsule machine: two machines that take coins and draw a prize from their pool,
// a 3-second machine run with a looping sound, then the prize reveal over the screen.
// Full screen and modal; its own background covers what is below.
#include <vector>

#include "engine/Layer.h"
#include "foundation/NdModel.h"

namespace eng {
class Armature;
class Label;
class Menu;
}  // namespace eng

class GashapoLayer : public eng::Layer {
public:
    // Button tags; the menus carry the same tags.
    static constexpr int TAG_CLOSE = 0;
    static constexpr int TAG_MACHINE_1 = 1;
    static constexpr int TAG_MACHINE_2 = 2;
    static constexpr int TAG_COIN_BOX = 3;
    static constexpr float kRunSeconds = 3.0f;
    static constexpr int kLoopSoundSlot = 9;

    static GashapoLayer* create();
    bool init() override;
    void onExit() override;
    const char* kind() const override { return "GashapoLayer"; }

    void initSkin();
    void menuCallback(eng::Ref* sender);
    void armatureCallback(eng::Ref* sender);

    // A draw is under way from a paid press until armatureCallback. Not to be confused
    // with eng::Node::isRunning, which says the layer is on a running scene.
    bool isDrawRunning() const;
    eng::Armature* machine() const;

    int price1 = 500;
    int price2 = 1500;
    int armatureTag = 123;
    eng::Layer* contentLayer = nullptr;
    eng::Label* coinLabel = nullptr;
    std::vector<eng::Menu*> menus;
    NdModel prize;
    bool prizeIsNew = false;  // drawn for the first time: the reveal shows the badge

protected:
    GashapoLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void startRun(int price, const std::vector<NdModel>& pool);
    void setMenusEnabled(bool enabled);
    void stopLoopSound();
};
