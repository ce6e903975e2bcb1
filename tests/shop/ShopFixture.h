/*
 * Puts the shop pictures on top of the map fixture and lets tests drive the shop by taps, the way
 * a player does. Lookups go from a kind name or a menu tag to a typed node, and the actions tap
 * what the lookups return, then step time until the screen has moved into place. Store pages and
 * items are numbered from 1 here and turned into zero-based indexes inside the helpers. The
 * readers at the end reset the save table first, so they report what was saved.
 */
#pragma once
// The map with the shop screens' pictures registered at known sizes, and readers for
// the screens opened over it: the store and its pages, the top bars, the hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerMultiplex.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "shop/CoinLayr.h"
#include "shop/EnergyLayer.h"
#include "shop/StoreLayer.h"
#include "support/MapFixture.h"
#include "ui/TopInformation.h"

namespace shop_test {

constexpr const char* kWarning = "sound/stagelimitationwarning.mp3";

inline void registerShopFrames(testing_support::Harness& h) {
    h.registerFrame("store_box.png", eng::Size(560, 800));
    h.registerFrame("store_commodity_box.png", eng::Size(150, 180));
    h.registerFrame("store_buy_1.png", eng::Size(120, 50));
    h.registerFrame("store_buy_3.png", eng::Size(120, 50));
    h.registerFrame("btn_introduce.png", eng::Size(40, 40));
    h.registerFrame("btn_item_1.png", eng::Size(0.1461f * 1136.f, 60));
    h.registerFrame("btn_item_2.png", eng::Size(0.1461f * 1136.f, 60));
    h.registerFrame("introduceBox.png", eng::Size(300, 160));
    h.registerFrame("TopUpHintsBox.png", eng::Size(500, 360));
    h.registerFrame("hintsNoBtn.png", eng::Size(200, 70));
    h.registerFrame("hintsYesBtn.png", eng::Size(200, 70));
    h.registerFrame("kitchenUpgradeCell.png", eng::Size(504, 204));
    h.registerFrame("kitchenUpgradeBtn_1.png", eng::Size(120, 60));
    h.registerFrame("kitchenUpgradeBtn_2.png", eng::Size(120, 60));
    h.registerFrame("kitchenUpgradeMaskBlack.png", eng::Size(520, 820));
    h.registerFrame("upgrade_line.png", eng::Size(200, 10));
    h.registerFrame("upgrade_cash.png", eng::Size(36, 36));
    h.registerFrame("upgrade_coin.png", eng::Size(40, 40));
    h.registerFrame("cell_box.png", eng::Size(500, 130));
    h.registerFrame("upgrade_mask.png", eng::Size(520, 700));
    h.registerFrame("upgrade_btn_1.png", eng::Size(120, 60));
    h.registerFrame("okBtn.png", eng::Size(200, 70));
    h.registerFrame("resetBtn.png", eng::Size(200, 70));
    h.registerFrame("collectionCell.png", eng::Size(500, 150));
    h.registerFrame("collectionWhiteMask.png", eng::Size(520, 640));
    h.registerFrame("collectionBtn.png", eng::Size(120, 60));
    h.registerFrame("collectionBtn_1.png", eng::Size(140, 60));
    h.registerFrame("collectionBtn_2.png", eng::Size(140, 60));
    h.registerFrame("tick.png", eng::Size(50, 40));
}

class ShopTest : public map_test::MapTest {
protected:
    // The base SetUp has to come first, since the frames and the level values are put into the
    // game it prepares. A derived test may overwrite the levels before it opens a screen.
    void SetUp() override {
        MapTest::SetUp();
        registerShopFrames(h);
        data()->reachedLevel = 5;
        data()->curLevel = 4;
    }

