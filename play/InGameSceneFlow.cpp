// InGameScene: the goal panel, the start, the level clock and the closing.
#include <string>

#include "bridge/AdHelper.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/Label.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/StarRules.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "play/Bowl.h"
#include "play/ClosingLayer.h"
#include "play/InGameScene.h"

namespace {

constexpr int kOverlayZ = 30;
constexpr eng::Color3B kGoalColour{138, 56, 2};
constexpr float kGoalTextSize = 45.f;
// The panel's sequence takes 0.5 s to grow and 3.0 s to be read, so the ready picture comes 3.5 s
// after the panel is put up.
constexpr float kPanelGrowSeconds = 0.5f;
constexpr float kPanelShowSeconds = 3.0f;
constexpr float kSecond = 1.0f;
constexpr float kMoneyLabelSeconds = 0.1f;
constexpr float kClosingWaitSeconds = 0.5f;
constexpr float kClosingDelay = 2.0f;

}  // namespace

// Builds the goal panel on a layer of its own, so that one scale action and one removal handle all
// its pieces. The panel's sequence then leads on to readyActionCall, which leads to gameStep; no
// level timer is started here, so the goal can be read without loss of time.
void InGameScene::readyActionSkin() {
    GameData* data = GameData::getInstance();
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    eng::Layer* panel = eng::Layer::create();
    if (!panel) return;
    panel->setScale(0.5f);
    addChild(panel, kOverlayZ);

    // Horizontal offsets from the centre are fractions of the height too, so the pieces keep their
    // spacing to each other on a wider or narrower screen.
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("aimBox.png", eng::Vec2(cx, 0.5607f * top), panel, 1);
    eng::Sprite* coins = u->addSpriteFrame("aimCoins.png", eng::Vec2(cx - 0.0546f * top, 0.5352f * top), panel, 2);
    u->addSpriteFrame(ImageControl::withLanguage("goal_%02d.png"), eng::Vec2(cx - 0.1153f * top, 0.6021f * top), panel,
                      2);

    const std::string font = fontForLanguage(data->language);
    const float y = 0.5361f * top;
    // Both texts are laid out from the coin picture. Without it they fall back to the screen
    // centre with a width of 0.
    const float coinX = coins ? coins->getPositionX() : cx;
    const float coinW = coins ? coins->getContentSize().width : 0.f;
    ResourceLoader* texts = ResourceLoader::getInstance();
    if (eng::Label* earn = LabelTool::mLabel(texts->getStringByKey("aimEarn"), font, kGoalTextSize,
                                             eng::Vec2(coinX - coinW / 2.f - 10.f, y), kGoalColour)) {
        // Anchored at its right edge, the text ends 10 units left of the coins and grows away from
        // them, however long the translation is.
        earn->setAnchorPoint(eng::Vec2(1.f, 0.5f));
        panel->addChild(earn, 2);
    }
    // The money that earns the first star.
    const int target = firstStarMoney(data->targetMoney);
    eng::Label* number = LabelTool::mLabel(std::to_string(target), font, kGoalTextSize,
                                           eng::Vec2(coinX + coinW / 2.f + 20.f, y), kGoalColour);
    if (number) {
        number->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        panel->addChild(number, 2);
        // The number is anchored at its left edge, so position plus width gives its right edge. A
        // number at 300 that is 60 wide puts the unit text at 370.
        const float afterX = number->getPositionX() + number->getContentSize().width + 10.f;
        if (eng::Label* unit = LabelTool::mLabel(texts->getStringByKey("aimCoins"), font, kGoalTextSize,
                                                 eng::Vec2(afterX, y), kGoalColour)) {
            unit->setAnchorPoint(eng::Vec2(0.f, 0.5f));
            panel->addChild(unit, 2);
        }
    }
    // The callback stands before the removal, so readyActionCall runs while the panel is still
    // part of the scene.
    panel->runAction(
        eng::Sequence::create(eng::ScaleTo::create(kPanelGrowSeconds, 1.0f), eng::DelayTime::create(kPanelShowSeconds),
                              eng::CallFunc::create(this, &InGameScene::readyActionCall), eng::RemoveSelf::create()));
}

// Two pictures follow each other by timing alone. The first lasts 0.3 + 0.1 = 0.4 s, and the
// second waits exactly those 0.4 s before it fades in. Change one duration and the other has to
// follow.
void InGameScene::readyActionCall(eng::Ref*) {
    const float top = VisibleRect::top().y;
    const float x = VisibleRect::right().x / 2.f;
    Utils* u = Utils::getInstance();
    if (eng::Sprite* ready = u->addSpriteFrame("ready.png", eng::Vec2(x, 0.8f * top), this, kOverlayZ)) {
        ready->setOpacity(0);
        ready->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeIn::create(0.3f), eng::MoveTo::create(0.3f, eng::Vec2(x, 0.65f * top))),
            eng::DelayTime::create(0.1f), eng::RemoveSelf::create()));
    }
    // This sequence also carries the start of play: 0.4 + 0.3 + 0.1 = 0.8 s after the call it runs
    // gameStep.
    if (eng::Sprite* start = u->addSpriteFrame("start.png", eng::Vec2(x, 0.65f * top), this, kOverlayZ - 1)) {
        start->setScale(0.8f);
        start->setOpacity(0);
        start->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.4f),
                                  eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 1.0f)),
                                  eng::DelayTime::create(0.1f), eng::CallFunc::create(this, &InGameScene::gameStep),
                                  eng::RemoveSelf::create()));
    }
}

