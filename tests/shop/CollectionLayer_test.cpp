// The album: what a cell shows by state, a claim that pays once and is saved with its
// reward, the tabs, step 12 (with the bar it holds), btnList over open-and-close rounds,
// and the ways in.
#include <gtest/gtest.h>

#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/SaveKeys.h"
#include "shop/CollectionLayer.h"
#include "shop/CollectionTabelView.h"
#include "support/SaveFileBuilder.h"
#include "ui/GuideLayer.h"
#include "ShopFixture.h"

using shop_test::ShopTest;

namespace {

// The helpers build on each other: album finds the popup, list a tab's page in it, cell a row of
// that page and claimButton the button in that row. Each looks its node up again on every call,
// because a claim reloads the table and a closed album is replaced by a new one.
class AlbumTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        testing_support::SaveFileBuilder().write();
        // reachedLevel is 2 only while the three lists are built and 5 afterwards; the tests of
        // step 12 set it back to 2 themselves.
        data()->reachedLevel = 2;
        data()->initTasksRamenVec();
        data()->initTasksDrinkVec();
        data()->initTasksCustomerVec();
        // Pointers to the lists are looped over so that the game's own entries are reset, not
        // copies. State 0 is locked, 1 can be claimed and 2 has been claimed; a test raises just
        // the entries it needs.
        for (auto* list : {&data()->tasksRamenVec, &data()->tasksDrinkVec, &data()->tasksCustomerVec})
            for (Tasks& t : *list) t.state = 0;
        data()->reachedLevel = 5;
    }
    // Goes in through the map's side menu and waits half a second; gives null if no album, or more
    // than one, stands after that.
    CollectionLayer* openAlbum() {
        h.tap(itemOf(sideMenu(LevelScene::TAG_ALBUM)));
        h.stepSeconds(0.5);
        return album();
    }
    CollectionLayer* album() const {
        const auto found = h.findByKind("CollectionLayer");
        return found.size() == 1 ? dynamic_cast<CollectionLayer*>(found.front().node) : nullptr;
    }
    // Gives null when the album or its page is not found. The tests bring a tab's page to the
    // front before they ask for its rows.
    CollectionTabelView* list(int tab) const {
        if (!album() || !album()->pageSwitcher) return nullptr;
        const auto found = h.findByKind(tab == 0   ? "CollectionRamenTabelView"
                                        : tab == 1 ? "CollectionDrinksTabelView"
                                                   : "CollectionCustomersTabelView",
                                        album());
        return found.size() == 1 ? dynamic_cast<CollectionTabelView*>(found.front().node) : nullptr;
    }
    // Gives null for a row that has no cell at the moment, such as one scrolled out of view.
    eng::TableViewCell* cell(int tab, int index) const {
        CollectionTabelView* l = list(tab);
        return l ? l->tableView->cellAtIndex(index) : nullptr;
    }
    // index is the row and id the entry's own id, which is the button's tag; they differ even in
    // an ordered list, where row 2 holds id 3.
    eng::MenuItemSprite* claimButton(int tab, int index, int id) const { return menuItemIn(cell(tab, index), id); }
    void showTab(int tab) {
        h.tap(album()->tabToggles[static_cast<std::size_t>(tab)]);
        h.step(1);
    }
};

TEST_F(AlbumTest, ALockedEntryShowsThePlaceholderTheLockAndNoAmounts) {
    data()->tasksRamenVec[1].state = 1;
    data()->tasksRamenVec[2].cashReward = 0;  // a reward of 0 shows nothing, locked or not
    // With no coin reward the open entry must leave out the coin picture, while its cash reward of
    // 1 is still written.
    data()->tasksRamenVec[1].coinReward = 0;
    enterMap();
    openAlbum();
    eng::TableViewCell* locked = cell(0, 0);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(h.findByFrame("unknownNoodle.png", locked).empty());
    EXPECT_TRUE(h.findByFrame(data()->tasksRamenVec[0].picture, locked).empty());
    EXPECT_FALSE(h.findByFrame("collectionLock.png", locked).empty());
    EXPECT_FALSE(h.findByText("X", locked).empty());
    EXPECT_FALSE(h.findByText("XXX", locked).empty());
    EXPECT_EQ(menuItemIn(locked, 1), nullptr);

    eng::TableViewCell* open = cell(0, 1);
    EXPECT_FALSE(h.findByFrame(data()->tasksRamenVec[1].picture, open).empty());
    EXPECT_NE(claimButton(0, 1, 2), nullptr);
    EXPECT_TRUE(h.findByFrame("upgrade_coin.png", open).empty());
    EXPECT_FALSE(h.findByText("1", open).empty());
    EXPECT_TRUE(h.findByFrame("upgrade_cash.png", cell(0, 2)).empty());
    // This entry is locked and has no cash reward: the cash picture is gone, but the XXX for its
    // coins remains.
    EXPECT_FALSE(h.findByText("XXX", cell(0, 2)).empty());
}

