/*
 * Runs the store screen from its drop-in to the return to the earlier screen. init opens the top
 * bar and hangs the content panel above the view; initMulitplex must follow, because it adds the
 * pages and tabs and starts the slide down. Tab presses go through menuCallback, which keeps the
 * tab pictures, the page switcher and currentTab in step. Closing passes through closeCallback and
 * outAction to a delayed close, which reads storeOrigin to build the next screen and only then
 * clears it.
 */
#include "shop/StoreLayer.h"

#include "engine/Label.h"
#include "engine/LayerMultiplex.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/CheckedLayer.h"
#include "menus/LevelScene.h"
#include "shop/CoinLayr.h"
#include "shop/CollectionLayer.h"
#include "shop/EnergyLayer.h"
#include "shop/UpgradeFoodLayer.h"
#include "shop/UpgradeLayer.h"
#include "ui/TopBarScreen.h"
#include "ui/TopInformation.h"

namespace {

constexpr eng::Color3B kTabOn{142, 77, 15};
constexpr eng::Color3B kTabOff{97, 67, 38};
constexpr float kTabSize = 35.f;
// Fractions of the visible height, used for x as well as y, so distances keep their proportions
// whatever the screen's width.
constexpr float kTabStep = 0.1444f;
constexpr float kTabWidth = 0.1461f;
constexpr float kTabY = 0.7051f;
constexpr float kOvershoot = -0.1f;

eng::MenuItem* tabState(const char* frame) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    return picture ? eng::MenuItemSprite::create(picture, nullptr) : nullptr;
}

}  // namespace

StoreLayer* StoreLayer::create() { return eng::makeNode<StoreLayer>(); }

bool StoreLayer::init() {
    if (!eng::Layer::init()) return false;
    TopBarScreen::Bar bar;
    bar.originId = kOriginId;
    // Its boxes re-open the store; the screen to return to stays the one it came from.
    bar.passesOrigin = true;
    const TopBarScreen::Parts parts = TopBarScreen::open(this, bar);
    if (!parts.opened) return false;
    topBar = parts.bar;
    // initSkin looks its frames up by name, so the atlas is requested before it runs.
    ImageControl::initImageResourse(kAtlas);
    initSkin();
    return contentLayer != nullptr;
}

void StoreLayer::initSkin() {
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    contentLayer = eng::Layer::create();
    if (!contentLayer) return;
    contentLayer->setContentSize(eng::Size(VisibleRect::right().x, top));
    // Parked a full height up, out of view, until inAction brings it down.
    contentLayer->setPosition(0.f, top);
    addChild(contentLayer, 2);

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("store_box.png", eng::Vec2(cx, 0.4906f * top), contentLayer, 0);
    u->addSpriteFrame(ImageControl::withLanguage("chef_store_%02d.png"), eng::Vec2(cx, 0.809f * top), contentLayer, 1);
    u->addSpriteFrame("store_box_buttom.png", eng::Vec2(cx, 0.4217f * top), contentLayer, 2);
    u->addMenuFrame("store_close.png", "", "", this, &StoreLayer::closeCallback, TAG_CLOSE,
                    eng::Vec2(cx + 0.2482f * top, 0.7649f * top), contentLayer, 10);
}

void StoreLayer::initMulitplex(int page) {
    // Needs the panel from init. Once a switcher exists, another call returns here, so pages and
    // tabs are not added twice.
    if (!contentLayer || pageSwitcher) return;
    // Any number other than the energy page opens the coin page, so 0 or 7 becomes 1.
    if (page != kEnergyPage) page = kCoinPage;
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;

    pageSwitcher = eng::LayerMultiplex::create({CoinLayr::create(), EnergyLayer::create()});
    if (pageSwitcher) {
        contentLayer->addChild(pageSwitcher, 3);
        // Pages count from 1 and the switcher from 0: energy, page 2, is index 1. The order of the
        // list above must follow the page numbers.
        pageSwitcher->switchTo(page - 1);
    }

    const char* font = fontForLanguage(GameData::getInstance()->language);
    ResourceLoader* texts = ResourceLoader::getInstance();
    std::vector<eng::MenuItem*> tabs;
    for (int p = kCoinPage; p <= kEnergyPage; ++p) {
        // State 0 is the tab at rest and state 1 the chosen one; selectTab relies on this order.
        eng::MenuItemToggle* toggle = eng::MenuItemToggle::create(
            this, &StoreLayer::menuCallback, {tabState("btn_item_2.png"), tabState("btn_item_1.png")});
        if (!toggle) continue;
        toggle->setTag(p);
        tabToggles.push_back(toggle);
        tabs.push_back(toggle);
        eng::Label* label = LabelTool::mLabel(texts->getStringByKey(p == kCoinPage ? "store_coin" : "store_energy"),
                                              font, kTabSize, eng::Vec2(), kTabOff);
        if (label) contentLayer->addChild(label, 6);
        // Pushed even when null, so that tabLabels[i] stays the title of tabToggles[i].
        tabLabels.push_back(label);
    }
    if (eng::Menu* menu = eng::Menu::createWithArray(tabs)) {
        // The padding is the wanted step less the tab width: 0.1444 - 0.1461 = -0.0017 of the
        // height, a slight overlap. Aligning comes before the titles are placed, since they take
        // their x from the aligned toggles.
        menu->alignItemsHorizontallyWithPadding((kTabStep - kTabWidth) * top);
        menu->setPosition(cx, kTabY * top);
        contentLayer->addChild(menu, 5);
        // Each title sits on its tab.
        for (std::size_t i = 0; i < tabToggles.size(); ++i)
            if (tabLabels[i]) tabLabels[i]->setPosition(cx + tabToggles[i]->getPositionX(), kTabY * top);
    }
    selectTab(page);
    currentTab = page;
    inAction();
}

