/*
 * Checks the capsule prize book: its panel and pop-in, the three tabs with their table pages, and
 * the card drawn for each prize. Ownership is set in GameData before a book is opened, because the
 * cards are made from those records. Some tests read the cells that the table holds, others have a
 * row or a single card built so that rows out of view can be checked too. Near the end a prize is
 * drawn at the machine and looked for in the next book, which ties the two screens together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/LayerMultiplex.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "shop/GashapoCollectLayer.h"
#include "shop/GashapoLayer.h"
#include "shop/ShowGashapo.h"
#include "shop/TableViewGashapo.h"
#include "CapsuleScreenFixture.h"

using namespace capsule_test;

namespace {

constexpr const char* kClick = "sound/buttondown.mp3";
// A row is two closed boxes wide and one high, 300 x 210 with the registered box of 150 x 210. The
// owned card is smaller, so it must not be used to size the cells.
constexpr float kCellW = kBoxFrame.width * 2;
constexpr float kCellH = kBoxFrame.height;

// open puts a book on the scene; page and tabStates read its parts, row builds cells and own
// changes the prize records. own has to come before open, or the visible rows are already made
// with closed boxes.
class CapsuleBook : public CapsuleScreen {
protected:
    // As the map opens it: create, initSkin(0), then at z 10 with tag 14.
    GashapoCollectLayer* open(int tab = 0) {
        GashapoCollectLayer* book = GashapoCollectLayer::create();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is noted
        // here and null handed back for the test to stop on.
        EXPECT_NE(book, nullptr);
        if (!book) return nullptr;
        book->initSkin(tab);
        h->scene()->addChild(book, 10, 14);
        h->step(1);
        // Sounds made while opening are dropped, so a test hears only what its own presses play.
        h->clearSounds();
        return book;
    }
    // Also reaches pages that are not on show; a page of another type comes out as null.
    static TableViewGashapo* page(GashapoCollectLayer* book, int s) {
        return dynamic_cast<TableViewGashapo*>(book->pageSwitcher->getPage(s));
    }
    // One entry a tab in tab order, 1 for selected and 0 for not, so {0, 0, 1} means that the
    // third tab is on.
    static std::vector<std::size_t> tabStates(GashapoCollectLayer* book) {
        std::vector<std::size_t> states;
        for (eng::MenuItemToggle* toggle : book->tabToggles) states.push_back(toggle->getSelectedIndex());
        return states;
    }
    // Row r of series s, built as the table asks for it.
    static eng::TableViewCell* row(GashapoCollectLayer* book, int s, int r) {
        TableViewGashapo* p = page(book, s);
        // Asking the page directly also yields rows that the table has not scrolled to. Each call
        // hangs another cell under the book, so asking twice for a row leaves two copies of its
        // cards; a count over the whole scene must not be mixed with this helper.
        eng::TableViewCell* cell = p->tableCellAtIndex(p->tableView, r);
        if (cell) book->addChild(cell, -5);  // running, so the harness can read it
        return cell;
    }
    // The id has to belong to a loaded prize, as the record found is written to without a check.
    static void own(int id) { GameData::getInstance()->findNd(id)->owned = 1; }
};

// ---------------------------------------------------------------- the panel

TEST_F(CapsuleBook, PanelPicturesAndCloseButtonStandInPlace) {
    // The heading picture carries the language number in its name, so 22 must lead to
    // ndtj_nd_22.png.
    GameData::getInstance()->language = 22;
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    eng::Layer* content = book->contentLayer;
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getLocalZOrder(), 1);
    const struct {
        const char* frame;
        eng::Vec2 position;
        int z;
    } cases[] = {
        {"ndtj_bg.png", centred(320, 552), 0},
        {"ndtj_nd_22.png", centred(320, 978), 1},
    };
    for (const auto& c : cases) {
        eng::Sprite* sprite = childWithFrame(content, c.frame);
        ASSERT_NE(sprite, nullptr) << c.frame;
        EXPECT_TRUE(near(sprite->getPosition(), c.position)) << c.frame;
        EXPECT_EQ(sprite->getLocalZOrder(), c.z) << c.frame;
    }
    auto* close = dynamic_cast<eng::Menu*>(content->getChildByTag(GashapoCollectLayer::TAG_CLOSE));
    ASSERT_NE(close, nullptr);
    // The screen is 720 wide, 80 more than the design, so centred placing moves x by 40: design
    // 600 becomes 640.
    EXPECT_TRUE(near(close->getPosition(), centred(600, 966)));
    EXPECT_EQ(close->getLocalZOrder(), 3);
    auto* item = dynamic_cast<eng::MenuItemSprite*>(close->getChildren().front());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(frameOf(item->getNormalImage()), "store_close.png");
    // One picture serves both states; the pressed one differs only by its tint.
    EXPECT_EQ(frameOf(item->getSelectedImage()), "store_close.png");
    EXPECT_EQ(item->getSelectedImage()->getColor(), pressedTint);
}

TEST_F(CapsuleBook, ItPopsInOverADimmedScreen) {
    // The book is built by hand here, because open already runs a frame and the scale has to be
    // seen before the first one.
    GashapoCollectLayer* book = GashapoCollectLayer::create();
    ASSERT_NE(book, nullptr);
    book->initSkin(0);
    h->scene()->addChild(book, 10, 14);
    auto* backdrop = dynamic_cast<eng::ColorLayer*>(h->only(h->findByKind("ColorLayer", book), "backdrop"));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getParent(), book);
    // The dimming must lie under the panel, or it would darken the book itself.
    EXPECT_LT(backdrop->getLocalZOrder(), book->contentLayer->getLocalZOrder());
    EXPECT_EQ(backdrop->getColor4B(), dimColor);
    EXPECT_EQ(backdrop->getContentSize(), eng::Size(kScreenWidth, 1136));

    // The panel grows from 1 to 1.1 in twelve frames and is back at 1 by the seventeenth. The look
    // at frame fourteen, strictly between the two, shows that it glides back and does not jump.
    EXPECT_FLOAT_EQ(book->contentLayer->getScale(), 1.f);
    h->step(12);
    EXPECT_NEAR(book->contentLayer->getScale(), 1.1f, kTol);
    h->step(2);
    EXPECT_LT(book->contentLayer->getScale(), 1.1f);
    EXPECT_GT(book->contentLayer->getScale(), 1.f);
    h->step(3);
    EXPECT_NEAR(book->contentLayer->getScale(), 1.f, kTol);
}

TEST_F(CapsuleBook, TheBookTakesEveryTouch) {
    int pressedBelow = 0;
    // A button is set on the scene at z 1, under the book's z 10, on the very point tapped below.
    // The tap must be taken by the book and must not reach it.
    Utils::getInstance()->addMenuFrame(
        "nd_close.png", "", "", [&](eng::Ref*) { ++pressedBelow; }, 7, eng::Vec2(30, 30), h->scene(), 1);
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    const auto report = h->tapAt(eng::Vec2(30, 30));
    EXPECT_TRUE(report.accepted);
    EXPECT_EQ(report.node, book) << report.describe();
    EXPECT_EQ(pressedBelow, 0);
}

TEST_F(CapsuleBook, CloseClicksAndRemovesTheBook) {
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    // The saved draw record of prize 1001 is compared before and after, so that closing the book
    // is seen to leave it alone.
    const SignedKey drawn = SaveKeys::kPrizeDrawn.of(1001);
    const std::string before = ConfigXml::getStrProp(drawn.section, drawn.key);
    h->tap(book->contentLayer->getChildByTag(GashapoCollectLayer::TAG_CLOSE)->getChildren().front());
    EXPECT_EQ(book->getParent(), nullptr);
    EXPECT_EQ(h->scene()->getChildByTag(14), nullptr);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{kClick});
    EXPECT_EQ(ConfigXml::getStrProp(drawn.section, drawn.key), before);
}

// ---------------------------------------------------------------- tabs

TEST_F(CapsuleBook, TabsShowTheirSeriesCaptionsAndTheCurrentOneIsSelected) {
    // The captions end in the language number, hence the _1 at the end of the names built below.
    GameData::getInstance()->language = 1;
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->currentTab, 0);
    ASSERT_EQ(book->tabToggles.size(), 3u);
    EXPECT_EQ(tabStates(book), (std::vector<std::size_t>{1, 0, 0}));
    auto* menu = dynamic_cast<eng::Menu*>(book->tabToggles[0]->getParent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), book->contentLayer);
    EXPECT_EQ(menu->getLocalZOrder(), 10);
    EXPECT_TRUE(near(menu->getPosition(), centred(320, 868)));
    for (int s = 0; s < 3; ++s) {
        eng::MenuItemToggle* toggle = book->tabToggles[static_cast<std::size_t>(s)];
        EXPECT_EQ(toggle->getTag(), s);
        EXPECT_TRUE(toggle->isCascadeOpacityEnabled());
        // Side by side without spacing: centres one tab width apart around the middle.
        EXPECT_NEAR(toggle->getPositionX(), (s - 1) * kTabFrame.width, kTol) << s;
        ASSERT_EQ(toggle->getSubItems().size(), 2u);
        for (int state = 0; state < 2; ++state) {
            auto* sub = dynamic_cast<eng::MenuItemSprite*>(toggle->getSubItems()[static_cast<std::size_t>(state)]);
            ASSERT_NE(sub, nullptr);
            eng::Node* picture = sub->getNormalImage();
            EXPECT_EQ(frameOf(picture), fmt("ndtj_kg_%d.png", state));
            char caption[48];
            // The series counts from 1 in the name but s from 0: the first tab's selected caption
            // is ndtj_kgtw_1_1_1.png.
            std::snprintf(caption, sizeof caption, "ndtj_kgtw_%d_%d_1.png", s + 1, state);
            eng::Sprite* text = childWithFrame(picture, caption);
            ASSERT_NE(text, nullptr) << caption;
            // The caption is a child of the tab's picture, so its place is counted from that
            // picture's corner: (90, 36) on a tab of 180 x 60.
            EXPECT_TRUE(near(text->getPosition(), eng::Vec2(kTabFrame.width / 2, kTabFrame.height * 0.6f)));
            EXPECT_EQ(text->getLocalZOrder(), 0);
        }
    }
}

TEST_F(CapsuleBook, PressingTabsSwitchesPagesAndClicksOnlyOnAChange) {
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    // The presses follow on from each other, starting on tab 0. Tabs 1 and 0 are each pressed
    // twice running: the second press must leave the toggle selected, although a toggle turns over
    // when tapped, and must make no sound.
    const struct {
        int press;
        std::vector<std::size_t> states;
        int page;
        bool click;
    } steps[] = {
        {1, {0, 1, 0}, 1, true}, {1, {0, 1, 0}, 1, false}, {2, {0, 0, 1}, 2, true},
        {0, {1, 0, 0}, 0, true}, {0, {1, 0, 0}, 0, false},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << "press " << st.press);
        h->clearSounds();
        h->tap(book->tabToggles[static_cast<std::size_t>(st.press)]);
        EXPECT_EQ(tabStates(book), st.states);
        EXPECT_EQ(book->currentTab, st.page);
        EXPECT_EQ(book->pageSwitcher->getEnabledIndex(), st.page);
        EXPECT_EQ(book->pageSwitcher->getShownPage(), page(book, st.page));
        EXPECT_EQ(h->effectsPlayed().size(), st.click ? 1u : 0u);
        if (st.click) {
            EXPECT_EQ(h->effectsPlayed().front(), kClick);
        }
    }
}

TEST_F(CapsuleBook, PagesHoldTheSeriesInOrderAndSwitchWithoutRebuilding) {
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->pageSwitcher->getParent(), book->contentLayer);
    EXPECT_EQ(book->pageSwitcher->getLocalZOrder(), 1);
    EXPECT_TRUE(book->pageSwitcher->isCascadeOpacityEnabled());
    ASSERT_EQ(book->pageSwitcher->getPageCount(), 3u);
    EXPECT_EQ(book->pageSwitcher->getEnabledIndex(), 0);
    // Two prizes share a row and an odd one gets a row of its own: 26, 11 and 8 prizes make 13, 6
    // and 4 rows.
    const int rows[] = {13, 6, 4};
    std::vector<eng::Node*> before;
    for (int s = 0; s < 3; ++s) {
        TableViewGashapo* p = page(book, s);
        ASSERT_NE(p, nullptr) << s;
        EXPECT_EQ(p->seriesIndex, s);
        EXPECT_EQ(p->rowCount, rows[s]);
        EXPECT_EQ(p->numberOfCellsInTableView(p->tableView), rows[s]);
        before.push_back(p);
    }
    h->tap(book->tabToggles[2]);
    h->tap(book->tabToggles[0]);
    // The same page objects after two switches mean that pages are kept, along with whatever state
    // they hold, and not made anew.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(page(book, s), before[static_cast<std::size_t>(s)]);
}

TEST_F(CapsuleBook, ABookOpenedOnAnotherTabShowsThatPage) {
    GashapoCollectLayer* book = open(2);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(tabStates(book), (std::vector<std::size_t>{0, 0, 1}));
    EXPECT_EQ(book->pageSwitcher->getEnabledIndex(), 2);
    // Silence here shows that initSkin also set the current tab; had it stayed at 0, this press
    // would count as a change and click.
    h->tap(book->tabToggles[2]);
    EXPECT_TRUE(h->effectsPlayed().empty());
}

// ---------------------------------------------------------------- the pages

TEST_F(CapsuleBook, ATableShowsTwoRowsOfTwoCards) {
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    TableViewGashapo* p = page(book, 0);
    EXPECT_EQ(p->cellSize, eng::Size(kCellW, kCellH));
    EXPECT_EQ(p->cellSizeForTable(p->tableView), eng::Size(kCellW, kCellH));
    eng::TableView* table = p->tableView;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), p);
    EXPECT_EQ(table->getLocalZOrder(), 1);
    // The view is 300 x 420, room for exactly two rows, which is why row 2 has no cell yet.
    EXPECT_EQ(table->getViewSize(), eng::Size(kCellW, kCellH * 2));
    EXPECT_EQ(table->getDirection(), eng::ScrollView::Direction::Vertical);
    EXPECT_EQ(table->getVerticalFillOrder(), eng::TableView::VerticalFillOrder::TopDown);
    EXPECT_FALSE(table->isIgnoreAnchorForPosition());
    EXPECT_TRUE(near(table->getAnchorPoint(), eng::Vec2(0.5f, 0.5f)));
    EXPECT_TRUE(near(table->getPosition(), centred(320, 461)));
    EXPECT_TRUE(table->isCascadeOpacityEnabled());
    EXPECT_EQ(table->getDataSource(), p);
    EXPECT_EQ(table->getDelegate(), p);
    // The first two rows are in view, the first at the top.
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    ASSERT_NE(table->cellAtIndex(1), nullptr);
    EXPECT_EQ(table->cellAtIndex(2), nullptr);
    // y grows upwards, so the first row needs the greater y to stand on top.
    EXPECT_GT(table->cellAtIndex(0)->getPositionY(), table->cellAtIndex(1)->getPositionY());
}

TEST_F(CapsuleBook, BeforeAnyDrawEveryCardIsAClosedBox) {
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    const int sizes[] = {26, 11, 8};
    for (int s = 0; s < 3; ++s) {
        for (int r = 0; r < page(book, s)->rowCount; ++r) {
            eng::TableViewCell* cell = row(book, s, r);
            ASSERT_NE(cell, nullptr);
            for (int tag : {TableViewGashapo::TAG_LEFT_CARD, TableViewGashapo::TAG_RIGHT_CARD}) {
                eng::Node* card = cell->getChildByTag(tag);
                // Turns row and side into the prize's place in its series, with tag 1 for left and
                // 2 for right. In the series of 11, row 5 gives 2 * 5 + 1 - 1 = 10 on the left,
                // the last prize, and 11 on the right, which is past the end and must have no
                // card.
                if (2 * r + tag - 1 >= sizes[s]) {
                    EXPECT_EQ(card, nullptr) << s << " " << r;
                    continue;
                }
                ASSERT_NE(card, nullptr) << s << " " << r << " " << tag;
                EXPECT_EQ(frameOf(card), "ndtj_box_0.png");
                // A closed box gives nothing away: no number, name, badge or stars hang on it.
                EXPECT_TRUE(card->getChildren().empty());
                EXPECT_EQ(card->getLocalZOrder(), 1);
            }
        }
    }
    EXPECT_FALSE(h->findByFrame("ndtj_box_1.png").size());
}

TEST_F(CapsuleBook, TheLastRowOfAnOddSeriesHoldsOneCardOnTheLeft) {
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    eng::TableViewCell* last = row(book, 1, 5);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->getChildrenCount(), 1u);
    eng::Node* card = last->getChildByTag(TableViewGashapo::TAG_LEFT_CARD);
    ASSERT_NE(card, nullptr);
    // The cards stand in the middle of each half of the row, at x 75 and 225, and a lone card
    // keeps its left place instead of moving to the centre.
    EXPECT_TRUE(near(card->getPosition(), eng::Vec2(kCellW / 4, kCellH / 2)));
    eng::TableViewCell* full = row(book, 1, 4);
    ASSERT_EQ(full->getChildrenCount(), 2u);
    EXPECT_TRUE(near(full->getChildByTag(TableViewGashapo::TAG_RIGHT_CARD)->getPosition(),
                     eng::Vec2(3 * kCellW / 4, kCellH / 2)));
}

TEST_F(CapsuleBook, AnOwnedPrizeShowsItsCard) {
    own(1003);
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    // 1003 is the third prize of series 1: row 1, left.
    eng::Node* card = row(book, 0, 1)->getChildByTag(TableViewGashapo::TAG_LEFT_CARD);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(frameOf(card), "ndtj_box_1.png");
    // Only the owned prize changes; its neighbour in the same row is still a closed box.
    EXPECT_EQ(frameOf(row(book, 0, 1)->getChildByTag(TableViewGashapo::TAG_RIGHT_CARD)), "ndtj_box_0.png");
    // Places on an owned card are shares of the card's own size, not of the larger closed box: the
    // number at 0.11 and 0.91 stands at (15.4, 182) on a card of 140 x 200.
    const float w = kCardFrame.width;
    const float ht = kCardFrame.height;

    auto* number = dynamic_cast<eng::Label*>(h->only(h->findByText("103", card), "number"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getFontFile(), "bmFont/cp_num1.fnt");
    EXPECT_EQ(number->getAlignment(), eng::TextAlignment::Left);
    EXPECT_TRUE(near(number->getPosition(), eng::Vec2(0.11f * w, 0.91f * ht)));
    EXPECT_EQ(number->getLocalZOrder(), 1);

    eng::Sprite* picture = childWithFrame(card, "nd_ui_1003.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.6f);
    EXPECT_TRUE(near(picture->getPosition(), eng::Vec2(w / 2, ht / 2)));
    // The picture lies at z 0, beneath the number, badge, stars and name at z 1, so it cannot
    // cover them.
    EXPECT_EQ(picture->getLocalZOrder(), 0);

    eng::Sprite* badge = childWithFrame(card, "ndtj_lv_1.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(near(badge->getPosition(), eng::Vec2(0.84f * w, 0.9f * ht)));
    EXPECT_EQ(badge->getLocalZOrder(), 1);

    EXPECT_EQ(childrenWithFrame(card, "ndtj_xx.png").size(), 3u);

    auto* name = dynamic_cast<eng::Label*>(h->only(h->findByText("Tofu Cube", card), "name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getFontKind(), eng::Label::FontKind::System);
    EXPECT_FLOAT_EQ(name->getFontSize(), 20.f);
    EXPECT_EQ(name->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_TRUE(near(name->getPosition(), eng::Vec2(0.5f * w, 0.09f * ht)));
    EXPECT_EQ(name->getLocalZOrder(), 1);
}

TEST_F(CapsuleBook, StarsAreCentredUnderThePicture) {
    // 1005 has one star, 1002 three, 1013 four, 1001 two.
    const struct {
        int id;
        int series;
        // The place in the series is written out, because it does not follow from the id: 1013
        // stands at index 8 and 3006 at index 5.
        int index;
        int stars;
    } cases[] = {{1005, 0, 4, 1}, {1001, 0, 0, 2}, {1002, 0, 1, 3}, {1013, 0, 8, 4}, {3006, 2, 5, 4}};
    for (const auto& c : cases) own(c.id);
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    const float step = 1.01f * kStarFrame.width;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Index 8 is row 4 on the left, index 5 is row 2 on the right.
        eng::Node* card = row(book, c.series, c.index / 2)->getChildByTag(c.index % 2 == 0 ? 1 : 2);
        ASSERT_NE(card, nullptr);
        const auto stars = childrenWithFrame(card, "ndtj_xx.png");
        ASSERT_EQ(stars.size(), static_cast<std::size_t>(c.stars));
        for (int j = 0; j < c.stars; ++j) {
            const eng::Sprite* star = stars[static_cast<std::size_t>(j)];
            // Half the width left over by the gaps goes on each side. With a step of 20.2, four
            // stars start at (140 - 60.6) / 2 = 39.7 and end at 100.3, evenly about the card's
            // middle at 70; a single star stands at 70 itself.
            const float x = (kCardFrame.width - (c.stars - 1) * step) / 2 + j * step;
            EXPECT_TRUE(near(star->getPosition(), eng::Vec2(x, 0.22f * kCardFrame.height)))
                << j << " " << h->describe(star);
            EXPECT_EQ(star->getLocalZOrder(), 1);
        }
        if (c.stars == 1) {
            EXPECT_NEAR(stars[0]->getPositionX(), kCardFrame.width / 2, kTol);
        }
    }
}

TEST(CapsulePrizeNumber, SeriesIsTheHundredsAndTheRestTheUnits) {
    // The thousands of the id become hundreds and the rest is added: 2015 gives 200 + 15 = 215.
    const struct {
        int id;
        int shown;
    } cases[] = {{1001, 101}, {1036, 136}, {2001, 201}, {2015, 215}, {3008, 308}};
    for (const auto& c : cases) EXPECT_EQ(TableViewGashapo::prizeNumber(c.id), c.shown) << c.id;
}

TEST_F(CapsuleBook, NumbersArePaddedToThreeDigits) {
    own(2015);
    own(1036);
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    // 2015 is the single card in the last row of its series; 1036 is in row 12, the last of the
    // first series.
    EXPECT_EQ(h->findByText("215", row(book, 1, 5)).size(), 1u);
    EXPECT_EQ(h->findByText("136", row(book, 0, 12)).size(), 1u);
}

TEST_F(CapsuleBook, WithoutPrizeRecordsThePagesAreEmpty) {
    // The records are emptied before the book opens, so the pages are built on nothing. They must
    // come out with no rows, and asking for a card must give null instead of reading past the end.
    GameData::getInstance()->ndVec.clear();
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(page(book, s)->rowCount, 0);
        EXPECT_TRUE(page(book, s)->tableView->getVisibleCells().empty());
        EXPECT_EQ(page(book, s)->oneCell(0), nullptr);
    }
}

// ---------------------------------------------------------------- machine to book

TEST_F(CapsuleBook, APrizeDrawnAtTheMachineShowsInTheNextBook) {
    GameData* data = GameData::getInstance();
    // The index is looked up rather than written down, as the pool is shuffled when it is built.
    const int index = poolIndexOf(data->ndPool1, 1003);
    ASSERT_GE(index, 0);
    data->coins = 500;
    GashapoLayer* machine = GashapoLayer::create();
    h->scene()->addChild(machine, 10, 13);
    h->step(1);
    // The queued value falls in the middle of the wanted slot, clear of rounding at its edges:
    // index 2 in a pool of 10 would give 0.25.
    h->queueUniform(uniformFor(index, data->ndPool1.size()));
    h->tap(machine->menus[2]->getChildren().front());
    // The wait comes between the draw and the tap at the middle of the screen; only then is
    // menus[1] pressed, which must take the machine off the scene.
    h->stepSeconds(3.6);
    h->tapAt(eng::Vec2(360, 568));
    h->tap(machine->menus[1]->getChildren().front());
    ASSERT_EQ(machine->getParent(), nullptr);

    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    // 1003 is at index 2, so it is on the left of row 1, which is in view. The table's own cell is
    // read here, since a copy built by row would spoil the count of one owned card below.
    eng::TableViewCell* shown = page(book, 0)->tableView->cellAtIndex(1);
    ASSERT_NE(shown, nullptr);
    eng::Node* card = shown->getChildByTag(TableViewGashapo::TAG_LEFT_CARD);
    EXPECT_EQ(frameOf(card), "ndtj_box_1.png");
    EXPECT_EQ(h->findByText("103", card).size(), 1u);
    EXPECT_EQ(h->findByFrame("ndtj_lv_1.png", card).size(), 1u);
    EXPECT_EQ(h->findByFrame("ndtj_xx.png", card).size(), 3u);
    EXPECT_EQ(h->findByFrame("ndtj_box_1.png").size(), 1u) << "no other prize is owned";
    // The draw must also have reached the save, not just the records in memory.
    EXPECT_EQ(saved(SaveKeys::kPrizeDrawn.of(1003)), 1);
}

TEST_F(CapsuleBook, PrizesOutsideThePoolsStayClosedWhateverIsDrawn) {
    GameData* data = GameData::getInstance();
    // Every prize that either pool can yield is marked as owned by its id, as if all of them had
    // been drawn.
    for (const auto* pool : {&data->ndPool1, &data->ndPool2})
        for (const NdModel& copy : *pool) own(copy.id);
    GashapoCollectLayer* book = open();
    ASSERT_NE(book, nullptr);
    for (int s = 0; s < 3; ++s) {
        const auto& series = data->ndVec[static_cast<std::size_t>(s)];
        for (std::size_t i = 0; i < series.size(); ++i) {
            // A single card is made by its place in the series, without going through rows.
            eng::Node* card = page(book, s)->oneCell(static_cast<int>(i));
            ASSERT_NE(card, nullptr);
            // Grades 5 and up are in neither pool, so their boxes stay closed even now, while
            // every lower grade shows its card.
            EXPECT_EQ(frameOf(card), series[i].grade >= 5 ? "ndtj_box_0.png" : "ndtj_box_1.png") << series[i].id;
        }
    }
}

}  // namespace
