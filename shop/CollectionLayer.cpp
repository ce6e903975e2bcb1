/*
 * Builds the album screen, with a page and a toggle for each tab, and switches between them. init
 * opens the frame with its top bar, and delayInit adds the panel and then the tabs, which need
 * that panel as parent. Open albums and their menus are also entered in two static lists, through
 * which holdForStep can lock them from outside. Those lists hold plain pointers, so
 * leaveButtonList must run before an album goes away.
 */
#include "shop/CollectionLayer.h"

#include <algorithm>

#include "engine/ClippingNode.h"
#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/LayerMultiplex.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/MoveTo.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "shop/CollectionCustomersTabelView.h"
#include "shop/CollectionDrinksTabelView.h"
#include "shop/CollectionRamenTabelView.h"
#include "shop/CollectionTables.h"
#include "ui/TopBarScreen.h"
#include "ui/TopInformation.h"

namespace {

constexpr eng::Color3B kTabOn{142, 77, 15};
constexpr eng::Color3B kTabOff{97, 67, 38};
constexpr float kTabStep = 0.15f;
constexpr float kTitleSize = 32.f;
constexpr float kPopInSeconds = 0.2f;  // the panel's grow to 1.1 as it pops in

// Makes one state of a tab toggle, or null when the frame gives no sprite.
eng::MenuItem* tabState(const char* frame) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    return picture ? eng::MenuItemSprite::create(picture, nullptr) : nullptr;
}

CollectionTabelView* createList(int tab) {
    switch (static_cast<AlbumTab>(tab)) {
        case AlbumTab::Ramen: return CollectionRamenTabelView::create();
        case AlbumTab::Drinks: return CollectionDrinksTabelView::create();
        default: return CollectionCustomersTabelView::create();
    }
}

}  // namespace

std::vector<eng::Menu*> CollectionLayer::btnList;
std::vector<CollectionLayer*> CollectionLayer::openAlbums;

// Disables the registered menus and locks the top bar's boxes while held is true, and undoes both
// when it is false. Menus of every registered album are affected.
void CollectionLayer::holdForStep(bool held) {
    for (eng::Menu* menu : btnList)
        if (menu) menu->setEnabled(!held);
    for (CollectionLayer* album : openAlbums)
        if (album->topBar) album->topBar->boxesLocked = held;
}

CollectionLayer* CollectionLayer::create() { return eng::makeNode<CollectionLayer>(); }

// Repeats the cleanup of onExit for an album destroyed without leaving a scene. A second run finds
// nothing to remove.
CollectionLayer::~CollectionLayer() { leaveButtonList(); }

bool CollectionLayer::init() {
    if (!eng::Layer::init()) return false;
    // Before the bar loads its own atlas.
    ImageControl::initImageResourse(kAtlas);
    const TopBarScreen::Parts parts = TopBarScreen::open(this, {kOriginId}, &CollectionLayer::delayInit, kBuildDelay);
    if (parts.dim) {
        const float designHeight = eng::Stage::instance().getDesignSize().height;
        // On a design height of 1136 and a width of 640 the scale is 1. A height of 1024 and a
        // width of 768 give 1.109 / 0.833, about 1.33.
        parts.dim->setScale((1136.f / designHeight) / (640.f / VisibleRect::right().x));
    }
    topBar = parts.bar;
    // An album that failed to open is not entered in the list, so holdForStep never reaches it.
    if (parts.opened) openAlbums.push_back(this);
    return parts.opened;
}

void CollectionLayer::onExit() {
    // However the album leaves (its close, its bar, the scene going), its menus go with it.
    leaveButtonList();
    eng::Layer::onExit();
}

void CollectionLayer::addToButtonList(eng::Menu* menu) {
    if (!menu) return;
    btnList.push_back(menu);
    // The second list records which menus this album added, so leaving removes those and spares
    // the menus of other albums.
    ownMenus.push_back(menu);
}

void CollectionLayer::leaveButtonList() {
    for (eng::Menu* menu : ownMenus) btnList.erase(std::remove(btnList.begin(), btnList.end(), menu), btnList.end());
    ownMenus.clear();
    openAlbums.erase(std::remove(openAlbums.begin(), openAlbums.end(), this), openAlbums.end());
}

void CollectionLayer::delayInit(float) {
    initSkin();
    initMulitplex();
    middleAction(contentLayer);
}

