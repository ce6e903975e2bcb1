/*
 * Builds and runs a tabbed book of prize pages. create gives only an empty layer that takes
 * touches; the caller must then call initSkin with the tab to open, which adds the panel, lets
 * mulitplexSkin make the pages and tabs, and starts the pop-in. The series number ties everything
 * together: it is the page's argument, the toggle's tag and the value of currentTab. Closing
 * removes the layer at once.
 */
#include "shop/GashapoCollectLayer.h"

#include "engine/CallFunc.h"
#include "engine/ColorLayer.h"
#include "engine/LayerMultiplex.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "shop/TableViewGashapo.h"

namespace {

constexpr float kCaptionHeight = 0.6f;

// One state of a series tab: its picture with the caption on it.
eng::MenuItem* tabState(int series, int state, int language) {
    eng::Sprite* tab = eng::Sprite::createWithSpriteFrameName(NumberedName::of("ndtj_kg_%d.png", state));
    if (!tab) return nullptr;
    // Caption files count series from 1 while the code counts from 0: series 0, state 1, language
    // 2 gives ndtj_kgtw_1_1_2.png. A missing caption still leaves a usable tab, a missing tab
    // picture gives null.
    eng::Sprite* caption =
        eng::Sprite::createWithSpriteFrameName(NumberedName::of("ndtj_kgtw_%d_%d_%d.png", series + 1, state, language));
    if (caption) {
        const eng::Size size = tab->getContentSize();
        caption->setPosition(size.width / 2.f, size.height * kCaptionHeight);
        tab->addChild(caption, 0);
    }
    // Opacity has to be passed on at each level, from toggle to item to picture to caption, or a
    // fade would leave the inner parts solid.
    tab->setCascadeOpacityEnabled(true);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(tab, nullptr);
    if (item) item->setCascadeOpacityEnabled(true);
    return item;
}

}  // namespace

GashapoCollectLayer* GashapoCollectLayer::create() { return eng::makeNode<GashapoCollectLayer>(); }

bool GashapoCollectLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!Utils::takeEveryTouch(this)) return false;
    return true;
}

// Call it once, after create: contentLayer is null until here, and the steps that follow build on
// it. The tab must lie from 0 to kSeriesCount - 1, as it also selects the page.
void GashapoCollectLayer::initSkin(int tab) {
    Utils* u = Utils::getInstance();
    currentTab = tab;
    contentLayer = eng::Layer::create();
    contentLayer->setScale(1.f);
    addChild(contentLayer, 1);

    u->addSpriteFrame("ndtj_bg.png", u->setAbsolutePos(320, 552), contentLayer, 0);
    u->addSpriteFrame(ImageControl::withLanguage("ndtj_nd_%d.png"), u->setAbsolutePos(320, 978), contentLayer, 1);
    u->addMenuFrame("store_close.png", "", "", this, &GashapoCollectLayer::menuCallback, TAG_CLOSE,
                    u->setAbsolutePos(600, 966), contentLayer, 3);
    mulitplexSkin();
}

void GashapoCollectLayer::mulitplexSkin() {
    std::vector<eng::Node*> pages;
    for (int s = 0; s < kSeriesCount; ++s) {
        TableViewGashapo* page = TableViewGashapo::create();
        if (!page) continue;
        page->createTableView(s);
        pages.push_back(page);
    }

    const int language = GameData::getInstance()->language;
    tabToggles.clear();
    std::vector<eng::MenuItem*> tabs;
    for (int s = 0; s < kSeriesCount; ++s) {
        // State 0 is the unselected picture and state 1 the selected one, so a toggle's selected
        // index doubles as a flag for being the current tab.
        eng::MenuItemToggle* toggle = eng::MenuItemToggle::create(this, &GashapoCollectLayer::toggleCallback,
                                                                  {tabState(s, 0, language), tabState(s, 1, language)});
        if (!toggle) continue;
        toggle->setCascadeOpacityEnabled(true);
        toggle->setTag(s);
        toggle->setSelectedIndex(s == currentTab ? 1 : 0);
        tabToggles.push_back(toggle);
        tabs.push_back(toggle);
    }

    pageSwitcher = eng::LayerMultiplex::createWithArray(pages);
    if (pageSwitcher) {
        // The shown page follows the selected tab, also for a book opened on another tab.
        pageSwitcher->switchTo(currentTab);
        pageSwitcher->setCascadeOpacityEnabled(true);
        contentLayer->addChild(pageSwitcher, 1);
    }

    eng::Menu* tabMenu = eng::Menu::createWithArray(tabs);
    if (tabMenu) {
        tabMenu->alignItemsHorizontallyWithPadding(0.f);
        tabMenu->setPosition(Utils::getInstance()->setAbsolutePos(320, 868));
        contentLayer->addChild(tabMenu, 10);
    }
    // Comes last so that the panel pops in with its pages and tabs already on it.
    inAction();
}

void GashapoCollectLayer::toggleCallback(eng::Ref* sender) {
    auto* pressed = dynamic_cast<eng::Node*>(sender);
    if (!pressed) return;
    const int tag = pressed->getTag();
    // Makes the toggles behave as one group: with tag 2 pressed the three indexes become 0, 0, 1.
    // It runs before the check for the current tab, so pressing the selected tab again leaves it
    // shown as selected.
    for (eng::MenuItemToggle* toggle : tabToggles) toggle->setSelectedIndex(toggle->getTag() == tag ? 1 : 0);
    if (tag == currentTab) return;
    currentTab = tag;
    if (pageSwitcher) pageSwitcher->switchTo(tag);
    SoundData::getInstance()->playSound(kSoundClick, false);
}

void GashapoCollectLayer::menuCallback(eng::Ref*) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    outAction();
}

void GashapoCollectLayer::inAction() {
    // Added to this layer and not to contentLayer, so the dimming keeps its size while the panel
    // above it scales.
    if (eng::ColorLayer* backdrop = eng::ColorLayer::create(dimColor)) addChild(backdrop, 0);
    // The panel grows to 1.1 in 0.2 s and settles back to 1 in 0.07 s, about 0.27 s in all.
    contentLayer->runAction(eng::Sequence::create(eng::ScaleTo::create(kPopUpSeconds, kPopUpScale),
                                                  eng::ScaleTo::create(kPopDownSeconds, 1.f),
                                                  eng::CallFunc::create(this, &GashapoCollectLayer::inCallback)));
}

void GashapoCollectLayer::inCallback(eng::Ref*) {}

// There is no closing animation, so the end step is called directly instead of from a sequence.
void GashapoCollectLayer::outAction() { outCallback(this); }

// Removal may destroy this layer, so nothing on the way back through outAction and menuCallback
// may use its members; the click sound is played before for that reason.
void GashapoCollectLayer::outCallback(eng::Ref*) { removeFromParent(); }
