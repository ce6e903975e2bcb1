/*
 * Carries the game through start-up, interruptions and shutdown. Start-up sets the view and its
 * scaling before the first scene runs. The two interruption handlers work as a pair: the time
 * stamp saved on leaving is what the return measures the time away against, and both leave music
 * and balances alone until the save has been loaded.
 */
#include "foundation/GameApp.h"

#include <memory>

#include "engine/AudioEngine.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"

// Needs no dataLoaded check: before the load savePowerData leaves its group empty and writes
// nothing.
GameApp::~GameApp() { GameData::getInstance()->savePowerData(); }

void GameApp::initContextAttributes() {
    eng::ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    setContextAttributes(attributes);
}

bool GameApp::applicationDidFinishLaunching() {
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.getView()) {
        auto view = std::make_unique<eng::View>("Nuvelta", stage.getScreenSize());
        view->setFrameSize(view->getFrameSize());
        stage.setView(std::move(view));
    }
    // A phone taller than the design shows all of it, with bands, rather than cut its sides.
    stage.getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FixedHeightShowAll);
    // Reads the design size back from the view, so it must follow setDesignResolutionSize.
    stage.setContentScaleFactor(kDesignHeight / stage.getView()->getDesignResolutionSize().height);
    stage.setDisplayStats(false);
    stage.setAnimationInterval(1.0 / 60.0);
    stage.runWithScene(firstScene_ ? firstScene_() : nullptr);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Stage& stage = eng::Stage::instance();
    stage.stopAnimation();
    GameData* data = GameData::getInstance();
    if (data->dataLoaded) {
        if (SoundData::getInstance()->musicOn) eng::AudioEngine::instance().pauseMusic();
        data->savePowerData();
    }
    stage.pause();
}

void GameApp::applicationWillEnterForeground() {
    eng::Stage& stage = eng::Stage::instance();
    eng::Node* scene = stage.getRunningScene();
    eng::Node* levelLayer = scene ? scene->getChildByTag(TAG_LEVEL_LAYER) : nullptr;
    const bool pauseMenuOpen = levelLayer && levelLayer->getChildByTag(TAG_PAUSE_MENU);
    // With the pause menu open the stage stays paused, so the level behind it does not run on; the
    // animation restarts either way.
    if (!pauseMenuOpen) stage.resume();
    stage.startAnimation();
    GameData* data = GameData::getInstance();
    if (data->dataLoaded) {
        data->readPowerData();
        if (SoundData::getInstance()->musicOn) eng::AudioEngine::instance().resumeMusic();
    }
}
