/*
 * Shows a logo on white while sounds and atlases are preloaded, then replaces the scene with the
 * level map. Each stage starts the next: init schedules addMaterial, whose asynchronous picture
 * load calls pvrPlistImageAsyncCallback, which schedules assetsLoaded. Two counters in the layer
 * decide when loading counts as finished.
 */
#include "menus/LoadingScene.h"

#include "engine/AudioEngine.h"
#include "engine/ColorLayer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "foundation/ImageControl.h"
#include "foundation/Utils.h"
#include "menus/LevelScene.h"
#include "menus/TitleTables.h"

namespace {

constexpr const char* kMarker = "LoadingLogo.png";
constexpr float kLogoScale = 0.9f;

}  // namespace

eng::Scene* LoadingScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    if (LoadingScene* layer = LoadingScene::create()) scene->addChild(layer, 0);
    return scene;
}

LoadingScene* LoadingScene::create() { return eng::makeNode<LoadingScene>(); }

bool LoadingScene::init() {
    if (!eng::Layer::init()) return false;
    ImageControl::initImageResourse(kAtlasLoading);
    if (eng::ColorLayer* white = eng::ColorLayer::create(eng::Color4B{255, 255, 255, 255})) addChild(white, 0);
    // A plain image of the package, the same file the marker load asks for.
    if (eng::Sprite* logo = eng::Sprite::create(kMarker)) {
        logo->setPosition(Utils::getInstance()->setAbsolutePos(320, 700));
        logo->setScale(kLogoScale);
        addChild(logo, 1);
    }
    scheduleOnce(&LoadingScene::addMaterial, kPreloadDelay);
    return true;
}

void LoadingScene::addMaterial(float) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.preloadMusic(loadingMusic);
    for (const char* effect : loadingEffects) audio.preloadEffect(effect);
    for (int atlas : loadingAtlases) ImageControl::initImageResourse(atlas);
    // Requested after all the preload calls, so its callback serves as the signal to move on.
    eng::TextureCache::instance().addImageAsync(kMarker, this, &LoadingScene::pvrPlistImageAsyncCallback);
}

void LoadingScene::pvrPlistImageAsyncCallback(eng::Texture*) {
    ++loadsDone;
    // Raising loadsExpected needs as many addImageAsync calls, or the hand-over is never
    // scheduled. The texture is ignored: the callback itself counts, not the picture.
    if (loadsDone == loadsExpected) scheduleOnce(&LoadingScene::assetsLoaded, kHandOverDelay);
}

void LoadingScene::assetsLoaded(float) {
    // If no map scene can be made, the loading screen stays.
    if (eng::Scene* map = LevelScene::createScene()) eng::Stage::instance().replaceScene(map);
}