// Sets both tabs outright instead of flipping one, so the result does not depend on their earlier
// state. The page and currentTab are left to the caller.
void StoreLayer::selectTab(int page) {
    for (std::size_t i = 0; i < tabToggles.size(); ++i) {
        const bool on = tabToggles[i]->getTag() == page;
        tabToggles[i]->setSelectedIndex(on ? 1 : 0);
        if (tabLabels[i]) tabLabels[i]->setColor(on ? kTabOn : kTabOff);
    }
}

void StoreLayer::menuCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    const int page = item->getTag();
    // Done before the early return below, so a press on the tab already open still leaves it shown
    // as chosen.
    selectTab(page);
    if (page == currentTab) return;
    if (pageSwitcher) pageSwitcher->switchTo(page - 1);
    currentTab = page;
}

// Drops from one height up to a tenth of the height below the origin, then springs back up to
// kRestY.
void StoreLayer::inAction() {
    const float top = VisibleRect::top().y;
    contentLayer->runAction(eng::Sequence::create(eng::MoveTo::create(0.4f, eng::Vec2(0.f, kOvershoot * top)),
                                                  eng::MoveTo::create(0.07f, eng::Vec2(0.f, kRestY))));
}

void StoreLayer::closeCallback(eng::Ref*) {
    // The slide-out is under way: one close is enough.
    if (isScheduled(&StoreLayer::close)) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    outAction();
}

void StoreLayer::outAction() {
    const float top = VisibleRect::top().y;
    if (contentLayer) {
        // The drop-in may still be running, and two moves at once would both set the panel's
        // position.
        contentLayer->stopAllActions();
        contentLayer->runAction(eng::Sequence::create(eng::MoveTo::create(0.07f, eng::Vec2(0.f, kOvershoot * top)),
                                                      eng::MoveTo::create(0.4f, eng::Vec2(0.f, top))));
    }
    // The two moves take 0.07 + 0.4 = 0.47 s, so at 0.6 s the panel is already out of view when
    // close removes the layer.
    scheduleOnce(&StoreLayer::close, kCloseDelay);
}

// Only creates the screen; the caller has to attach it. A new origin value needs its own case
// here, or closing the store returns to no screen.
eng::Node* StoreLayer::createOrigin(int origin) {
    switch (origin) {
        case kFromKitchen: return UpgradeLayer::create();
        case kFromPanel: return CheckedLayer::create();
        case kFromAlbum: return CollectionLayer::create();
        case kFromFoods: return UpgradeFoodLayer::create();
        default: return nullptr;
    }
}

void StoreLayer::close(float) {
    GameData* data = GameData::getInstance();
    // The parent is taken while the store is still attached to it, so the re-created screen lands
    // where the store was.
    if (eng::Node* parent = getParent())
        if (eng::Node* screen = createOrigin(data->storeOrigin)) parent->addChild(screen, kPopupZ);
    // Cleared after its last use above, so a later visit does not inherit this origin.
    data->storeOrigin = 0;
    // After the re-created screen's bar slid the map's boxes up: this later slide wins.
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (scene && scene->getTag() == TAG_MAP && LevelScene::moveLayer)
        LevelScene::moveLayer->runAction(eng::MoveTo::create(kMapSlideBack, eng::Vec2()));
    // Comes last, because the layer may be destroyed once its parent lets go of it.
    removeFromParent();
}