TEST_F(AlbumTest, AClaimPaysOnceAndIsSavedWithTheReward) {
    Tasks& dish = data()->tasksRamenVec[2];  // dish 3: 1 cash, 140 coins
    dish.state = 1;
    data()->cash = 10;
    data()->coins = 1000;
    enterMap();
    openAlbum();
    eng::MenuItemSprite* button = claimButton(0, 2, 3);
    ASSERT_NE(button, nullptr);
    h.clearSounds();
    // The button's place is taken before the first tap, because the button is hidden by that tap
    // and the second must land on the same spot.
    const eng::Rect box = button->getWorldBoundingBox();
    const eng::Vec2 at(box.origin.x + box.size.width / 2.f, box.origin.y + box.size.height / 2.f);
    h.tapAt(at);
    h.tapAt(at);                    // hidden at once
    list(0)->menuCallback(button);  // and a press that still arrives pays nothing
    EXPECT_EQ(clicks(), 1);
    // Three presses, one payment: cash goes from 10 to 11 and coins from 1000 to 1140. The saved
    // state and both saved amounts must agree with these, so a reward is never stored without its
    // claim.
    EXPECT_EQ(dish.state, 2);
    EXPECT_EQ(data()->cash, 11u);
    EXPECT_EQ(data()->coins, 1140u);
    EXPECT_EQ(savedI(SaveKeys::kRamenState.of(3)), 2);
    EXPECT_EQ(savedU(SaveKeys::kCash), 11u);
    EXPECT_EQ(savedU(SaveKeys::kCoins), 1140u);

    // The bar follows with the reload 0.3 s later.
    EXPECT_EQ(TopInformation::cash->getString(), "10");
    h.stepSeconds(0.3);
    EXPECT_EQ(TopInformation::cash->getString(), "11");
    EXPECT_EQ(TopInformation::money->getString(), "1140");

    h.tap(menuItemIn(album()->contentLayer, CollectionLayer::TAG_CLOSE));
    h.stepSeconds(0.3);
    openAlbum();
    // The new album builds the row from the stored state 2, so it has a tick where the button was.
    EXPECT_EQ(claimButton(0, 2, 3), nullptr);
    EXPECT_FALSE(h.findByFrame("tick.png", cell(0, 2)).empty());
}

TEST_F(AlbumTest, TheTickAppearsAndAClaimKeepsTheScrollOffset) {
    // With every dish claimable, whichever row the scroll brings into view has a button to press.
    for (Tasks& t : data()->tasksRamenVec) t.state = 1;
    enterMap();
    openAlbum();
    eng::TableView* table = list(0)->tableView;
    table->setContentOffset(eng::Vec2(0.f, -3000.f));
    // The offset is read back from the table, so the comparison after the claim uses the place
    // where the table really stands.
    const float offset = table->getContentOffset().y;
    eng::TableViewCell* c = nullptr;
    int index = -1;
    // A cell's position plus the offset is its place in the view: at offset -3000 a cell at 3200
    // stands at 200. Staying between 100 and 400 picks a row well inside the view, so the tap
    // reaches its button.
    for (eng::TableViewCell* shown : table->getVisibleCells())
        if (shown && shown->getPositionY() + offset > 100.f && shown->getPositionY() + offset < 400.f) {
            c = shown;
            break;
        }
    ASSERT_NE(c, nullptr);
    // The row's index is found by comparing cells, as it is needed for the entry's id and for
    // finding the row again after the reload.
    for (int i = 0; i < 236; ++i)
        if (table->cellAtIndex(i) == c) index = i;
    const int id = data()->tasksRamenVec[static_cast<std::size_t>(index)].id;
    h.tap(menuItemIn(c, id));
    // The tick's tag is the entry's id plus 100, which keeps it apart from the button's tag.
    eng::Node* tick = c->getChildByTag(id + 100);
    ASSERT_NE(tick, nullptr);
    h.stepSeconds(0.2);
    EXPECT_EQ(tick->getOpacity(), 255);
    // 0.2 s and 0.15 s together pass the reload at 0.3 s. The offset must survive it, and the cell
    // is fetched again because the reload may have replaced it.
    h.stepSeconds(0.15);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset);
    EXPECT_EQ(menuItemIn(table->cellAtIndex(index), id), nullptr);
}