    template <class T>
    std::vector<T*> all(const char* kind) const {
        // A node of the right kind but of another C++ type is left out without a failure, so the
        // result can be shorter than what findByKind returned.
        std::vector<T*> out;
        for (const auto& found : h.findByKind(kind))
            if (auto* node = dynamic_cast<T*>(found.node)) out.push_back(node);
        return out;
    }
    template <class T>
    T* one(const char* kind) const {
        // The cast gives null when the node found is not a T, so callers check the result before
        // using it.
        return dynamic_cast<T*>(h.only(h.findByKind(kind), kind));
    }
    std::vector<StoreLayer*> stores() const { return all<StoreLayer>("StoreLayer"); }
    StoreLayer* store() const { return one<StoreLayer>("StoreLayer"); }
    // Page 1 is getPage(0). A null store, a store without its page switcher, or a page of another
    // type all give null.
    StorePage* page(StoreLayer* s, int number) const {
        return s && s->pageSwitcher ? dynamic_cast<StorePage*>(s->pageSwitcher->getPage(number - 1)) : nullptr;
    }

    // The map's coins (page 1) or energy (page 2) box, then the drop-in.
    StoreLayer* openStoreFromMap(int storePage) {
        // The side menu's tag is one above the page number: page 1 is opened by tag 2 and page 2
        // by tag 3. The half second lets the store finish dropping in before it is looked up.
        h.tap(itemOf(sideMenu(storePage + 1)));
        h.stepSeconds(0.5);
        return store();
    }
    // A bar's coins (page 1) or energy (page 2) box, once the bar has dropped in.
    eng::MenuItemSprite* barBox(TopInformation* bar, int storePage) const {
        // Uses the same tags as the map, page number plus one, but searches only the bar's direct
        // children. Null means the bar has no such box.
        for (eng::Node* child : bar->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child); menu && menu->getTag() == storePage + 1)
                return itemOf(menu);
        return nullptr;
    }
    void pressBarBox(TopInformation* bar, int storePage) {
        // A failed ASSERT leaves only this helper, not the test that called it. The test goes on,
        // so its later lines must cope with a press that did not happen.
        ASSERT_NE(bar, nullptr);
        h.stepSeconds(0.4);
        h.tap(barBox(bar, storePage));
    }
    // Items count from 1, so item 1 taps buyButtons[0] and item 0 is not a valid argument. The
    // asserts stop a missing page or an item past the last button before the vector is indexed.
    void buy(StoreLayer* s, int storePage, int item) {
        StorePage* p = page(s, storePage);
        ASSERT_NE(p, nullptr);
        ASSERT_LE(static_cast<std::size_t>(item), p->buyButtons.size());
        h.tap(p->buyButtons[static_cast<std::size_t>(item - 1)]);
    }
    void closeStore(StoreLayer* s) {
        ASSERT_NE(s, nullptr);
        // The close button is looked up in contentLayer, not in the store itself, because
        // menuItemIn sees direct children only. The 0.7 seconds give the store time to leave, so s
        // should not be used after this call.
        h.tap(menuItemIn(s->contentLayer, StoreLayer::TAG_CLOSE));
        h.stepSeconds(0.7);
    }
    // The item of the direct child menu of parent with the tag.
    eng::MenuItemSprite* menuItemIn(eng::Node* parent, int tag) const {
        if (!parent) return nullptr;
        for (eng::Node* child : parent->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child); menu && menu->getTag() == tag) return itemOf(menu);
        return nullptr;
    }
    // Counts plays of the warning sound among the effects the harness has recorded; a test that
    // clears the sounds starts again from zero.
    int warnings() const {
        int n = 0;
        for (const std::string& effect : h.effectsPlayed())
            if (effect == kWarning) ++n;
        return n;
    }
    // The save as a fresh process would read it.
    static void forgetSaveTable() { ConfigXml::reset(); }
    // Resetting first means a value changed in memory but not saved does not show up here. The
    // reset stays in force afterwards, also for the code under test.
    static unsigned savedU(const UnsignedKey& key) {
        forgetSaveTable();
        return ConfigXml::getUProp(key);
    }
    static int savedI(const SignedKey& key) {
        forgetSaveTable();
        return ConfigXml::getProp(key);
    }
};

}  // namespace shop_test
