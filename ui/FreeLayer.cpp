/*
 * Builds one popup of a chosen kind and pays out its reward when the button is pressed. After
 * create, initSkin draws the amount, lays out the pictures and ties the button to menuCallback for
 * a video reward or to closeCallback otherwise. menuCallback credits GameData, then sends two
 * icons off through spriteAction, and callFunc counts them in iconsToLand and removes the popup
 * after the last. Both ways out turn the background music on again if the music switch allows it.
 */
#include "ui/FreeLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "ui/FreeRewardTables.h"

namespace {

constexpr float kPopInSeconds = 0.2f;  // the panel's grow to 1.1 as it pops in
constexpr const char* kNumberFont = "bmFont/free_num.fnt";
constexpr const char* kCashIcon = "free_cash.png";
constexpr const char* kCoinIcon = "free_coin.png";
constexpr const char* kEnergyIcon = "free_power.png";

constexpr float kBoxY = 0.5211f;
constexpr float kNoVideoY = 0.55f;
constexpr float kRewardTitleY = 0.5898f;
constexpr float kButtonCaptionY = 0.4674f;
constexpr float kButtonY = 0.463f;
constexpr float kIconY = 0.5317f;
constexpr float kRewardIconDx = -0.0977f;
constexpr float kEnergyIconDx = 0.066f;
// Left ends of the cash, coins and energy boxes of the map's top bar, over the visible width.
constexpr float kCashBoxX = 0.0672f;
constexpr float kCoinBoxX = 0.3813f;
constexpr float kEnergyBoxX = 0.7578f;
constexpr float kBarY = 0.971f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kLandingPause = 0.05f;

// (int)(5 x r), kept inside the table whatever the draw.
int drawIndex() {
    // A draw of 0.5 gives 2.5, cut to index 2; a draw of exactly 1 would give 5, which the clamp
    // brings back to 4.
    const int index = static_cast<int>(5.0 * eng::Random::instance().uniform());
    return std::clamp(index, 0, FREE_REWARD_ENTRIES - 1);
}

// The integer division drops the last digit before multiplying: level 37 gives 30, level 9 gives
// 0.
int levelBonus() { return GameData::getInstance()->reachedLevel / 10 * 10; }

void addAmount(const eng::Sprite* icon, int amount, eng::Node* parent) {
    if (!icon) return;
    char text[16];
    std::snprintf(text, sizeof text, "+%d", amount);
    // The label starts at the icon's right edge and is anchored at its own left middle, so a
    // longer number grows to the right and never over the icon.
    const eng::Vec2 at(icon->getPositionX() + icon->getContentSize().width / 2.f, icon->getPositionY());
    eng::Label* label = Utils::getInstance()->addBMFont(kNumberFont, text, at, parent, 3);
    if (label) label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
}

}  // namespace

FreeLayer* FreeLayer::create() { return eng::makeNode<FreeLayer>(); }

bool FreeLayer::init() {
    eng::Layer::init();
    // The atlas must be loaded before initSkin asks for its frames by name.
    ImageControl::initImageResourse(kAtlas);
    if (!Utils::takeEveryTouch(this)) return false;
    return true;
}

const char* FreeLayer::rewardIcon() const { return rewardAmount == 1 ? kCashIcon : kCoinIcon; }

