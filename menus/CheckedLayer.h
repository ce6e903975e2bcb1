#pragma once
// The pre-level panel over the map: the level's number, best stars and money goal,
// the dishes customers may order, Play and close, with the top bar above. Play costs
// 3 energy; the level scene follows 0.5 s later. With less than 3 energy Play leads
// to the not-enough hint instead.
#include <functional>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Ref;
class Scene;
}  // namespace eng
class GuideLayer;
class NoodleTableView;
class TopInformation;

class CheckedLayer : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr int TAG_PLAY = 100;
    static constexpr int TAG_NOODLES = 50;
    static constexpr int kAtlas = 40;
    static constexpr int kOriginId = 2;
    static constexpr int kPlayCost = 3;
    static constexpr int kRateFromLevel = 6;  // curLevel above 5
    static constexpr int kRateOdds = 30;
    static constexpr int kPopupZ = 10;
    static constexpr int kGuideZ = 50;
    static constexpr float kBuildDelay = 0.1f;
    static constexpr float kGuideDelay = 0.3f;
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kPlayGuard = 0.65f;

    static CheckedLayer* create();
    ~CheckedLayer() override = default;
    bool init() override;
    const char* kind() const override { return "CheckedLayer"; }

    void delayInit(float);
    void middleSkin();
    void middleAction();
    void actionCallback(eng::Ref* sender);
    void uiCallback(eng::Ref* sender);
    void playGame(float);
    void changeChecked(float);
    void delayCreateGuide(float);

    eng::Layer* contentLayer = nullptr;
    TopInformation* topBar = nullptr;
    NoodleTableView* noodleTable = nullptr;
    bool playPressed = false;
    GuideLayer* guide = nullptr;

protected:
    CheckedLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void startPlay();
};
