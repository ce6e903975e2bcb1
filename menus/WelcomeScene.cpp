/*
 * Brings up the title in two stages. init reads only the language from the save, which the
 * localised pictures need, and sets the archive key before loading its atlases. delayInitXml later
 * passes saved values through SavedValueRules into GameData, starts the clock and requests the
 * marker picture. That load's callback, delayPlay, enables the Play menu, so menuCallback can't
 * open LoadingScene on an unfilled GameData.
 */
#include "menus/WelcomeScene.h"

#include <string>

#include "bridge/AdHelper.h"
#include "engine/ArchiveKey.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyboardListener.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "foundation/CalculateTimes.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LoadingScene.h"
#include "menus/SavedValueRules.h"
#include "menus/TitleTables.h"

namespace {

constexpr const char* kMarker = "LoadingLogo.png";
constexpr const char* kPlayPicture = "welcomeBtn.png";
constexpr const char* kMorePicture = "more_game_btn.png";
// Shares of a height, counted from the bottom: the button picture's for the caption, the visible
// top's for the More Games button.
constexpr float kCaptionHeight = 0.58f;
constexpr float kMoreGamesHeight = 0.0612f;
// One leg of the Play button's breathing; a full cycle has two and takes 3 s.
constexpr float kBreathSeconds = 1.5f;

// A button picture with the localised caption on it.
eng::Sprite* playPicture(int language, bool pressed) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(kPlayPicture);
    if (!picture) return nullptr;
    if (pressed) picture->setColor(pressedTint);
    if (eng::Sprite* caption =
            eng::Sprite::createWithSpriteFrameName(NumberedName::of("welcome_play_%02d.png", language))) {
        const eng::Size& size = picture->getContentSize();
        caption->setPosition(size.width / 2.f, size.height * kCaptionHeight);
        picture->addChild(caption);
    }
    return picture;
}

// Save values are flags written as 0 or 1; a hint shows until its flag is written.
bool unseen(const SignedKey& key) { return ConfigXml::getProp(key) == 0; }

// Every reader of drink machine 1 reads the save, so a damaged level is put right there.
void repairFirstDrinkMachine() {
    const SignedKey machine = SaveKeys::kKitchenLevel.of(1);
    const int saved = ConfigXml::getProp(machine);
    const int level = SavedValueRules::firstDrinkMachine(saved);
    // Written only on a change: a saved 0 becomes 1, while 1 or more leaves the file alone.
    if (level != saved) ConfigXml::setProp(machine, level);
}

}  // namespace

eng::Scene* WelcomeScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    if (WelcomeScene* layer = WelcomeScene::create()) scene->addChild(layer, 0);
    return scene;
}

WelcomeScene* WelcomeScene::create() { return eng::makeNode<WelcomeScene>(); }

bool WelcomeScene::init() {
    eng::Layer::init();
    GameData* data = GameData::getInstance();
    // The first read of the save in a run; it creates a missing file.
    data->language = SavedValueRules::language(ConfigXml::getProp(SaveKeys::kLanguage));
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.preloadEffect(kSoundClick);
    if (SoundData::getInstance()->musicOn && audio.isMusicPlaying()) audio.stopMusic(false);
    // Before the first encrypted atlas.
    eng::TextureCache::instance().setArchiveKey(eng::ArchiveKey::configured());
    ImageControl::initImageResourse(kAtlasWelcome);
    ImageControl::initImageResourse(kAtlasMoreGame);

    if (eng::KeyboardListener* keys = eng::KeyboardListener::create()) {
        keys->onKeyReleased = [this](int code, eng::Event* event) { onKeyReleased(code, event); };
        eng::EventDispatcher::instance().addWithSceneGraphPriority(keys, this);
    }
    initSkin();
    scheduleOnce(&WelcomeScene::delayInitXml, kDataLoadDelay);
    return true;
}

