/*
 * Builds the scrolling map and decides what opens over it. init works in a fixed order: tiles,
 * scroll view, limits, then controls and buttons, because the later steps use the sizes of the
 * earlier ones. Once the scene has settled, onEnterSettled follows at most one of the flags in
 * GameData, and guideStep or openPanel does the showing. Back is refused while a panel is starting
 * its level.
 */
#include "menus/LevelScene.h"

#include <algorithm>
#include <cstdint>

#include "bridge/AdHelper.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyboardListener.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/WallClock.h"
#include "foundation/CalculateTimes.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TutorialStep.h"
#include "foundation/VisibleRect.h"
#include "menus/CheckedLayer.h"
#include "menus/MapTables.h"
#include "menus/WelcomeScene.h"
#include "shop/CollectionLayer.h"
#include "shop/UpgradeLayer.h"
#include "ui/GuideLayer.h"

// CheckedLayer slides this layer back when it closes, and has to test it for null because the
// destructor below clears it.
eng::Layer* LevelScene::moveLayer = nullptr;

// The scene comes back even when its layer could not be made, so a scene in hand does not prove
// that there is a map in it.
eng::Scene* LevelScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    scene->setTag(TAG_MAP);
    if (LevelScene* layer = LevelScene::create()) scene->addChild(layer, 0, TAG_MAP);
    return scene;
}

LevelScene* LevelScene::create() { return eng::makeNode<LevelScene>(); }

LevelScene::~LevelScene() {
    // A newer map may already have taken the pointer over.
    if (moveLayer == topLayer) moveLayer = nullptr;
}

bool LevelScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::WallClock& clock = eng::WallClock::instance();
    // Joins whole seconds and the millisecond part: 100 s and 250000 microseconds give 100250. The
    // cast below keeps the low 32 bits as the seed.
    const std::int64_t millis = clock.seconds() * 1000 + (clock.microseconds() % 1000000) / 1000;
    eng::Random::instance().seed(static_cast<std::uint32_t>(millis));
    ImageControl::initImageResourse(kAtlasMap);
    GameData* data = GameData::getInstance();
    data->savePowerData();

    if (CalculateTimes* energyClock = CalculateTimes::create()) {
        energyClock->calculate();
        addChild(energyClock);
    }
    if (eng::KeyboardListener* keys = eng::KeyboardListener::create()) {
        keys->onKeyReleased = [this](int code, eng::Event* event) { onKeyReleased(code, event); };
        eng::EventDispatcher::instance().addWithSceneGraphPriority(keys, this);
    }

    const eng::Size visible = VisibleRect::getVisibleRect().size;
    scrollView = eng::ScrollView::create(visible);
    if (!scrollView) return false;
    scrollView->setPosition(0.f, 0.f);
    scrollView->setAnchorPoint(eng::Vec2(0.f, 0.f));
    eng::Layer* content = eng::Layer::create();
    if (!content) return false;
    content->setAnchorPoint(eng::Vec2(0.f, 0.f));
    float width = 0.f;
    float height = 0.f;
    buildTiles(content, width, height);
    content->setContentSize(eng::Size(width, height));
    scrollView->addChild(content);
    scrollView->setBounceable(true);
    scrollView->setDirection(eng::ScrollView::Direction::Vertical);
    scrollView->setContentSize(eng::Size(width, height));
    scrollView->setDelegate(this);
    addChild(scrollView, 0);
    // A map narrower or shorter than the screen would make the two clamps of the
    // scroll handler undo each other for ever.
    minOffsetX = std::min(0.f, visible.width - width);
    // The lowest offset that still fills the screen: a map of 40000 on a screen of 1136 gives
    // -38864, while a map of 900 gives 0 and not 236.
    minOffsetY = std::min(0.f, visible.height - height);
    // Must be set before createBtn, since placeLock caps the scroll height at this value and would
    // cap it at 0.
    mapHeight = height;

    uiSkin();
    // Runs after the scroll view has its full size, because placeLock then shortens it to end near
    // the lock.
    createBtn(content);

    AdHelper* ads = AdHelper::getInstance();
    ads->showBannerAd(false);
    ads->chackAd();
    data->initUpKitchenVec();
    return true;
}

// Stacks the tiles from the bottom up and returns the map's size through width and height. Tile 0
// has to exist, since the spacing and the width are taken from it alone.
void LevelScene::buildTiles(eng::Node* content, float& width, float& height) {
    const float designHeight = eng::Stage::instance().getDesignSize().height;
    // Stretches the tiles to the screen's width: with a design height of 1136, a right edge at 720
    // gives 1.125. Heights are not scaled, so they add up as they are.
    const float sx = (1136.f / designHeight) * (VisibleRect::right().x / 640.f);
    float tileHeight = 0.f;
    height = 0.f;
    for (int i = 0; i < MAP_TILE_COUNT; ++i) {
        // The pictures are used a second time from the first one on. The index wraps once, so the
        // tile count may be at most twice the picture count.
        const std::string frame =
            NumberedName::of("level_background%d.png", i < MAP_TILE_PICTURES ? i : i - MAP_TILE_PICTURES);
        eng::Sprite* tile = eng::Sprite::createWithSpriteFrameName(frame);
        if (!tile) continue;
        if (i == 0) {
            tileHeight = tile->getContentSize().height;
            width = tile->getContentSize().width * sx;
        }
        tile->setScaleX(sx);
        tile->setAnchorPoint(eng::Vec2(0.f, 0.f));
        tile->setPosition(0.f, static_cast<float>(i) * tileHeight);
        content->addChild(tile);
        height += tile->getContentSize().height;
    }
}

