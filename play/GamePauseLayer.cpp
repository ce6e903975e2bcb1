/*
 * Builds the pause board over the level, keeps the sound switches, and settles energy when the
 * player leaves. init takes two starting figures, the wall-clock second and the total already
 * credited for time away, and updatePower later subtracts them. Both exits, resumeCallback and
 * menuCallback, must pass leave() first, then put the engine and music back and call updatePower.
 * The switches only store their setting; the music itself is brought into line by musicOnLeaving.
 */
#include "play/GamePauseLayer.h"

#include <algorithm>
#include <string>

#include "bridge/SelfeAd.h"
#include "engine/AudioEngine.h"
#include "engine/ColorLayer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/WallClock.h"
#include "foundation/ActionUtil.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "play/InGameScene.h"

namespace {

constexpr float kPopInSeconds = 0.1f;  // the panel's grow to 1.1 as it pops in
constexpr const char* kCircleOn = "pause_btn_circle_1.png";
constexpr const char* kCircleOff = "pause_btn_circle_2.png";
// Offsets are mirrored about the middle, so on a board 1000 wide the four round buttons stand at
// 164.7, 388.8, 611.2 and 835.3, almost evenly spaced.
constexpr float kSideX = 0.3353f;  // of the board's width, from its middle
constexpr float kInnerX = 0.1112f;

// A switch face: the round base with the symbol centred on it, one sprite for both looks.
eng::MenuItem* switchFace(const char* base, const char* symbol) {
    // Without the base there is no face at all, but a missing symbol still leaves a usable bare
    // base.
    eng::Sprite* circle = eng::Sprite::createWithSpriteFrameName(base);
    if (!circle) return nullptr;
    if (eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(symbol)) {
        const eng::Size& size = circle->getContentSize();
        mark->setPosition(size.width / 2.f, size.height / 2.f);
        circle->addChild(mark, 1);
    }
    return eng::MenuItemSprite::create(circle, circle);
}

// A scene that could not be built is ignored, so the running one stays in place.
void replaceWith(eng::Scene* scene) {
    if (scene) eng::Stage::instance().replaceScene(scene);
}

}  // namespace

GamePauseLayer* GamePauseLayer::create() { return eng::makeNode<GamePauseLayer>(); }

bool GamePauseLayer::init() {
    if (!eng::Layer::init()) return false;
    ImageControl::initImageResourse(kAtlas);
    if (!Utils::takeEveryTouch(this)) return false;
    // Both starting figures are read together here, because updatePower works out the uncredited
    // time from how far each has moved since.
    pauseStart = eng::WallClock::instance().seconds();
    awayCreditedAtOpen = GameData::getInstance()->secondsAwayCredited;
    if (eng::ColorLayer* dim = eng::ColorLayer::create(dimColor)) addChild(dim, 0);
    // Pausing at once would freeze the panel at the start of its pop-in, since the engine's pause
    // also stops actions.
    scheduleOnce(&GamePauseLayer::pauseDelay, kPauseDelay);
    initSkin();
    skinAction();
    // The ad is optional: the menu opens without it when none can be created.
    if (SelfeAd* ad = SelfeAd::create()) addChild(ad, kSelfeAdZ);
    return true;
}

