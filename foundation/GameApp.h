#pragma once
// The application object: sets up the view and protects the balances across
// interruptions (saved on going to the background, time away credited on return).
#include "engine/Application.h"

namespace eng {
class Scene;
}

class GameApp : public eng::Application {
public:
    GameApp() = default;
    ~GameApp() override;

    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The first scene to run: the title unless a test asks for another (null restores it).
    using SceneFactory = eng::Scene* (*)();
    static void setFirstScene(SceneFactory factory);
    static SceneFactory firstScene();
};
