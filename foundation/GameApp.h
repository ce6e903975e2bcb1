#pragma once
// The application object: sets up the view and protects the balances across
// interruptions (saved on going to the background, time away credited on return).
#include "engine/Application.h"

namespace eng {
class Scene;
}

class GameApp : public eng::Application {
public:
    // The first scene to run: the hosts give the title, some tests a plain scene. It is
    // given here because the start-up sits below the screens and does not know them.
    using SceneFactory = eng::Scene* (*)();
    explicit GameApp(SceneFactory firstScene) : firstScene_(firstScene) {}
    ~GameApp() override;

    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneFactory firstScene_;
};
