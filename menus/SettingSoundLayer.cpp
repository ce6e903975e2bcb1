/*
 * Builds a panel of toggles and buttons, applies the two switches at once and holds a language
 * change until it is confirmed. init loads the atlas, then initSkin makes contentLayer and
 * languageToggle fills it, so that order is fixed. Callbacks tell their senders apart by tag.
 * languageCallback hands the tapped code to createTip, which keeps it in pendingLanguage and hides
 * the panel; tipCallback then either shows the panel again or saves the code and ends the run.
 */
#include "menus/SettingSoundLayer.h"

#include <string>

#include "bridge/EstimateLayer.h"
#include "engine/AudioEngine.h"
#include "engine/ColorLayer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/ActionUtil.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/SettingsTables.h"

namespace {

constexpr float kPopInSeconds = 0.1f;  // the panel's grow to 1.1 as it pops in
constexpr const char* kSwitchBase = "btn_circle_small_1.png";
constexpr const char* kTick = "setting_tick.png";
constexpr int kRateZ = 10;

// One picture serves as the normal and the pressed look.
eng::MenuItem* stillItem(eng::Node* picture) {
    if (!picture) return nullptr;
    return eng::MenuItemSprite::create(picture, picture);
}

// A switch face: the round base with the symbol centred on it.
eng::MenuItem* switchFace(const char* symbol) {
    eng::Sprite* base = eng::Sprite::createWithSpriteFrameName(kSwitchBase);
    if (!base) return nullptr;
    if (eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(symbol)) {
        const eng::Size& size = base->getContentSize();
        mark->setPosition(size.width / 2.f, size.height / 2.f);
        base->addChild(mark, 1);
    }
    return stillItem(base);
}

// A language icon, with the tick at its right end when chosen.
eng::MenuItem* languageFace(int code, bool ticked) {
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(NumberedName::of("language_icon_%d.png", code));
    if (!icon) return nullptr;
    if (ticked) {
        if (eng::Sprite* tick = eng::Sprite::createWithSpriteFrameName(kTick)) {
            const eng::Size& size = icon->getContentSize();
            // Half the tick's width is taken off so that its right edge meets the icon's: an icon
            // 100 wide and a tick 20 wide give x = 90.
            tick->setPosition(size.width - tick->getContentSize().width / 2.f, size.height / 2.f);
            icon->addChild(tick);
        }
    }
    return stillItem(icon);
}

void addAlone(eng::MenuItem* item, const eng::Vec2& at, eng::Node* parent, int z) {
    if (!item || !parent) return;
    eng::Menu* menu = eng::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(at);
    parent->addChild(menu, z);
}

int tagOf(eng::Ref* sender) {
    const auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : eng::Node::kNoTag;
}

}  // namespace

SettingSoundLayer* SettingSoundLayer::create() { return eng::makeNode<SettingSoundLayer>(); }

bool SettingSoundLayer::init() {
    eng::Layer::init();
    ImageControl::initImageResourse(kAtlas);
    // Without the listener that takes every touch, taps could reach the screen beneath, so init
    // gives up.
    if (!Utils::takeEveryTouch(this)) return false;

    dimLayer = eng::ColorLayer::create(dimColor);
    if (dimLayer) addChild(dimLayer, 0);
    initSkin();
    languageToggle();
    return true;
}

void SettingSoundLayer::initSkin() {
    Utils* u = Utils::getInstance();
    SoundData* sound = SoundData::getInstance();

    contentLayer = eng::Layer::create();
    if (!contentLayer) return;
    contentLayer->setCascadeOpacityEnabled(true);
    addChild(contentLayer, 0);

    u->addSpriteFrame("soundBox.png", viewPos(320, 548), contentLayer, 1);

    // Read once for the whole row: the same flag shifts the switches and adds the rate button
    // further down, so the two can't disagree.
    const bool rateShown = GameData::getInstance()->curLevel >= kRateFromLevel;
    for (const SettingsSwitch& entry : settingsSwitches) {
        eng::MenuItem* on = switchFace(entry.onPicture);
        eng::MenuItem* off = switchFace(entry.offPicture);
        // Face 0 is on and face 1 is off. toggleCallback relies on this order when it reads the
        // index back.
        eng::MenuItemToggle* toggle = eng::MenuItemToggle::create(this, &SettingSoundLayer::toggleCallback, {on, off});
        if (!toggle) continue;
        toggle->setCascadeOpacityEnabled(true);
        toggle->setTag(entry.tag);
        // A row whose tag isn't TAG_MUSIC shows the effect flag, so a third switch in the table
        // needs a case of its own here and in toggleCallback.
        const bool isOn = entry.tag == TAG_MUSIC ? sound->musicOn : sound->effectOn;
        toggle->setSelectedIndex(isOn ? 0 : 1);
        addAlone(toggle, viewPos(rateShown ? entry.xWithRate : entry.xWithoutRate, entry.y), contentLayer, 2);
    }

    u->addMenuFrame("store_close.png", "", "", this, &SettingSoundLayer::closeCallback, TAG_CLOSE, viewPos(579, 738),
                    contentLayer, 2, 1.f, 255, eng::Vec2(0.5f, 0.5f));

    if (rateShown) {
        u->addMenuFrame(kSwitchBase, "", "", this, &SettingSoundLayer::closeCallback, TAG_RATE, viewPos(190, 684),
                        contentLayer, 2, 1.f, 255, eng::Vec2(0.5f, 0.5f));
        u->addSpriteFrame("setting_pj.png", viewPos(190, 684), contentLayer, 3);
    }
}

