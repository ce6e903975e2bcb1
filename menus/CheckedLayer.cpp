/*
 * Runs the panel in timed stages and turns an accepted Play into a level start. init hands
 * delayInit to the top bar screen; delayInit builds the content, pops it in and schedules the
 * tutorial overlay. Both buttons arrive in uiCallback and are told apart by tag. startPlay takes
 * the energy and schedules playGame and then changeChecked, and playPressed is the state that
 * refuses Close and a second start in between.
 */
#include "menus/CheckedLayer.h"

#include <cstdio>
#include <string>

#include "bridge/EstimateLayer.h"
#include "engine/CallFunc.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/StarRules.h"
#include "foundation/TutorialStep.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "play/InGameScene.h"
#include "shop/NoodleTableView.h"
#include "shop/TopUpHintsLayer.h"
#include "ui/BalanceText.h"
#include "ui/GuideLayer.h"
#include "ui/TopBarScreen.h"
#include "ui/TopInformation.h"

namespace {

constexpr float kStartScale = 0.3f;
constexpr float kPopInSeconds = 0.2f;  // the panel's grow to 1.1 as it pops in
constexpr float kCloseBack = 0.2f;
// Shorter than kStartDelay (0.5 s), so the icon reaches the Play button before the level is asked
// for.
constexpr float kFlightSeconds = 0.4f;
constexpr eng::Color3B kGoalColour{142, 77, 15};

}  // namespace

CheckedLayer* CheckedLayer::create() { return eng::makeNode<CheckedLayer>(); }

bool CheckedLayer::init() {
    if (!eng::Layer::init()) return false;
    const TopBarScreen::Parts parts = TopBarScreen::open(this, {kOriginId}, &CheckedLayer::delayInit, kBuildDelay);
    topBar = parts.bar;
    return parts.opened;
}

void CheckedLayer::delayInit(float) {
    middleSkin();
    middleAction();
    scheduleOnce(&CheckedLayer::delayCreateGuide, kGuideDelay);
}

void CheckedLayer::middleSkin() {
    ImageControl::initImageResourse(kAtlas);
    GameData* data = GameData::getInstance();
    const char* font = fontForLanguage(data->language);
    contentLayer = TopBarScreen::addPanel(this, kStartScale, 3);
    // Without a panel there is nothing to fill; middleAction makes the same test, so delayInit can
    // go on calling it.
    if (!contentLayer) return;

    Utils* u = Utils::getInstance();
    // Horizontal offsets are fractions of the height too, so the panel's proportions do not change
    // with the screen's width. With top at 1136 the close button stands 263 right of the centre
    // and 907 up.
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    u->addSpriteFrame("checkedBox.png", eng::Vec2(cx, 0.5573f * top), contentLayer, 1);
    // Close is disabled at every tutorial step other than 0, so the player cannot leave the panel
    // in the middle of one.
    if (eng::Menu* close = u->addMenuFrame("store_close.png", "", "", this, &CheckedLayer::uiCallback, TAG_CLOSE,
                                           eng::Vec2(cx + 0.2315f * top, 0.7984f * top), contentLayer, 6))
        close->setEnabled(data->guideStep == 0);
    if (eng::Label* goal = LabelTool::mLabel(ResourceLoader::getInstance()->getStringByKey("checked_goal"), font, 40.f,
                                             eng::Vec2(cx - 0.0801f * top, 0.576f * top), kGoalColour))
        contentLayer->addChild(goal, 2);
    u->addSpriteFrame("upgrade_coin.png", eng::Vec2(cx + 0.0467f * top, 0.5771f * top), contentLayer, 2);
    // The money that lights the first star, in single precision.
    const int firstStar = firstStarMoney(data->targetMoney);
    // Holds any 32-bit int with its sign and terminator (12 characters at most), and is used again
    // below for the level number.
    char text[16];
    std::snprintf(text, sizeof text, "%d", firstStar);
    if (eng::Label* goalNumber = eng::Label::createWithBMFont("bmFont/closing_reward_num_00.fnt", text)) {
        // Anchored at its left edge, the number grows to the right and keeps its distance from the
        // coin however many digits it has.
        goalNumber->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        goalNumber->setPosition(cx + 0.0775f * top, 0.573f * top);
        contentLayer->addChild(goalNumber, 5);
    }
    u->addMenuFrame("checkedBtn_1.png", "", "", this, &CheckedLayer::uiCallback, TAG_PLAY, eng::Vec2(cx, 0.47f * top),
                    contentLayer, 2);
    u->addSpriteFrame("checkedPlay.png", eng::Vec2(cx + 0.0026f * top, 0.4691f * top), contentLayer, 3);
    u->addSpriteFrame(ImageControl::withLanguage("play_play_%02d.png"), eng::Vec2(cx - 0.045f * top, 0.4691f * top),
                      contentLayer, 4);
    if (eng::Sprite* left =
            u->addSpriteFrame("arrowsBtn_1.png", eng::Vec2(cx - 0.2447f * top, 0.3451f * top), contentLayer, 3))
        left->setFlippedX(true);
    u->addSpriteFrame("arrowsBtn_1.png", eng::Vec2(cx + 0.2447f * top, 0.3451f * top), contentLayer, 3);

    eng::Sprite* title = u->addSpriteFrame(ImageControl::withLanguage("play_level_%02d.png"),
                                           eng::Vec2(cx - 0.0289f * top, 0.8106f * top), contentLayer, 2);
    std::snprintf(text, sizeof text, "%d", data->curLevel);
    // The x of 0 is provisional. The title picture depends on the language, so the number is moved
    // to 0.55 of that picture's width from the title's position: 110 to the right for a picture
    // 200 wide.
    if (eng::Label* level = u->addLabel(text, fontMain, 50.f, contentLayer, eng::Vec2(0.f, 0.812f * top), 2)) {
        level->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        if (title) level->setPositionX(title->getPositionX() + 0.55f * title->getContentSize().width);
    }

    // Levels count from 1 and the vector from 0. A level outside the vector shows no stars instead
    // of reading past its end.
    int stars = 0;
    if (data->curLevel >= 1 && static_cast<std::size_t>(data->curLevel) <= data->allStarVec.size())
        stars = data->allStarVec[static_cast<std::size_t>(data->curLevel - 1)];
    const eng::Vec2 starAt[3] = {
        {cx - 0.1162f * top, 0.685f * top}, {cx, 0.6978f * top}, {cx + 0.1162f * top, 0.685f * top}};
    // Three star sprites are made whatever the result, and the unearned ones are made transparent:
    // with 2 stars, i = 2 gives 3 > 2 and the third is hidden.
    for (int i = 0; i < 3; ++i)
        if (eng::Sprite* star = u->addSpriteFrame("closing_star.png", starAt[i], contentLayer, 4))
            if (i + 1 > stars) star->setOpacity(0);

    noodleTable = NoodleTableView::create();
    if (noodleTable) contentLayer->addChild(noodleTable, 6, TAG_NOODLES);
}