void GamePauseLayer::initSkin() {
    const float top = VisibleRect::top().y;
    box = eng::Sprite::createWithSpriteFrameName("textBox.png");
    if (!box) return;
    box->setPosition(VisibleRect::right().x / 2.f, 0.525f * top);
    box->setScale(0.5f);
    addChild(box, 1);
    // Everything below is placed by fractions of the board's own content size and added as its
    // child, so it follows the board as that scales.
    const float w = box->getContentSize().width;
    const float h = box->getContentSize().height;
    Utils* u = Utils::getInstance();
    u->addSpriteFrame(ImageControl::withLanguage("pause_%02d.png"), eng::Vec2(w / 2.f, 0.81f * h), box, 1);

    const eng::Vec2 resumeAt(w / 2.f, 0.162f * h);
    if (eng::Menu* resume = u->addMenuFrame("btn_strip_1.png", "btn_strip_2.png", "", this,
                                            &GamePauseLayer::resumeCallback, eng::Node::kNoTag, resumeAt, box, 1)) {
        // Each menu built here is also kept in this list, because leave() shuts the buttons by
        // walking it.
        menus.push_back(resume);
        u->addSpriteFrame(ImageControl::withLanguage("continue_%02d.png"),
                          eng::Vec2(resume->getPositionX(), 0.163f * h), box, 2);
    }
    const struct {
        int tag;
        const char* icon;
        float dx;
    } ways[] = {{TAG_REPLAY, "pause_replay.png", -kSideX}, {TAG_TO_MAP, "pause_menu.png", -kInnerX}};
    for (const auto& way : ways) {
        const eng::Vec2 pos(w / 2.f + way.dx * w, 0.5f * h);
        // The tag given here is what menuCallback reads from its sender to tell replay from the
        // map.
        if (eng::Menu* menu =
                u->addMenuFrame(kCircleOn, "", "", this, &GamePauseLayer::menuCallback, way.tag, pos, box, 2))
            menus.push_back(menu);
        u->addSpriteFrame(way.icon, pos, box, 3);
    }
    SoundData* sound = SoundData::getInstance();
    addToggle(TAG_MUSIC, "pause_musicImg_1.png", "pause_musicImg_2.png", sound->musicOn, w / 2.f + kInnerX * w,
              0.5f * h);
    addToggle(TAG_EFFECTS, "pause_effectImg_1.png", "pause_effectImg_2.png", sound->effectOn, w / 2.f + kSideX * w,
              0.5f * h);
}

// Needs box to exist, which initSkin has checked by then. TAG_MUSIC equals TAG_REPLAY and
// TAG_EFFECTS equals TAG_TO_MAP; they don't clash because switches report to toggleCallback and
// the two round buttons to menuCallback.
void GamePauseLayer::addToggle(int tag, const char* onSymbol, const char* offSymbol, bool on, float x, float y) {
    // The order of the faces carries meaning: index 0 is on and index 1 is off, both for the
    // starting face below and in toggleCallback.
    eng::MenuItemToggle* toggle = eng::MenuItemToggle::create(
        this, &GamePauseLayer::toggleCallback, {switchFace(kCircleOn, onSymbol), switchFace(kCircleOff, offSymbol)});
    if (!toggle) return;
    toggle->setTag(tag);
    toggle->setSelectedIndex(on ? 0 : 1);
    eng::Menu* menu = eng::Menu::createWithItem(toggle);
    if (!menu) return;
    menu->setPosition(x, y);
    box->addChild(menu, 2);
    menus.push_back(menu);
}

void GamePauseLayer::skinAction() { ActionUtil::popInAction(box, kPopInSeconds); }

// Runs once, kPauseDelay after opening, unless leave() has cancelled it first. The music is paused
// separately, and only if it is switched on and playing.
void GamePauseLayer::pauseDelay(float) {
    eng::Stage::instance().pause();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (SoundData::getInstance()->musicOn && audio.isMusicPlaying()) audio.pauseMusic();
}

void GamePauseLayer::toggleCallback(eng::Ref* sender) {
    SoundData* sound = SoundData::getInstance();
    // Called before the flags change, so the click is requested under the old settings.
    sound->playSound(kSoundClick, false);
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    if (!toggle) return;
    const bool on = toggle->getSelectedIndex() == 0;
    if (toggle->getTag() == TAG_MUSIC) {
        // The choice is stored at once but no track starts or stops here; musicOnLeaving acts on
        // the flag later.
        sound->musicOn = on;
        ConfigXml::setProp(SaveKeys::kMusicOn, on ? 1 : 0);
    } else if (toggle->getTag() == TAG_EFFECTS) {
        sound->effectOn = on;
        ConfigXml::setProp(SaveKeys::kEffectsOn, on ? 1 : 0);
    }
}