void SettingSoundLayer::languageToggle() {
    // Emptied before the panel check, so an early return leaves no pointers to toggles of an
    // earlier build.
    languageToggles.clear();
    if (!contentLayer) return;
    const int language = GameData::getInstance()->language;
    for (const SettingsLanguage& entry : settingsLanguages) {
        eng::MenuItemToggle* toggle =
            eng::MenuItemToggle::create(this, &SettingSoundLayer::languageCallback,
                                        {languageFace(entry.code, false), languageFace(entry.code, true)});
        if (!toggle) continue;
        toggle->setCascadeOpacityEnabled(true);
        toggle->setTag(entry.code);
        // Face 1 is the ticked one, the reverse of the switches, where face 0 means on.
        toggle->setSelectedIndex(entry.code == language ? 1 : 0);
        languageToggles.push_back(toggle);
        addAlone(toggle, viewPos(entry.x, entry.y), contentLayer, 2);
    }
}

void SettingSoundLayer::toggleCallback(eng::Ref* sender) {
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    if (toggle) {
        SoundData* sound = SoundData::getInstance();
        // The index is already the new state when the callback runs, so it is stored as it stands
        // and not inverted.
        const bool on = toggle->getSelectedIndex() == 0;
        if (toggle->getTag() == TAG_MUSIC) {
            sound->musicOn = on;
            ConfigXml::setProp(SaveKeys::kMusicOn, on ? 1 : 0);
            eng::AudioEngine& audio = eng::AudioEngine::instance();
            if (on) {
                // Turning music off stops the track, so turning it on normally starts it from the
                // beginning; resuming serves a track that still counts as playing.
                if (!audio.isMusicPlaying())
                    audio.playMusic(kMusicBackground, true);
                else
                    audio.resumeMusic();
            } else if (audio.isMusicPlaying()) {
                audio.stopMusic(false);
            }
        } else if (toggle->getTag() == TAG_EFFECTS) {
            sound->effectOn = on;
            ConfigXml::setProp(SaveKeys::kEffectsOn, on ? 1 : 0);
        }
    }
    // After the switch, so turning effects off is silent and turning them on clicks.
    SoundData::getInstance()->playSound(kSoundClick, false);
}

// Serves the close and the rate button. TAG_RATE is the only tag that keeps the popup open; any
// other closes it.
void SettingSoundLayer::closeCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    if (tagOf(sender) == TAG_RATE) {
        // Over the panel, which stays open beneath it.
        if (EstimateLayer* rate = EstimateLayer::create()) addChild(rate, kRateZ);
        return;
    }
    outAction();
}

void SettingSoundLayer::languageCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    const int code = tagOf(sender);
    // Makes the separate toggles act as one choice: a tap flips only its own toggle, so each is
    // set again from its tag. Tapping the language already ticked leaves it ticked and still opens
    // the confirmation.
    for (eng::MenuItemToggle* toggle : languageToggles) toggle->setSelectedIndex(toggle->getTag() == code ? 1 : 0);
    createTip(code);
}

void SettingSoundLayer::createTip(int code) {
    // The confirmation buttons carry only no or ok, so the code is kept here until tipCallback
    // saves it.
    pendingLanguage = code;
    // Hidden, not removed, so a no can bring the same panel back with its toggles.
    if (contentLayer) contentLayer->setVisible(false);

    tipLayer = eng::Layer::create();
    if (!tipLayer) return;
    addChild(tipLayer, 0);

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("language_box_tip.png", VisibleRect::center(), tipLayer, 0);
    // Written in the language being chosen.
    u->addSpriteFrame(NumberedName::of("yyszcqts_%d.png", code), viewPos(320, 616), tipLayer, 1);
    // The index picks the pictures, the tag and the place. Entry 0 is no (TAG_TIP_NO) at x 205,
    // entry 1 is ok (TAG_TIP_OK) at x 205 + 230 = 435, so both arrays must keep this order.
    const char* buttons[2] = {"setting_tip_no.png", "setting_tip_ok.png"};
    const char* captions[2] = {"setting_no_%d.png", "setting_ok_%d.png"};
    for (int i = 0; i < 2; ++i)
        u->addMenuFrame(buttons[i], buttons[i], NumberedName::of(captions[i], code), this,
                        &SettingSoundLayer::tipCallback, i, viewPos(205.f + 230.f * static_cast<float>(i), 523),
                        tipLayer, 2);
}

void SettingSoundLayer::tipCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    switch (tagOf(sender)) {
        case TAG_TIP_NO:
            if (tipLayer) tipLayer->removeFromParent();
            // Removal can destroy the layer, so the pointer is cleared at once.
            tipLayer = nullptr;
            if (contentLayer) contentLayer->setVisible(true);
            break;
        case TAG_TIP_OK: {
            // The record keeps its language: the new one takes effect at the next start.
            ConfigXml::setProp(SaveKeys::kLanguage, pendingLanguage);
            GameData::getInstance()->savePowerData();
            eng::Stage::instance().end();
            break;
        }
        default: break;
    }
}

// The removal is left to the scheduler, so closeCallback has returned before the popup, and the
// button that called it, goes away.
void SettingSoundLayer::outAction() { scheduleOnce(&SettingSoundLayer::removeDelay, kRemoveDelay); }

void SettingSoundLayer::removeDelay(float) { removeFromParent(); }

eng::Vec2 SettingSoundLayer::viewPos(float x, float y) { return Utils::getInstance()->setAbsolutePos(x, y); }

void SettingSoundLayer::layerAction(eng::Node* layer) { ActionUtil::popInAction(layer, kPopInSeconds); }

void SettingSoundLayer::inAction() {}
