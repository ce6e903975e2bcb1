#pragma once
// The free-reward popup, of three kinds: the no-video notice (0), the reward of a
// watched video, coins or one cash plus one energy flying to the top bar (1), and
// coins for a tapped full-screen ad (2). Its makers add it to the running scene at
// z 100 with TAG_FREE_REWARD, never while one is there. Takes every touch; no backdrop.
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class FreeLayer : public eng::Layer {
public:
    static constexpr int KIND_NO_VIDEO = 0;
    static constexpr int KIND_VIDEO_REWARD = 1;
    static constexpr int KIND_COINS = 2;
    static constexpr int TAG_COIN_CLAIM = 777;  // the button of kind 2
    static constexpr int kAtlas = 60;           // "level_free"

    static FreeLayer* create();
    bool init() override;
    const char* kind() const override { return "FreeLayer"; }

    void initSkin(int rewardKind);
    // Kind 1's claim button: credits the reward at once and sends the icons off.
    void menuCallback(eng::Ref* sender);
    // The button of kinds 0 and 2.
    void closeCallback(eng::Ref* sender);
    void spriteAction(eng::Sprite* sprite, eng::Vec2 target);
    // One kind-1 icon has landed; the last one closes the popup.
    void callFunc(eng::Node* node);
    // With the music switch on: true resumes the music (or starts it), false pauses it.
    void openBackgroundMusic(bool open);

    int iconsToLand = 2;
    bool claimed = false;
    int rewardAmount = 0;  // kind 1: 1 is one cash, else coins
    int coinAmount = 0;    // kind 2, back to 0 once added

protected:
    FreeLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    // The first icon of kind 1 shows what rewardAmount gives.
    const char* rewardIcon() const;
};