void WelcomeScene::initSkin() {
    Utils* u = Utils::getInstance();
    const float designHeight = eng::Stage::instance().getDesignSize().height;
    // The visible right edge over the design width, corrected by the two design heights. With
    // equal heights and a right edge at 1.25 times kDesignWidth, the factor is 1.25; a stage
    // design height of 1.25 times kDesignHeight brings it back to 1.
    const float stretch = (kDesignHeight / designHeight) * (VisibleRect::right().x / kDesignWidth);
    for (const TitleArt& art : titleArt) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(art.frame);
        if (!sprite) continue;
        sprite->setPosition(art.centred ? VisibleRect::center() : u->setAbsolutePos(art.x, art.y));
        if (art.stretchX) sprite->setScaleX(stretch);
        addChild(sprite, art.z);
    }
    initPlayButton();
    u->addSpriteFrame(ImageControl::withLanguage("zorvanta_%02d.png"), u->setRelativePos(435, 961), this, 1);
}

void WelcomeScene::initPlayButton() {
    const int language = GameData::getInstance()->language;
    eng::Sprite* normal = playPicture(language, false);
    eng::Sprite* pressed = playPicture(language, true);
    // A missing picture leaves the title without a Play menu; delayPlay then finds nothing under
    // TAG_PLAY and does nothing.
    if (!normal || !pressed) return;
    eng::MenuItemSprite* button = eng::MenuItemSprite::create(normal, pressed, this, &WelcomeScene::menuCallback);
    if (!button) return;
    eng::Menu* menu = eng::Menu::createWithItem(button);
    if (!menu) return;
    menu->setContentSize(normal->getContentSize());
    menu->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    menu->setPosition(Utils::getInstance()->setRelativePos(435, 750));
    // Until the marker picture reports back.
    menu->setEnabled(false);
    // The tag is how delayPlay finds the menu again, since no member keeps it.
    addChild(menu, 1, TAG_PLAY);
    // Swings between wide and low (1.1 by 0.9) and narrow and tall (0.9 by 1.1). It runs on the
    // button, not on the menu that is disabled above.
    button->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kBreathSeconds, 1.1f, 0.9f), eng::ScaleTo::create(kBreathSeconds, 0.9f, 1.1f)})));
}

void WelcomeScene::delayInitXml(float) {
    // A save that could not be read at the title's first look is tried again before the
    // record is filled from it.
    ConfigXml::readAgain();
    GameData* data = GameData::getInstance();
    // Read before the rest: the tutorial step, the lock level and the More Games button are all
    // worked out from it.
    data->reachedLevel = SavedValueRules::reachedLevel(ConfigXml::getProp(SaveKeys::kReachedLevel));
    // The tutorial restarts on the map until level 1 has been won.
    data->guideStep = data->reachedLevel == 1 ? 1 : 0;
    data->phoneHint = unseen(SaveKeys::kPhoneTutorialDone);
    data->rubbishHint = unseen(SaveKeys::kRubbishTutorialDone);
    data->snackHint = unseen(SaveKeys::kSnackTutorialDone);
    data->cash = ConfigXml::getUProp(SaveKeys::kCash);
    data->coins = ConfigXml::getUProp(SaveKeys::kCoins);
    data->energy = SavedValueRules::energy(ConfigXml::getProp(SaveKeys::kEnergy));
    data->energyMax = SavedValueRules::energyCap(ConfigXml::getProp(SaveKeys::kEnergyMax));
    data->energySeconds = SavedValueRules::energySeconds(ConfigXml::getUProp(SaveKeys::kEnergySeconds));
    SoundData* sound = SoundData::getInstance();
    // Exactly 1 is on; any other saved value is off. The settings popup writes 1 and 0.
    sound->musicOn = ConfigXml::getProp(SaveKeys::kMusicOn) == 1;
    sound->effectOn = ConfigXml::getProp(SaveKeys::kEffectsOn) == 1;
    // Read again because readAgain may have opened a save that failed in init. The text file below
    // follows this value; the title pictures keep the one init used.
    data->language = SavedValueRules::language(ConfigXml::getProp(SaveKeys::kLanguage));
    // Needs reachedLevel from above. A saved lock of 31 with level 46 reached gives 31 + 15 / 15 *
    // 15 = 46, so the lock can't lag behind the level.
    data->lockLevel = SavedValueRules::lockLevel(ConfigXml::getProp(SaveKeys::kLockLevel), data->reachedLevel);
    data->spentStars = SavedValueRules::spentStars(ConfigXml::getProp(SaveKeys::kSpentStars));
    repairFirstDrinkMachine();
    data->initAllStarVec(kLevelCount);

    // Once per save: the marker keeps later starts from raising the cap again.
    if (ConfigXml::getProp(SaveKeys::kEnergyCapRaised) == 0) {
        // A first-run cap of 15 becomes 24. A cap already at 24 would come to 33 and is clamped
        // back to 24, so a lost marker can't raise it twice.
        data->energyMax = SavedValueRules::energyCap(data->energyMax + kEnergyCapRaise);
        // Together: a marker without the raised cap would lose the raise for good.
        SaveGroup raise;
        raise.set(SaveKeys::kEnergyCapRaised, 1).set(SaveKeys::kEnergyMax, data->energyMax);
        raise.write();
    }
    ResourceLoader::getInstance()->loadStringResource(
        NumberedName::of("language/Config_%d.xml", data->language).c_str());
    data->dataLoaded = true;

    data->initAllFinish();
    data->initAllFoodVec();
    data->readPowerData();
    data->initTasksCustomerVec();
    data->initTasksDrinkVec();
    data->initTasksRamenVec();
    data->initNdVec();
    data->initNdData();

    // Comes after the cap has been raised, since the clock cuts energy down to the cap: a saved
    // energy of 20 survives under 24 but would drop to 15 under the first-run cap.
    if (CalculateTimes* clock = CalculateTimes::create()) {
        clock->calculate();
        addChild(clock);
    }
    AdHelper::getInstance()->chackCompareVersion();
    if (data->reachedLevel >= kMoreGamesFromLevel) addMoreGames();
    // Requested last, so Play can't be enabled before the steps above have run. The picture itself
    // isn't used here; only the end of its load counts.
    eng::TextureCache::instance().addImageAsync(kMarker, this, &WelcomeScene::delayPlay);
}

