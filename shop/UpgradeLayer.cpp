/*
 * Builds the kitchen upgrade panel in two stages: init opens the top bar screen and hands it
 * delayInit, which later fills contentLayer and pops it in. The close button on the panel leads to
 * menuCallback, which slides the map layer back, removes this screen and may end a tutorial step.
 * Within delayInit, initSkin has to run before middleAction, since it creates the layer that is
 * animated.
 */
#include "shop/UpgradeLayer.h"

#include "engine/ClippingNode.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TutorialStep.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "shop/KitchenUpgradeTableView.h"
#include "ui/TopBarScreen.h"
#include "ui/TopInformation.h"

namespace {

constexpr float kPopInSeconds = 0.2f;  // the panel's grow to 1.1 as it pops in

}  // namespace

UpgradeLayer* UpgradeLayer::create() { return eng::makeNode<UpgradeLayer>(); }

bool UpgradeLayer::init() {
    if (!eng::Layer::init()) return false;
    const TopBarScreen::Parts parts = TopBarScreen::open(this, {kOriginId}, &UpgradeLayer::delayInit, kBuildDelay);
    topBar = parts.bar;
    return parts.opened;
}

void UpgradeLayer::delayInit(float) {
    initSkin();
    middleAction(contentLayer);
}

void UpgradeLayer::initSkin() {
    // A second call finds the panel already built and leaves, so its frames and list are not added
    // twice.
    if (contentLayer) return;
    ImageControl::initImageResourse(kAtlas);
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    contentLayer = TopBarScreen::addPanel(this, kStartScale, 2);
    if (!contentLayer) return;

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("kitchenUpgradeBox.png", eng::Vec2(cx, 0.5233f * top), contentLayer, 0);
    u->addSpriteFrame("kitchenUpgradeMask.png", eng::Vec2(cx, 0.4789f * top), contentLayer, 1);
    u->addSpriteFrame(ImageControl::withLanguage("kitchen_upgrade_%02d.png"), eng::Vec2(cx, 0.8627f * top),
                      contentLayer, 2);
    u->addMenuFrame("store_close.png", "", "", this, &UpgradeLayer::menuCallback, TAG_CLOSE,
                    eng::Vec2(cx + 0.2474f * top, 0.8178f * top), contentLayer, 10);

    // The stencil sits at the same point as the visible mask frame above, so the list is cut to
    // that window as it scrolls.
    eng::ClippingNode* clip =
        eng::ClippingNode::create(eng::Sprite::createWithSpriteFrameName("kitchenUpgradeMaskBlack.png"));
    if (clip) {
        clip->setAlphaThreshold(0.f);
        clip->setPosition(cx, 0.4789f * top);
        contentLayer->addChild(clip, 2);
        itemList = KitchenUpgradeTableView::create();
        if (itemList) clip->addChild(itemList, 1);
    }
}

void UpgradeLayer::middleAction(eng::Node* layer) { ActionUtil::popInAction(layer, kPopInSeconds); }

void UpgradeLayer::menuCallback(eng::Ref*) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    if (LevelScene::moveLayer) LevelScene::moveLayer->runAction(eng::MoveTo::create(kMapSlideBack, eng::Vec2()));
    // Nothing below touches a member of this layer, since its parent may have held the last
    // reference to it.
    removeFromParent();
    GameData* data = GameData::getInstance();
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    // The guide overlay is looked for only at the AlbumReward step; at another step, closing
    // leaves guideStep as it is.
    if (data->guideStep != stepValue(TutorialStep::AlbumReward) || !scene) return;
    if (eng::Node* overlay = scene->getChildByTag(TAG_GUIDE)) {
        overlay->removeFromParent();
        data->guideStep = 0;
    }
}
