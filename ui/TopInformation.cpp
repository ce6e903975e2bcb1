/*
 * Builds the balance bar in two stages and turns a box press into a switch to the store. init only
 * starts the map slide and a timer; delayInit then creates the boxes above the view and drops them
 * in. Until that timer fires the bar has no labels of its own, and updataData writes to whichever
 * labels the statics still hold.
 */
#include "ui/TopInformation.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "shop/StoreLayer.h"
#include "ui/BalanceBoxes.h"
#include "ui/BalanceText.h"

namespace {

// Fractions of the visible top that must cancel out: with a top of 1000 the bar starts at 135.4,
// falls to -20.9 and settles at -0.1.
constexpr float kStartY = 0.1354f;
constexpr float kDrop = -0.1563f;
constexpr float kSettle = 0.0208f;

}  // namespace

eng::Label* TopInformation::cash = nullptr;
eng::Label* TopInformation::money = nullptr;
eng::Label* TopInformation::power = nullptr;

TopInformation* TopInformation::create() { return eng::makeNode<TopInformation>(); }

// A bar destroyed before topSkin ran holds only null ownLabels, which match no live label, so the
// statics stay untouched.
TopInformation::~TopInformation() {
    // A newer bar's labels stay.
    if (cash && cash == ownLabels[0]) cash = nullptr;
    if (money && money == ownLabels[1]) money = nullptr;
    if (power && power == ownLabels[2]) power = nullptr;
}

bool TopInformation::init() {
    eng::Layer::init();
    ImageControl::initImageResourse(kAtlas);
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    // The slide goes to an absolute position, so opening several bars in turn does not push the
    // map further each time.
    if (scene && scene->getTag() == TAG_MAP && LevelScene::moveLayer)
        LevelScene::moveLayer->runAction(
            eng::MoveTo::create(kMapSlideSeconds, eng::Vec2(0.f, kMapSlide * VisibleRect::top().y)));
    scheduleOnce(&TopInformation::delayInit, kSkinDelay);
    return true;
}

void TopInformation::delayInit(float) {
    topSkin();
    topAction();
}

void TopInformation::topSkin() {
    setPosition(0.f, kStartY * VisibleRect::top().y);
    BalanceBoxes::addTo(this, [this](const char* frame, int tag, const eng::Vec2& at) {
        return Utils::getInstance()->addMenuFrame(frame, "", "", this, &TopInformation::uiCallback, tag, at, nullptr,
                                                  0);
    });
    // Relies on consecutive label tags in the order cash, money, power. A missing child or one of
    // another type becomes null, which updataData skips.
    for (int box = 0; box < 3; ++box) ownLabels[box] = dynamic_cast<eng::Label*>(getChildByTag(TAG_BOX_LABEL + box));
    cash = ownLabels[0];
    money = ownLabels[1];
    power = ownLabels[2];
}

void TopInformation::topAction() {
    const float top = VisibleRect::top().y;
    runAction(eng::Sequence::create({eng::MoveBy::create(0.2f, eng::Vec2(0.f, kDrop * top)),
                                     eng::MoveBy::create(0.07f, eng::Vec2(0.f, kSettle * top))}));
}

void TopInformation::uiCallback(eng::Ref* sender) {
    if (boxesLocked) return;
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    // The store takes the place of the screen that carries this bar.
    eng::Node* screen = getParent();
    eng::Node* host = screen ? screen->getParent() : nullptr;
    if (!host) return;
    // Made before the current screen is touched, so a failed creation leaves that screen in place.
    StoreLayer* store = StoreLayer::create();
    if (!store) return;
    // Box tags count from 1 and the store's argument from 0: the coin box, 2, passes 1.
    store->initMulitplex(item->getTag() - 1);
    host->addChild(store, kStoreZ);
    if (!passesOrigin) GameData::getInstance()->storeOrigin = originId;
    // Must stay last, since removing the screen can destroy this bar along with it.
    screen->removeFromParent();
}

void TopInformation::updataData() {
    const GameData* data = GameData::getInstance();
    if (cash) cash->setString(BalanceText::amount(data->cash));
    if (money) money->setString(BalanceText::amount(data->coins));
    if (power) power->setString(BalanceText::energy(data->energy, data->energyMax));
}