void CheckedLayer::middleAction() {
    if (!contentLayer) return;
    ActionUtil::popInAction(contentLayer, kPopInSeconds, eng::CallFunc::create(this, &CheckedLayer::actionCallback));
}

// Passed to the pop-in as its callback. With r from 0 up to 1, the truncated product is 0 only
// below 1/30, so about one opening in thirty offers the rating: r = 0.02 gives 0.6 and passes, r =
// 0.05 gives 1.5 and does not. Levels below kRateFromLevel are turned away whatever the draw.
void CheckedLayer::actionCallback(eng::Ref*) {
    const double r = eng::Random::instance().uniform();
    if (static_cast<int>(kRateOdds * r) != 0 || GameData::getInstance()->curLevel < kRateFromLevel) return;
    if (EstimateLayer* rate = EstimateLayer::create()) addChild(rate, kPopupZ);
}

// The step is tested when the timer fires, not when it was scheduled. LevelScene::levelCallback
// sets PanelPlay before it opens this panel.
void CheckedLayer::delayCreateGuide(float) {
    if (GameData::getInstance()->guideStep != stepValue(TutorialStep::PanelPlay)) return;
    guide = GuideLayer::create();
    if (!guide) return;
    guide->createGuideWithType(stepValue(TutorialStep::PanelPlay));
    addChild(guide, kGuideZ);
}

void CheckedLayer::uiCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case TAG_CLOSE:
            // Play's energy is spent: the level must start.
            if (playPressed) return;
            // moveLayer is null when no map holds it, since the map's destructor clears it.
            if (LevelScene::moveLayer) LevelScene::moveLayer->runAction(eng::MoveTo::create(kCloseBack, eng::Vec2()));
            removeFromParent();
            break;
        case TAG_PLAY:
            // 2 energy or less leads to the hint and leaves the balance and playPressed untouched;
            // exactly 3 is enough.
            if (GameData::getInstance()->energy <= kPlayCost - 1) {
                if (TopUpHintsLayer* hint = TopUpHintsLayer::create()) {
                    hint->initSkin(TopUpHintsLayer::kEnergy);
                    addChild(hint, kPopupZ);
                }
                return;
            }
            if (!playPressed) startPlay();
            break;
        default: break;
    }
}

// Expects the caller to have checked both the energy and playPressed. The flag goes up before the
// energy is taken, and LevelScene::isStartingLevel reads it to keep Back from throwing that energy
// away.
void CheckedLayer::startPlay() {
    GameData* data = GameData::getInstance();
    playPressed = true;
    data->energy -= kPlayCost;
    if (topBar) topBar->boxesLocked = true;
    if (TopInformation::power) TopInformation::power->setString(BalanceText::energy(data->energy, data->energyMax));
    const float top = VisibleRect::top().y;
    if (eng::Sprite* icon = Utils::getInstance()->addSpriteFrame(
            "closing_sd.png", eng::Vec2(0.775f * VisibleRect::right().x, 0.9521f * top), this, kPopupZ))
        icon->runAction(
            eng::MoveTo::create(kFlightSeconds, eng::Vec2(VisibleRect::center().x + 0.0343f * top, 0.47f * top)));
    // The guard (0.65 s) outlasts the start delay (0.5 s), so playPressed is still set when
    // playGame runs. With the guard the shorter one, a press could start a second level or close
    // the panel in the gap.
    scheduleOnce(&CheckedLayer::playGame, kStartDelay);
    scheduleOnce(&CheckedLayer::changeChecked, kPlayGuard);
    if (data->guideStep == stepValue(TutorialStep::PanelPlay) && guide) {
        guide->removeFromParent();
        guide = nullptr;
    }
}

// Uses no member after the removal, because the parent may have held the last reference to the
// panel. If no scene is created, the map simply stays.
void CheckedLayer::playGame(float) {
    removeFromParent();
    if (eng::Scene* level = InGameScene::createScene()) eng::Stage::instance().replaceScene(level);
}

void CheckedLayer::changeChecked(float) { playPressed = false; }