void CollectionLayer::initSkin() {
    // The panel doubles as the mark that the skin is built, so a second call adds nothing.
    if (contentLayer) return;
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    contentLayer = TopBarScreen::addPanel(this, kStartScale, 1);
    if (!contentLayer) return;

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("collectionBox.png", eng::Vec2(cx, 0.5493f * top), contentLayer, 1);
    u->addSpriteFrame("collectionWhite.png", eng::Vec2(cx, 0.4718f * top), contentLayer, 2);
    u->addSpriteFrame(ImageControl::withLanguage("achievements_%02d.png"), eng::Vec2(cx, 0.8741f * top), contentLayer,
                      2);
    addToButtonList(u->addMenuFrame("store_close.png", "", "", this, &CollectionLayer::closeCallback, TAG_CLOSE,
                                    eng::Vec2(cx + 0.2474f * top, 0.8248f * top), contentLayer, 2));
}

void CollectionLayer::initMulitplex() {
    if (!contentLayer || pageSwitcher) return;
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    // The padding is the tab step less the button's width, which sets the toggles' centres one
    // step apart, like the titles. With top at 1000 and a button 120 wide it is 150 - 120 = 30.
    const float spacing =
        kTabStep * top - eng::SpriteFrameCache::instance().resolve("collectionBtn_1.png")->originalSize.width;
    const char* font = fontForLanguage(GameData::getInstance()->language);

    std::vector<eng::Node*> pages;
    std::vector<eng::MenuItem*> tabs;
    for (int t = 0; t < kAlbumTabCount; ++t) {
        eng::Layer* page = eng::Layer::create();
        if (page) {
            if (eng::ClippingNode* clip =
                    eng::ClippingNode::create(eng::Sprite::createWithSpriteFrameName("collectionWhiteMask.png"))) {
                clip->setAlphaThreshold(0.f);
                clip->setPosition(cx, 0.4718f * top);
                page->addChild(clip, 2);
                if (CollectionTabelView* list = createList(t)) clip->addChild(list, 1);
            }
            // Pages go in by tab number, because menuCallback hands the toggle's tag straight to
            // switchTo.
            pages.push_back(page);
        }
        // State 0 is the unselected picture and state 1 the selected one, which is why the indices
        // set below and in menuCallback are 1 for the active tab.
        eng::MenuItemToggle* toggle = eng::MenuItemToggle::create(
            this, &CollectionLayer::menuCallback, {tabState("collectionBtn_2.png"), tabState("collectionBtn_1.png")});
        if (toggle) {
            toggle->setTag(t);
            toggle->setSelectedIndex(t == 0 ? 1 : 0);
            tabToggles.push_back(toggle);
            tabs.push_back(toggle);
        }
        // Subtracting 1 centres tab 1: with top at 1000, tab 0 sits 150 to the left and tab 2 150
        // to the right.
        eng::Label* title = LabelTool::mLabel(
            ResourceLoader::getInstance()->getStringByKey(albumTabs[t].titleKey), font, kTitleSize,
            eng::Vec2(cx + static_cast<float>(t - 1) * kTabStep * top, 0.7597f * top), t == 0 ? kTabOn : kTabOff);
        if (title) contentLayer->addChild(title, 6);
        // A null title is stored too, so that a label's index remains its tab number. menuCallback
        // tests for null before it sets the colour.
        tabLabels.push_back(title);
    }
    pageSwitcher = eng::LayerMultiplex::createWithArray(pages);
    if (pageSwitcher) {
        pageSwitcher->switchTo(0);
        contentLayer->addChild(pageSwitcher, 5);
    }
    if (eng::Menu* tabMenu = eng::Menu::createWithArray(tabs)) {
        tabMenu->alignItemsHorizontallyWithPadding(spacing);
        tabMenu->setPosition(cx, 0.7616f * top);
        contentLayer->addChild(tabMenu, 5);
        addToButtonList(tabMenu);
    }
}

void CollectionLayer::menuCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    const int tag = item->getTag();
    // The toggles are set before the test for the current tab, because a toggle flips itself when
    // tapped. Without this, tapping the active tab would leave it looking unselected.
    for (std::size_t i = 0; i < tabToggles.size(); ++i) {
        const bool on = tabToggles[i]->getTag() == tag;
        tabToggles[i]->setSelectedIndex(on ? 1 : 0);
        if (i < tabLabels.size() && tabLabels[i]) tabLabels[i]->setColor(on ? kTabOn : kTabOff);
    }
    if (tag == currentTab) return;
    if (pageSwitcher) pageSwitcher->switchTo(tag);
    currentTab = tag;
}

void CollectionLayer::closeCallback(eng::Ref*) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    // The map layer may not exist. If it does, it slides back to the origin while the album
    // closes.
    if (LevelScene::moveLayer) LevelScene::moveLayer->runAction(eng::MoveTo::create(kMapSlideBack, eng::Vec2()));
    // Leaving the parent comes last, since it can free the album. On a running scene it also
    // triggers onExit, which clears the lists.
    removeFromParent();
}

void CollectionLayer::middleAction(eng::Node* layer) { ActionUtil::popInAction(layer, kPopInSeconds); }