// Sets the level going: the bowl's entry and the repeating timers begin here, not when the scene
// is built, so that neither patience nor the clock runs down during the goal panel.
void InGameScene::gameStep(eng::Ref*) {
    addEvent();
    if (bowl) {
        bowl->moveAction(eng::CallFunc::create(this, &InGameScene::bowlIsCanPutIn));
        bowl->shadowAction();
    }
    schedule(&InGameScene::waitingStep, kSecond);
    schedule(&InGameScene::updataUserData, kMoneyLabelSeconds);
    // The countdown takes 1 off for each call, so this interval has to stay one second for the
    // clock to show real time.
    schedule(&InGameScene::playTimeOver, kSecond);
    // The first customer comes with this call, which also starts the arrivals: one
    // function for both would be refused the second timer.
    scheduleOnce(&InGameScene::createGuestOnce, kSecond);
}

// Closing takes two ticks. The tick that reaches 0:00 merely sets closingDue, and the next one
// puts up the closed sign, so 00:00 can be seen for a second. A tutorial pause holds back the
// countdown and the closing alike.
void InGameScene::playTimeOver(float) {
    if (tutorialPause) return;
    if (closingDue) {
        const float top = VisibleRect::top().y;
        const float x = VisibleRect::right().x / 2.f;
        if (eng::Sprite* closed =
                Utils::getInstance()->addSpriteFrame("closed.png", eng::Vec2(x, 0.8f * top), this, kOverlayZ)) {
            closed->setOpacity(0);
            closed->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::FadeIn::create(0.45f), eng::MoveTo::create(0.45f, eng::Vec2(x, 0.65f * top))),
                eng::DelayTime::create(0.3f), eng::RemoveSelf::create()));
        }
        // Taking its own timer away keeps the closing branch from running again. Arrivals stop as
        // well, but waitingStep is left scheduled, so customers already seated go on losing
        // patience and the room can empty.
        unschedule(&InGameScene::playTimeOver);
        unschedule(&InGameScene::createGuest);
        schedule(&InGameScene::timeOverCallback, kClosingWaitSeconds);
        closingDue = false;
        return;
    }
    // The closingDue branch stands above this test, so a closing is carried out in any mode, while
    // the countdown belongs to mode 0.
    if (GameData::getInstance()->levelMode != 0) return;
    clockSeconds -= 1;
    // Borrows from the minutes: 1:00 becomes 1:-1 and then 0:59. With no minute left to borrow the
    // seconds go back to 0, so the clock can't show a negative time.
    if (clockSeconds == -1) {
        if (clockMinutes > 0) {
            clockSeconds = 59;
            clockMinutes -= 1;
        } else {
            clockSeconds = 0;
        }
    }
    // The pattern writes a fixed 0 before the minutes, so it suits one digit: 1 and 5 give 01:05.
    if (auto* clock = dynamic_cast<eng::Label*>(getChildByTag(TAG_CLOCK)))
        clock->setString(NumberedName::of("0%d:%02d", clockMinutes, clockSeconds));
    if (clockMinutes == 0 && clockSeconds == 0) closingDue = true;
}

// Asked every half second until the last customer has gone and the last pile is picked up. The
// further 2 s also cover the 0.1 s after which coinMaskMove may light a star for that last pile;
// closingCallback counts the lit stars.
void InGameScene::timeOverCallback(float) {
    if (!guests.empty() || !moneyPiles.empty()) return;
    scheduleOnce(&InGameScene::closingCallback, kClosingDelay);
    unschedule(&InGameScene::timeOverCallback);
}

// True from the moment closingCallback is scheduled, through its repeated tries, and on while the
// results layer is a child of the scene. While timeOverCallback is still waiting for the room to
// empty the answer is false.
bool InGameScene::closingStarted() const {
    if (isScheduled(&InGameScene::closingCallback)) return true;
    for (const eng::Node* child : getChildren())
        if (dynamic_cast<const ClosingLayer*>(child)) return true;
    return false;
}

void InGameScene::closingCallback(float) {
    // Nothing lies over the results: a held tutorial step or an open pause menu keeps
    // them back until it ends; looked at again each frame.
    if (tutorialPause || getChildByTag(TAG_PAUSE_MENU)) {
        scheduleOnce(&InGameScene::closingCallback, 0.f);
        return;
    }
    // No delivery may charge the takings once the results have them.
    closePhone();
    GameData* data = GameData::getInstance();
    // The star sprites themselves are the record: coinMaskMove sets them to 0 or 255 and to
    // nothing between, so 255 means earned. The count is added before the results layer is created
    // and before the data is saved.
    for (const eng::Sprite* star : starSprites)
        if (star->getOpacity() == 255) data->levelStars += 1;
    if (ClosingLayer* results = ClosingLayer::create()) addChild(results, ClosingLayer::kLevelZ);
    AdHelper::getInstance()->showBannerAd(false);
    data->savePowerData();
}