// Returns true for the first caller only, and a caller that gets false must do nothing more. The
// flag backs up the disabled menus, so a second press cannot credit the paused time or charge a
// replay again.
bool GamePauseLayer::leave() {
    if (left) return false;
    left = true;
    for (eng::Menu* menu : menus) menu->setEnabled(false);
    // A way out taken within the first quarter second must not pause the engine later.
    unschedule(&GamePauseLayer::pauseDelay);
    return true;
}

// With music switched off, a track held by pauseDelay stays held. With it on, a track still
// reported as playing continues; otherwise, as when music was switched on in this menu with no
// track loaded, the background loop starts.
void GamePauseLayer::musicOnLeaving() {
    if (!SoundData::getInstance()->musicOn) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (audio.isMusicPlaying())
        audio.resumeMusic();
    else
        audio.playMusic(kMusicBackground, true);
}

void GamePauseLayer::resumeCallback(eng::Ref*) {
    if (!leave()) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    eng::Stage::instance().resume();
    musicOnLeaving();
    updatePower();
    // Kept last, since removal can destroy this layer and updatePower still needs its fields.
    removeFromParent();
}

void GamePauseLayer::menuCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    // The sender is checked before leave(), so an unusable one doesn't shut the menu.
    if (!item || !leave()) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    musicOnLeaving();
    GameData* data = GameData::getInstance();
    data->guideStep = 0;
    // The cost is looked at before the paused time is credited.
    const bool replay = item->getTag() == TAG_REPLAY && data->energy >= kReplayCost;
    // The pause belongs to the stage, not to this scene, so it has to be lifted before another
    // scene takes over.
    eng::Stage::instance().resume();
    updatePower();
    if (replay) {
        data->energy -= kReplayCost;
        data->gameScore(data->curLevel);
        // The new level's init runs here, while the old level still exists and with the replay
        // cost already taken.
        if (eng::Scene* level = InGameScene::createScene()) {
            replaceWith(level);
            return;
        }
        data->energy += kReplayCost;  // not replayed after all: the map, at no cost
    }
    replaceWith(LevelScene::createScene());
}

// Turns the time the menu was open into whole energy points, keeps the remainder for the next
// point, and saves the balances in one group.
void GamePauseLayer::updatePower() {
    GameData* data = GameData::getInstance();
    pauseEnd = eng::WallClock::instance().seconds();
    // A clock set back while paused credits nothing.
    if (data->energySeconds < 0) data->energySeconds = 0;
    // Time in the background was credited on the way back; count it once.
    const std::int64_t creditedMeanwhile = data->secondsAwayCredited - awayCreditedAtOpen;
    // For example, 400 seconds open with 100 of them already credited in the background leaves 300
    // to credit.
    data->creditEnergySeconds(pauseEnd - pauseStart - creditedMeanwhile);
    // If energySeconds now stands at 700, that is 2 points, and 100 seconds stay on the clock.
    const int points = data->energySeconds / kSecondsPerEnergy;
    data->energySeconds -= points * kSecondsPerEnergy;
    data->energy += points;
    SaveGroup balances;
    // Points above the maximum are dropped: 4 energy plus 2 points with a maximum of 5 gives 5.
    // Cash and coins join the saved group only in this case, energy and its seconds in both.
    if (data->energy >= data->energyMax) {
        data->energy = data->energyMax;
        balances.set(SaveKeys::kCash, data->cash).set(SaveKeys::kCoins, data->coins);
    }
    balances.set(SaveKeys::kEnergy, data->energy)
        .set(SaveKeys::kEnergySeconds, static_cast<std::uint32_t>(data->energySeconds));
    balances.write();
}
