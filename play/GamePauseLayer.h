#pragma once
// The pause menu over a running level: a quarter of a second after it opens it pauses
// the whole engine (the level's timers, actions and energy clock); it offers continue,
// replay (3 energy) and back to the map, and the music and effect switches. Every way
// out first credits the wall-clock time it was open to the energy clock.
#include <cstdint>
#include <vector>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Menu;
class Ref;
class Sprite;
}  // namespace eng

class GamePauseLayer : public eng::Layer {
public:
    // Button and switch tags.
    static constexpr int TAG_REPLAY = 1;
    static constexpr int TAG_TO_MAP = 2;
    static constexpr int TAG_MUSIC = 1;
    static constexpr int TAG_EFFECTS = 2;
    static constexpr int kAtlas = 54;   // "pause"
    static constexpr int kLevelZ = 50;  // on the level layer, tagged TAG_PAUSE_MENU
    static constexpr int kSelfeAdZ = 10;
    static constexpr int kReplayCost = 3;  // energy
    static constexpr int kSecondsPerEnergy = 300;
    static constexpr float kPauseDelay = 0.25f;

    static GamePauseLayer* create();
    ~GamePauseLayer() override = default;
    bool init() override;
    const char* kind() const override { return "GamePauseLayer"; }

    void initSkin();
    void skinAction();
    void pauseDelay(float);
    void toggleCallback(eng::Ref* sender);
    void resumeCallback(eng::Ref* sender);
    void menuCallback(eng::Ref* sender);
    void updatePower();

    eng::Sprite* box = nullptr;
    std::int64_t pauseStart = 0;
    std::int64_t pauseEnd = 0;
    std::int64_t awayCreditedAtOpen = 0;  // GameData::secondsAwayCredited when opened

protected:
    GamePauseLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    // The first way out taken: every button is shut, so nothing is credited or spent twice.
    bool leave();
    void musicOnLeaving();
    void addToggle(int tag, const char* onSymbol, const char* offSymbol, bool on, float x, float y);

    std::vector<eng::Menu*> menus;
    bool left = false;
};