// Entries are found by id, never by position: a list not in id order claims the right one.
TEST_F(AlbumTest, AClaimFindsItsEntryByIdAndTheCountersAreRecounted) {
    auto& dishes = data()->tasksRamenVec;
    std::swap(dishes[0], dishes[4]);  // dish 5 first, dish 1 fifth
    dishes[0].state = 1;
    dishes[1].state = 1;
    data()->newRamen = 0;  // stale
    enterMap();
    openAlbum();
    // A claim that took id 5 for the fifth place would pay dishes[4], which now holds dish 1; that
    // entry must stay locked.
    h.tap(claimButton(0, 0, 5));
    EXPECT_EQ(dishes[0].id, 5);
    EXPECT_EQ(dishes[0].state, 2);
    EXPECT_EQ(dishes[4].state, 0);
    // Dish 2 is the only one left to claim. Counting anew gives 1, whereas taking one off the
    // stale 0 would give -1.
    EXPECT_EQ(data()->newRamen, 1);
    EXPECT_EQ(savedI(SaveKeys::kRamenState.of(5)), 2);
    EXPECT_NE(savedI(SaveKeys::kRamenState.of(1)), 2);
    EXPECT_EQ(list(0)->findEntry(999), nullptr);
}

TEST_F(AlbumTest, TheTabsSwitchPagesAndTheShownTabOnlyRecolours) {
    enterMap();
    CollectionLayer* a = openAlbum();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pageSwitcher->getEnabledIndex(), 0);
    EXPECT_EQ(a->tabToggles[0]->getSelectedIndex(), 1u);
    h.clearSounds();
    // Pressing the tab already shown clicks but must keep its page.
    showTab(0);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(a->pageSwitcher->getEnabledIndex(), 0);
    showTab(2);
    EXPECT_EQ(a->currentTab, 2);
    EXPECT_EQ(a->pageSwitcher->getEnabledIndex(), 2);
    EXPECT_EQ(a->tabToggles[0]->getSelectedIndex(), 0u);
    EXPECT_EQ(a->tabLabels[2]->getColor(), eng::Color3B(142, 77, 15));
    EXPECT_EQ(a->tabLabels[0]->getColor(), eng::Color3B(97, 67, 38));
    EXPECT_FALSE(h.findByFrame("unknownCustomers.png", cell(2, 0)).empty());
}