// Keeps the offset between the minimum and 0, correcting one axis per call with the lower limits
// first. With minOffsetY at -38864, (0, -39000) becomes (0, -38864) and (0, 15) becomes (0, 0).
void LevelScene::scrollViewDidScroll(eng::ScrollView* view) {
    if (!view) return;
    const eng::Vec2 o = view->getContentOffset();
    if (o.x < minOffsetX || o.y < minOffsetY) {
        view->setContentOffset(o.x < minOffsetX ? eng::Vec2(minOffsetX, o.y) : eng::Vec2(o.x, minOffsetY));
        return;
    }
    if (o.x > 0.f || o.y > 0.f) view->setContentOffset(o.x > 0.f ? eng::Vec2(0.f, o.y) : eng::Vec2(o.x, 0.f));
}

void LevelScene::onEnterSettled() {
    eng::Layer::onEnterSettled();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (SoundData::getInstance()->musicOn && !audio.isMusicPlaying()) audio.playMusic(kMusicBackground, true);

    GameData* data = GameData::getInstance();
    // Only step 20 can use it; left over, it would shadow the next-level panel for the run.
    if (data->guideStep != stepValue(TutorialStep::KitchenUpgrade)) data->mapGuide = false;
    // The order of the branches is their priority. A branch clears just its own flag, so an
    // openKitchen or openNextLevel that loses to an earlier branch is still set at the next entry.
    if (data->guideStep == stepValue(TutorialStep::MapTapToStart)) {
        scheduleOnce(&LevelScene::guideStep, kGuideDelay);
    } else if (data->openAlbum) {
        if (CollectionLayer* album = CollectionLayer::create()) addChild(album, kPopupZ);
        data->openAlbum = false;
        // Step 12 points into the album.
        if (data->reachedLevel == 2 && data->guideStep == stepValue(TutorialStep::AlbumReward))
            scheduleOnce(&LevelScene::guideStep, kGuideDelay);
    } else if (data->mapGuide) {
        // mapGuide can still be true here only at KitchenUpgrade, because it was cleared above for
        // every other step.
        scheduleOnce(&LevelScene::guideStep, kGuideDelay);
    } else if (data->openKitchen) {
        data->openKitchen = false;
        if (UpgradeLayer* kitchen = UpgradeLayer::create()) addChild(kitchen, kPopupZ);
    } else if (data->openNextLevel) {
        data->openNextLevel = false;
        // The same preparation as in levelCallback, for the level already in curLevel. It comes
        // before openPanel, as the panel reads its level and goal from GameData.
        data->gameScore(data->curLevel);
        data->initDataList(data->curLevel);
        data->fullHeart = false;
        openPanel();
    }
}

void LevelScene::guideStep(float) {
    GameData* data = GameData::getInstance();
    // Shown once; a Back at step 20 must not leave it standing for the rest of the run.
    data->mapGuide = false;
    // The open album's close, tabs and bar boxes wait for the step to end.
    CollectionLayer::holdForStep(true);
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return;
    GuideLayer* overlay = GuideLayer::create();
    if (!overlay) return;
    // Takes the step as it stands when the timer fires. The overlay goes on the running scene
    // instead of this layer, and guide keeps hold of it so that levelCallback can remove it.
    overlay->createGuideWithType(data->guideStep);
    scene->addChild(overlay, kGuideZ, TAG_GUIDE);
    guide = overlay;
}

// Looks at direct children only, which is enough because openPanel adds its panel straight to this
// layer.
bool LevelScene::isStartingLevel() const {
    for (eng::Node* child : getChildren())
        if (auto* panel = dynamic_cast<CheckedLayer*>(child); panel && panel->playPressed) return true;
    return false;
}

void LevelScene::onKeyReleased(int keyCode, eng::Event*) {
    if (keyCode != eng::keycode::kBack && keyCode != eng::keycode::kBackspace) return;
    // The energy of an accepted Play is spent; leaving now would lose it. A scene
    // already on its way (the level) goes first.
    if (isStartingLevel() || eng::Stage::instance().getPendingScene()) return;
    // Saved before the scene is replaced, so the title follows a completed save.
    GameData::getInstance()->savePowerData();
    eng::Stage::instance().replaceScene(WelcomeScene::createScene());
}