// Meant for one call per popup: each call adds the pictures again and draws a new amount.
void FreeLayer::initSkin(int rewardKind) {
    Utils* u = Utils::getInstance();
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    const bool noVideo = rewardKind == KIND_NO_VIDEO;

    u->addSpriteFrame("free_box.png", eng::Vec2(cx, kBoxY * top), this, 0);
    if (noVideo) {
        u->addSpriteFrame(ImageControl::withLanguage("no_video_%02d.png"), eng::Vec2(cx, kNoVideoY * top), this, 1);
        u->addSpriteFrame(ImageControl::withLanguage("free_ok_%02d.png"), eng::Vec2(cx, kButtonCaptionY * top), this,
                          2);
    } else {
        u->addSpriteFrame(ImageControl::withLanguage("you_get_a_reward_%02d.png"), eng::Vec2(cx, kRewardTitleY * top),
                          this, 1);
        u->addSpriteFrame(ImageControl::withLanguage("free_claim_%02d.png"), eng::Vec2(cx, kButtonCaptionY * top), this,
                          2);
    }

    // Under the caption picture, which lies on it.
    const eng::Vec2 buttonAt(cx, kButtonY * top);
    // Kinds 0 and 2 share closeCallback; only the button's tag tells it whether there are coins to
    // pay.
    if (rewardKind == KIND_VIDEO_REWARD)
        u->addMenuFrame("free_claim_btn.png", "", "", this, &FreeLayer::menuCallback, eng::Node::kNoTag, buttonAt, this,
                        1);
    else
        u->addMenuFrame("free_claim_btn.png", "", "", this, &FreeLayer::closeCallback,
                        rewardKind == KIND_COINS ? TAG_COIN_CLAIM : eng::Node::kNoTag, buttonAt, this, 1);

    if (rewardKind == KIND_VIDEO_REWARD) {
        rewardAmount = videoRewardAmounts[drawIndex()];
        // The value 1 means cash and must stay 1. At level 37 a drawn 20 becomes 50, but a drawn 1
        // raised to 31 would be paid as coins.
        if (rewardAmount != 1) rewardAmount += levelBonus();
        eng::Sprite* reward =
            u->addSpriteFrame(rewardIcon(), eng::Vec2(cx + top * kRewardIconDx, kIconY * top), this, 3);
        addAmount(reward, rewardAmount, this);
        eng::Sprite* energy =
            u->addSpriteFrame(kEnergyIcon, eng::Vec2(cx + top * kEnergyIconDx, kIconY * top), this, 3);
        addAmount(energy, 1, this);
    } else if (rewardKind == KIND_COINS) {
        // Here every amount is coins, so the bonus is added without exception.
        coinAmount = coinRewardAmounts[drawIndex()] + levelBonus();
        eng::Sprite* coin = u->addSpriteFrame(kCoinIcon, eng::Vec2(cx, kIconY * top), this, 3);
        // Moves the coin left by its own width to make room for the number beside it.
        if (coin) coin->setPositionX(cx - coin->getContentSize().width);
        addAmount(coin, coinAmount, this);
    }

    // Set before the pop-in so that the panel grows from half size.
    setScale(0.5f);
    ActionUtil::popInAction(this, kPopInSeconds);
}

void FreeLayer::closeCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    openBackgroundMusic(true);
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (item && item->getTag() == TAG_COIN_CLAIM) {
        GameData::getInstance()->coins += static_cast<std::uint32_t>(coinAmount);
        // Cleared so that another call would add nothing.
        coinAmount = 0;
    }
    removeFromParent();
}

void FreeLayer::menuCallback(eng::Ref*) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    // The popup stays up while the icons fly, so the button can be pressed again; without this the
    // reward would be paid twice and extra icons would upset the landing count.
    if (claimed) return;
    claimed = true;
    // Credited now: leaving the screen while the icons fly must not lose the reward.
    GameData* data = GameData::getInstance();
    if (rewardAmount == 1)
        data->cash += 1;
    else
        data->coins += static_cast<std::uint32_t>(rewardAmount);
    data->energy += 1;
    // At 24 of 24 the added unit is cut off again.
    if (data->energy > data->energyMax) data->energy = data->energyMax;
    Utils* u = Utils::getInstance();
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    const float right = VisibleRect::right().x;
    const eng::Vec2 start(cx, kButtonY * top);

    // The same test as in rewardIcon and the credit above, so the icon flies to the box whose
    // balance grew.
    const float rewardX = rewardAmount == 1 ? kCashBoxX : kCoinBoxX;
    spriteAction(u->addSpriteFrame(rewardIcon(), start, this, 5), eng::Vec2(right * rewardX, kBarY * top));
    // If neither icon could be made, the second callFunc has already removed the popup by the end
    // of this line, so nothing after it may use the layer.
    spriteAction(u->addSpriteFrame(kEnergyIcon, start, this, 5), eng::Vec2(right * kEnergyBoxX, kBarY * top));
}

void FreeLayer::spriteAction(eng::Sprite* sprite, eng::Vec2 target) {
    if (!sprite) {
        // The reward must not hang on an icon that could not be made.
        callFunc(nullptr);
        return;
    }
    // The icon reports after 0.5 + 0.05 = 0.55 s. The callback is bound to the layer, not to the
    // sprite, which is removed just before.
    sprite->runAction(eng::Sequence::create(eng::MoveTo::create(kFlightSeconds, target),
                                            eng::DelayTime::create(kLandingPause), eng::RemoveSelf::create(),
                                            eng::CallFunc::create(this, &FreeLayer::callFunc)));
}

void FreeLayer::callFunc(eng::Node*) {
    // Counts from 2 down to 0, one per icon, whether it landed or could not be made; a third icon
    // would need a higher start value.
    iconsToLand -= 1;
    if (iconsToLand > 0) return;
    openBackgroundMusic(true);
    removeFromParent();
}

void FreeLayer::openBackgroundMusic(bool open) {
    // With the switch off nothing is touched, not even to pause.
    if (!SoundData::getInstance()->musicOn) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (!open) {
        audio.pauseMusic();
    } else if (audio.isMusicPlaying()) {
        // Music that still counts as playing is resumed, so the track is not started over.
        audio.resumeMusic();
    } else {
        audio.playMusic(kMusicBackground, true);
    }
}
