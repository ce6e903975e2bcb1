#pragma once
// The title screen: shows its art at once, reads the save into GameData 0.1 s later,
// and enables Play once the marker picture has finished its asynchronous load. Back
// saves the balances and ends the application.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Event;
class Ref;
class Scene;
class Texture;
}  // namespace eng

class WelcomeScene : public eng::Layer {
public:
    static constexpr int TAG_PLAY = 10;
    static constexpr int kAtlasWelcome = 0;
    static constexpr int kAtlasMoreGame = 61;
    static constexpr float kDataLoadDelay = 0.1f;
    static constexpr int kMoreGamesFromLevel = 3;  // reachedLevel above 2
    static constexpr int kEnergyCapRaise = 9;
    static constexpr int kMoreGamesZ = 5;

    static eng::Scene* createScene();
    static WelcomeScene* create();
    ~WelcomeScene() override = default;
    bool init() override;
    const char* kind() const override { return "WelcomeScene"; }

    void initSkin();
    void delayInitXml(float);
    void delayPlay(eng::Texture* texture);
    void menuCallback(eng::Ref* sender);
    void moreCallback(eng::Ref* sender);
    // Bound to the layer's keyboard listener.
    void onKeyReleased(int keyCode, eng::Event* event);

protected:
    WelcomeScene() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void initPlayButton();
    void addMoreGames();
};