TEST_F(AlbumTest, AtStepTwelveOnlyADishClaimEndsTheStep) {
    data()->reachedLevel = 2;
    data()->guideStep = 12;
    // With this flag set the map opens the album by itself on entry, and clears the flag.
    data()->openAlbum = true;
    data()->tasksRamenVec[0].state = 1;
    data()->tasksDrinkVec[0].state = 1;
    enterMap();
    EXPECT_FALSE(data()->openAlbum);
    ASSERT_NE(album(), nullptr);
    EXPECT_EQ(album()->getParent(), map());
    h.stepSeconds(0.5);
    ASSERT_NE(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    // While the step runs both of the album's menus are off, so neither the tabs nor the close
    // button lead away from the dish.
    ASSERT_EQ(CollectionLayer::btnList.size(), 2u);
    for (eng::Menu* menu : CollectionLayer::btnList) EXPECT_FALSE(menu->isEnabled());

    // The tabs are off: the drink page is reached as the album would after the step.
    album()->pageSwitcher->switchTo(1);
    h.step(1);
    h.tap(claimButton(1, 0, 2011));
    // The drink is paid as usual, yet the overlay and the step stay, since the step waits for a
    // dish.
    EXPECT_EQ(data()->tasksDrinkVec[0].state, 2);
    EXPECT_NE(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    EXPECT_EQ(data()->guideStep, 12);
    album()->pageSwitcher->switchTo(0);
    h.step(1);
    h.tap(claimButton(0, 0, 1));
    // The dish claim removes the overlay, sets the step to 0 and switches both menus on again.
    EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    EXPECT_EQ(data()->guideStep, 0);
    for (eng::Menu* menu : CollectionLayer::btnList) EXPECT_TRUE(menu->isEnabled());
}

// The bar's boxes would open the store with the step's overlay left over it and the map.
TEST_F(AlbumTest, AtStepTwelveTheBarsBoxesLeadNowhereUntilTheDishIsClaimed) {
    data()->reachedLevel = 2;
    data()->guideStep = 12;
    data()->openAlbum = true;
    data()->tasksRamenVec[0].state = 1;
    enterMap();
    h.stepSeconds(0.5);
    ASSERT_NE(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    ASSERT_NE(album(), nullptr);
    for (int storePage : {StoreLayer::kCoinPage, StoreLayer::kEnergyPage}) {
        SCOPED_TRACE(storePage);
        h.clearSounds();
        pressBarBox(album()->topBar, storePage);
        h.stepSeconds(0.5);
        // The press must leave no trace: no store, no click, no storeOrigin, and the album and
        // step as they were.
        EXPECT_TRUE(stores().empty());
        ASSERT_NE(album(), nullptr);
        EXPECT_NE(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
        EXPECT_EQ(data()->guideStep, 12);
        EXPECT_EQ(data()->storeOrigin, 0);
        EXPECT_EQ(clicks(), 0);
    }

    h.tap(claimButton(0, 0, 1));
    EXPECT_EQ(data()->guideStep, 0);
    // The same box that did nothing above now opens the store in the album's place, which shows
    // that the step alone held it back.
    pressBarBox(album()->topBar, StoreLayer::kEnergyPage);
    EXPECT_EQ(album(), nullptr);
    ASSERT_NE(store(), nullptr);
    EXPECT_EQ(data()->storeOrigin, 3);
}

TEST_F(AlbumTest, TheButtonListHoldsOnlyTheOpenAlbumsTwoMenus) {
    enterMap();
    // btnList is static and outlives an album. Menus left in it would add up over the rounds, 4 in
    // the second and 6 in the third, and point at nodes already gone.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CollectionLayer* a = openAlbum();
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(CollectionLayer::btnList.size(), 2u);
        EXPECT_EQ(CollectionLayer::btnList[0]->getParent(), a->contentLayer);
        EXPECT_EQ(CollectionLayer::btnList[1]->getParent(), a->contentLayer);
        // Left on the customers' tab, which a fresh album does not open on.
        showTab(2);
        ASSERT_EQ(a->currentTab, 2);
        // By the bar: the store takes the album's place.
        pressBarBox(a->topBar, StoreLayer::kCoinPage);
        EXPECT_EQ(album(), nullptr);
        EXPECT_TRUE(CollectionLayer::btnList.empty());
        // The value 3 marks the album as the place the store was opened from; closing the store
        // then brings up an album again.
        EXPECT_EQ(data()->storeOrigin, 3);
        ASSERT_NE(store(), nullptr);
        EXPECT_EQ(store()->getParent(), map());
        h.stepSeconds(0.5);
        closeStore(store());
        h.stepSeconds(0.5);
        CollectionLayer* back = album();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->currentTab, 0) << "a new album, on its first tab";
        EXPECT_EQ(back->getParent(), map());
        ASSERT_EQ(CollectionLayer::btnList.size(), 2u);
        EXPECT_EQ(CollectionLayer::btnList[1]->getParent(), back->contentLayer);
        // By the close button.
        h.tap(menuItemIn(back->contentLayer, CollectionLayer::TAG_CLOSE));
        h.stepSeconds(0.3);
        EXPECT_EQ(album(), nullptr);
        EXPECT_TRUE(CollectionLayer::btnList.empty());
        EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.f);
    }
    // By the Back key, with the map.
    openAlbum();
    h.pressBack();
    // The two frames let the map go, and the album with it, before the list is read.
    h.step(2);
    EXPECT_TRUE(CollectionLayer::btnList.empty());
}

}  // namespace
