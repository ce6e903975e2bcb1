/*
 * Checks the house ad popup for game 4: its atlas, pictures and captions by language, placement on
 * a wider screen, hold on touches, and its OK and close buttons. It shares the rate popup's
 * fixture, so openAd hangs the ad under the opener and steps one frame, which is enough because
 * the ad has no pop-in to wait for. Pictures and buttons are looked up below the ad, and taps are
 * judged by the page numbers the host records and by whether the ad is still the opener's child.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ColorLayer.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "OutwardPopupFixture.h"

using outward_popup_test::OutwardPopupTest;
using outward_popup_test::WideOutwardPopupTest;
using testing_support::childWithFrame;
using testing_support::expectAt;

// ---------------------------------------------------------------- set-up

TEST_F(OutwardPopupTest, TheHouseAdLoadsItsAtlasAndShowsAtOnceOnTheDimBackdrop) {
    EXPECT_FALSE(ImageControl::bImageLoadFlag[SelfeAd::kAtlas]);
    // Created by hand instead of through openAd, so that the atlas flag and the children are
    // checked before the ad joins the scene; create alone must have built them.
    SelfeAd* ad = SelfeAd::create();
    ASSERT_NE(ad, nullptr);
    // Uses the number 65 directly, so a changed kAtlas fails here.
    EXPECT_TRUE(ImageControl::bImageLoadFlag[65]) << "atlas 65, selfeAd";
    ASSERT_NE(ad->contentLayer, nullptr);

    ASSERT_EQ(ad->getChildrenCount(), 2u) << h.dumpTree(ad);
    auto* dim = dynamic_cast<eng::ColorLayer*>(ad->getChildren()[0]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getLocalZOrder(), 0);
    EXPECT_EQ(dim->getColor4B(), dimColor);
    EXPECT_EQ(ad->getChildren()[1], ad->contentLayer);
    EXPECT_EQ(ad->contentLayer->getLocalZOrder(), 1);

    opener->addChild(ad, 10);
    // One frame gives a pop-in the chance to show itself as a changed scale or a running action
    // before both are ruled out.
    h.step(1);
    EXPECT_FLOAT_EQ(ad->getScale(), 1.f);
    EXPECT_FLOAT_EQ(ad->contentLayer->getScale(), 1.f);
    EXPECT_EQ(ad->getNumberOfRunningActions(), 0u) << "no pop-in";
    EXPECT_EQ(ad->contentLayer->getNumberOfRunningActions(), 0u) << "no pop-in";
}

// Language 22 falls back to the pictures of language 0, so it asks for selfeAd_name_4_0.png and
// not selfeAd_name_4_22.png. The fixture registers these pictures only for 0 and 1, and any other
// request would appear among the missing frames. selfeAd_googlePlay_0.png keeps its 0 in language
// 1 too.
TEST_F(OutwardPopupTest, TheHouseAdShowsGameFourInTheLanguageWithTwentyTwoAsZero) {
    const struct {
        int language;
        int pictures;
    } cases[] = {{0, 0}, {1, 1}, {22, 0}};
    for (const auto& c : cases) {
        data()->language = c.language;
        SelfeAd* ad = openAd();
        ASSERT_NE(ad, nullptr);
        const std::string l = std::to_string(c.pictures);
        const struct {
            std::string frame;
            int z;
        } pictures[] = {
            {"selfeAd_bg_4.png", 0},
            {"selfeAd_bt_4_" + l + ".png", 1},
            {"selfeAd_name_4_" + l + ".png", 1},
            {"selfeAd_googlePlay_0.png", 1},
        };
        for (const auto& p : pictures) {
            eng::Sprite* sprite = childWithFrame(ad->contentLayer, p.frame);
            ASSERT_NE(sprite, nullptr) << c.language << " " << p.frame << "\n" << h.dumpTree(ad);
            EXPECT_EQ(sprite->getLocalZOrder(), p.z) << p.frame;
            EXPECT_FLOAT_EQ(sprite->getScale(), 1.f) << p.frame;
        }
        // The OK button's tag is the promoted game's number, so the lookup uses that constant and
        // not a separate button tag.
        eng::MenuItemSprite* ok = button(ad, SelfeAd::kPromotedGame);
        ASSERT_NE(ok, nullptr);
        // The caption is a child of each look, not of the menu, so it has to be present on both or
        // it would vanish while the button is pressed.
        for (eng::Node* look : {ok->getNormalImage(), ok->getSelectedImage()}) {
            ASSERT_EQ(look->getChildrenCount(), 1u) << "the caption on each look";
            EXPECT_EQ(static_cast<eng::Sprite*>(look->getChildren()[0])->getSpriteFrameName(),
                      "selfeAd_ok_" + l + ".png");
        }
        // Takes this language's ad away before the next one opens, so that the ads don't pile up
        // under the opener.
        ad->removeFromParent();
        h.step(1);
    }
    EXPECT_TRUE(h.missingFrames().empty()) << h.missingFrames().front();
}

TEST_F(WideOutwardPopupTest, TheHouseAdPlacesDesignPointsAroundTheVisibleCentre) {
    SelfeAd* ad = openAd();
    ASSERT_NE(ad, nullptr);
    // 720 wide: a design point moves by the 40 extra points on each side.
    const struct {
        const char* frame;
        float x, y;
    } pictures[] = {
        {"selfeAd_bg_4.png", 360, 576},
        {"selfeAd_bt_4_0.png", 360, 868},
        {"selfeAd_name_4_0.png", 398, 237},
        {"selfeAd_googlePlay_0.png", 358, 162},
    };
    // The name, for example, has design x 358 and is expected at 358 + 40 = 398. The heights need
    // no shift, since the wide screen is still 1136 high.
    for (const auto& p : pictures) expectAt(childWithFrame(ad->contentLayer, p.frame), eng::Vec2(p.x, p.y), p.frame);

    const struct {
        int tag;
        const char* frame;
        float x, y;
    } buttons[] = {{SelfeAd::TAG_CLOSE, "selfeAd_close.png", 627, 1034}, {4, "selfeAd_ok_btn.png", 553, 163}};
    for (const auto& b : buttons) {
        eng::MenuItemSprite* item = button(ad, b.tag);
        ASSERT_NE(item, nullptr) << b.frame;
        // The menu holds the button's position; the item itself only has to keep its centre
        // anchor, full scale and full opacity.
        eng::Node* menu = item->getParent();
        EXPECT_EQ(menu->getParent(), ad->contentLayer) << b.frame;
        EXPECT_EQ(menu->getLocalZOrder(), 1) << b.frame;
        expectAt(menu, eng::Vec2(b.x, b.y), b.frame);
        EXPECT_FLOAT_EQ(item->getScale(), 1.f);
        EXPECT_EQ(item->getOpacity(), 255);
        EXPECT_EQ(item->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        auto* normal = static_cast<eng::Sprite*>(item->getNormalImage());
        auto* pressed = static_cast<eng::Sprite*>(item->getSelectedImage());
        EXPECT_EQ(normal->getSpriteFrameName(), b.frame);
        EXPECT_EQ(pressed->getSpriteFrameName(), b.frame);
        EXPECT_EQ(pressed->getColor(), pressedTint) << "pressed look drawn from the normal picture";
    }
    EXPECT_TRUE(button(ad, SelfeAd::TAG_CLOSE)->getNormalImage()->getChildren().empty()) << "close has no caption";
}

// ---------------------------------------------------------------- touches and buttons

TEST_F(OutwardPopupTest, TheHouseAdTakesEveryTouch) {
    // The control button sits at z 0 under the opener's z 1 and must react once before the ad
    // opens. Without that first press, an unchanged count afterwards would prove nothing.
    int pressedBelow = 0;
    auto* menu = eng::Menu::createWithItem(
        eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("estimateBox.png"), nullptr, nullptr,
                                    [&pressedBelow](eng::Ref*) { ++pressedBelow; }));
    menu->setPosition(eng::Vec2(320, 700));
    h.scene()->addChild(menu, 0);
    h.step(1);
    h.tapAt(eng::Vec2(320, 700));
    ASSERT_EQ(pressedBelow, 1) << "the control button works without the ad";

    SelfeAd* ad = openAd();
    // The points are the control button, which the 500 by 400 background covers (y 376 to 776), a
    // screen corner outside the background, and the background's centre. None of them touches the
    // OK or close button, so the ad itself must take each tap.
    for (eng::Vec2 at : {eng::Vec2(320, 700), eng::Vec2(5, 5), eng::Vec2(320, 576)}) {
        const auto report = h.tapAt(at);
        EXPECT_TRUE(report.accepted);
        EXPECT_EQ(report.node, ad) << report.describe();
    }
    EXPECT_EQ(pressedBelow, 1);
    EXPECT_TRUE(shown(ad)) << "a tap on the picture does not close it";
    EXPECT_TRUE(pagesOpened().empty());
}

// OK sends the game number 4 as the page, once, and close sends nothing. SetUp leaves effects on,
// so the silence comes from the ad and not from the sound setting.
TEST_F(OutwardPopupTest, OkOpensThePromotedGameAndCloseOnlyClosesBothSilently) {
    const struct {
        int tag;
        std::vector<int> pages;
    } cases[] = {{4, {4}}, {SelfeAd::TAG_CLOSE, {}}};
    for (const auto& c : cases) {
        h.host().clearEvents();
        h.clearSounds();
        SelfeAd* ad = openAd();
        h.tap(button(ad, c.tag));
        EXPECT_EQ(pagesOpened(), c.pages) << c.tag;
        EXPECT_FALSE(shown(ad)) << c.tag << ": closes at once";
        EXPECT_TRUE(h.effectsPlayed().empty()) << c.tag << ": the house ad makes no sound";
        h.step(1);
    }
}

// Closing must not depend on the page call getting through, so the ad goes away even though no
// page is recorded.
TEST_F(OutwardPopupTest, OkClosesTheAdEvenWhenTheHostHasNoPageOpener) {
    h.host().setMissing(AdHelper::kHostClass, AdHelper::kPageMethod);
    SelfeAd* ad = openAd();
    h.tap(button(ad, 4));
    EXPECT_TRUE(pagesOpened().empty());
    EXPECT_FALSE(shown(ad));
    h.host().clearMissing();
}

TEST_F(OutwardPopupTest, EachOpeningShowsANewAdAndTheOpenerTakesItAlong) {
    // As the pause menu does: one ad per opening, gone with the menu.
    for (int opening = 0; opening < 2; ++opening) {
        eng::Layer* pauseMenu = eng::Layer::create();
        h.scene()->addChild(pauseMenu, 5);
        SelfeAd* ad = SelfeAd::create();
        ASSERT_NE(ad, nullptr);
        pauseMenu->addChild(ad, 10);
        h.step(1);
        EXPECT_TRUE(ad->isRunning()) << opening;
        // A count of 1 on the second round also shows that the first ad has not lingered.
        EXPECT_EQ(h.findByKind("SelfeAd").size(), 1u) << opening;
        // Only the menu is removed here; the ad has to leave the scene as its child, with no
        // button tapped and so no page requested.
        pauseMenu->removeFromParent();
        h.step(1);
        EXPECT_TRUE(h.findByKind("SelfeAd").empty()) << opening;
    }
    EXPECT_TRUE(pagesOpened().empty());
}
