/*
 * Shows the food upgrade list with the stars left to spend, and sells a reset that returns the
 * spent ones. init opens the top bar and hands it delayInit, which builds the panel later through
 * initSkin and then pops it in. The star count is worked out from GameData on each refresh, so the
 * layer holds no copy that could go stale. resetCallback changes the foods, stars and cash, saves
 * them as one group, and then redraws the list and the top bar.
 */
#include "shop/UpgradeFoodLayer.h"

#include <cstdio>
#include <string>

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/MoveTo.h"
#include "engine/Sprite.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "shop/UpgradeTableView.h"
#include "ui/TopBarScreen.h"
#include "ui/TopInformation.h"

namespace {

constexpr eng::Color3B kHeadingColour{154, 62, 1};
constexpr eng::Color3B kStarColour{157, 89, 12};
constexpr float kPopInSeconds = 0.2f;  // the panel's grow to 1.1 as it pops in

std::string number(int n) {
    // 16 bytes are enough for the longest 32-bit value, 11 characters with its sign, and the
    // closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

}  // namespace

UpgradeFoodLayer* UpgradeFoodLayer::create() { return eng::makeNode<UpgradeFoodLayer>(); }

// Derived, not stored: with 40 stars earned and 25 spent, 15 are free. Setting spentStars to 0 is
// therefore all it takes to give every star back.
int UpgradeFoodLayer::freeStars() {
    const GameData* data = GameData::getInstance();
    return data->totalStars - data->spentStars;
}

bool UpgradeFoodLayer::init() {
    if (!eng::Layer::init()) return false;
    const TopBarScreen::Parts parts = TopBarScreen::open(this, {kOriginId}, &UpgradeFoodLayer::delayInit, kBuildDelay);
    topBar = parts.bar;
    return parts.opened;
}

void UpgradeFoodLayer::delayInit(float) {
    // Comes first because it creates the contentLayer that the next line animates.
    initSkin();
    middleAction(contentLayer);
}

void UpgradeFoodLayer::initSkin() {
    // The panel is built once, so the list, buttons and timer are not doubled.
    if (contentLayer) return;
    ImageControl::initImageResourse(kAtlas);
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    contentLayer = TopBarScreen::addPanel(this, kStartScale, 1, eng::Vec2(0.f, 0.035f * top));
    if (!contentLayer) return;

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("upgradeFoodBox.png", eng::Vec2(cx, 0.592f * top), contentLayer, 0);
    u->addSpriteFrame(ImageControl::withLanguage("materiai_upgrade_%02d.png"), eng::Vec2(cx, 0.9085f * top),
                      contentLayer, 1);
    if (eng::Label* heading = LabelTool::mLabel(ResourceLoader::getInstance()->getStringByKey("uf_title"),
                                                fontForLanguage(GameData::getInstance()->language), 20.f,
                                                eng::Vec2(cx - 0.14f * top, 0.812f * top), kHeadingColour)) {
        heading->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        contentLayer->addChild(heading, 1);
    }
    starLabel = LabelTool::mLabel(number(freeStars()), fontMain, 28.f, eng::Vec2(cx - 0.1936f * top, 0.8144f * top),
                                  kStarColour);
    if (starLabel) contentLayer->addChild(starLabel, 2);
    // The label is refreshed by timer, so code that changes the stars need not know about this
    // screen.
    schedule(&UpgradeFoodLayer::updataCount, kRefreshSeconds);

    // The mask sprite is the stencil: the list is the clip's child, so it shows only within the
    // mask's shape and is placed relative to it.
    if (eng::ClippingNode* clip =
            eng::ClippingNode::create(eng::Sprite::createWithSpriteFrameName("upgrade_mask.png"))) {
        clip->setAlphaThreshold(0.f);
        clip->setPosition(cx, 0.5284f * top);
        contentLayer->addChild(clip, 2);
        foodList = UpgradeTableView::create();
        if (foodList) clip->addChild(foodList, 1);
    }

    u->addMenuFrame("store_close.png", "", "", this, &UpgradeFoodLayer::closeCallback, TAG_CLOSE,
                    eng::Vec2(cx + 0.2474f * top, 0.8618f * top), contentLayer, 10);
    // The reset sits on "okBtn.png" and OK on "resetBtn.png": their captions tell them apart.
    u->addMenuFrame("okBtn.png", "", "", this, &UpgradeFoodLayer::resetCallback, TAG_RESET,
                    eng::Vec2(cx - 0.1303f * top, 0.1954f * top), contentLayer, 10);
    u->addSpriteFrame(ImageControl::withLanguage("reset_%02d.png"), eng::Vec2(cx - 0.1268f * top, 0.2148f * top),
                      contentLayer, 11);
    u->addSpriteFrame("upgrade_cash.png", eng::Vec2(cx - 0.1831f * top, 0.1831f * top), contentLayer, 11);
    // Shows the same constant that resetCallback charges, so the price on the button and the cash
    // taken cannot drift apart.
    if (eng::Label* cost = LabelTool::mLabel(number(resetCost), fontMain, 35.f,
                                             eng::Vec2(cx - 0.1083f * top, 0.1832f * top), eng::Color3B::white()))
        contentLayer->addChild(cost, 11);
    // OK and the close button run the same callback, which ignores the sender, so their tags make
    // no difference to it.
    u->addMenuFrame("resetBtn.png", "", "", this, &UpgradeFoodLayer::closeCallback, TAG_OK,
                    eng::Vec2(cx + 0.1303f * top, 0.1954f * top), contentLayer, 10);
    u->addSpriteFrame(ImageControl::withLanguage("ok_%02d.png"), eng::Vec2(cx + 0.1303f * top, 0.1963f * top),
                      contentLayer, 11);
}

void UpgradeFoodLayer::middleAction(eng::Node* layer) { ActionUtil::popInAction(layer, kPopInSeconds); }

void UpgradeFoodLayer::updataCount(float) {
    if (starLabel) starLabel->setString(number(freeStars()));
}

void UpgradeFoodLayer::resetCallback(eng::Ref*) {
    GameData* data = GameData::getInstance();
    SoundData* sound = SoundData::getInstance();
    // With no stars spent there is nothing to return, so the press is refused before any cash
    // goes. The cash test also keeps the unsigned subtraction below from wrapping round.
    if (data->cash <= static_cast<std::uint32_t>(resetCost) || data->spentStars == 0) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    data->cash -= static_cast<std::uint32_t>(resetCost);
    sound->playSound(kSoundClick, false);
    // The 83 levels, the returned stars and the cash paid land together or not at all.
    SaveGroup reset;
    for (Food& food : data->allFoodVec) {
        food.level = 0;
        // The price follows from the food's id and level, so it is worked out again here for level
        // 0, and only the level goes into the save group.
        food.price = GameData::foodPrice(UpgradeTableView::basePrice(food.id), 0);
        reset.set(SaveKeys::kFoodLevel.of(food.id), 0);
    }
    data->spentStars = 0;
    reset.set(SaveKeys::kSpentStars, 0);
    // Saved after every value is set, so the group is complete when it is handed over.
    data->savePowerData(reset);
    // Redrawn after the data changes, so the rows pick up level 0 and the returned stars.
    if (foodList) foodList->reload(false);
    TopInformation::updataData();
}

void UpgradeFoodLayer::closeCallback(eng::Ref*) {
    // Stops the star refresh before the layer goes away.
    unschedule(&UpgradeFoodLayer::updataCount);
    SoundData::getInstance()->playSound(kSoundClick, false);
    // The move runs on the map's own layer, so it carries on after this screen is removed.
    if (LevelScene::moveLayer) LevelScene::moveLayer->runAction(eng::MoveTo::create(kMapSlideBack, eng::Vec2()));
    removeFromParent();
}