void WelcomeScene::addMoreGames() {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(kMorePicture);
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName(kMorePicture);
    if (!normal || !pressed) return;
    pressed->setColor(pressedTint);
    eng::MenuItemSprite* button = eng::MenuItemSprite::create(normal, pressed, this, &WelcomeScene::moreCallback);
    if (!button) return;
    eng::Menu* menu = eng::Menu::createWithItem(button);
    if (!menu) return;
    // Flush with the right edge, near the bottom.
    const eng::Vec2 at(VisibleRect::right().x - normal->getContentSize().width / 2.f,
                       VisibleRect::top().y * kMoreGamesHeight);
    // With the visible right edge at 640 and a picture 100 wide, x is 640 - 50 = 590; a visible
    // top at 1000 gives y = 61.2.
    menu->setPosition(at);
    addChild(menu, kMoreGamesZ);
    // The caption is a sprite of the layer at the menu's point, one z above it, and not a part of
    // the button pictures.
    if (GameData::getInstance()->language == kLanguageSimplifiedChinese)
        Utils::getInstance()->addSpriteFrame(ImageControl::withLanguage("more_game_img_%d.png"), at, this,
                                             kMoreGamesZ + 1);
}

void WelcomeScene::delayPlay(eng::Texture*) {
    // Whatever the load's result: a missing marker must not lock the player out.
    if (auto* play = dynamic_cast<eng::Menu*>(getChildByTag(TAG_PLAY))) play->setEnabled(true);
}

void WelcomeScene::menuCallback(eng::Ref*) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    eng::Stage::instance().replaceScene(LoadingScene::createScene());
}

void WelcomeScene::moreCallback(eng::Ref*) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    AdHelper::getInstance()->openUrl(PAGE_MORE_GAMES);
}

void WelcomeScene::onKeyReleased(int keyCode, eng::Event*) {
    if (keyCode != eng::keycode::kBack && keyCode != eng::keycode::kBackspace) return;
    // Does nothing before the data load.
    GameData::getInstance()->savePowerData();
    // Ends the run even before the data load, when there is nothing to save yet.
    eng::Stage::instance().end();
}
