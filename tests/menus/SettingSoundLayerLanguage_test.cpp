/*
 * Checks how the settings popup changes the language, from the tick on a toggle to the end of the
 * application. A tap on a toggle ticks it, records the code in pendingLanguage, hides the panel
 * and puts a confirmation layer on the popup. No removes that layer and shows the panel again,
 * while OK saves the new code with the balances and ends the application one frame later. The
 * language in data() stays as it was throughout, so the tick and the language in use can differ
 * until the popup is opened again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SaveKeys.h"
#include "foundation/VisibleRect.h"
#include "SettingsPopupFixture.h"

using settings_popup_test::expectAt;
using settings_popup_test::faceOf;
using settings_popup_test::kClick;
using settings_popup_test::SettingsPopupTest;
using testing_support::childWithFrame;

// ---------------------------------------------------------------- the toggles

TEST_F(SettingsPopupTest, TheLanguageTogglesSitInTheGridWithTheLanguageInUseTicked) {
    const struct {
        int language;
        // The codes of the ticked toggles. Comparing the whole list shows that the expected
        // language is ticked and that the other two are not.
        std::vector<int> ticked;
    } cases[] = {{0, {0}}, {1, {1}}, {22, {22}}};
    for (const auto& c : cases) {
        data()->language = c.language;
        SettingSoundLayer* popup = open();
        ASSERT_EQ(popup->languageToggles.size(), 3u);
        EXPECT_EQ(ticked(popup), c.ticked) << c.language;
        // The rows follow the order of the popup's toggles, which is why they can be matched by
        // index. Each toggle sits alone in its own menu, and the position and z-order belong to
        // that menu, so the checks go through getParent().
        const struct {
            int code;
            float x, y;
        } places[] = {{1, 177, 530}, {0, 463, 530}, {22, 177, 408}};
        for (int i = 0; i < 3; ++i) {
            eng::MenuItemToggle* t = popup->languageToggles[i];
            EXPECT_EQ(t->getTag(), places[i].code) << "table order";
            expectAt(t->getParent(), design(places[i].x, places[i].y), "language " + std::to_string(t->getTag()));
            EXPECT_EQ(t->getParent()->getParent(), popup->contentLayer);
            EXPECT_EQ(t->getParent()->getLocalZOrder(), 2);
            EXPECT_EQ(t->getParent()->getChildrenCount(), 1u);
        }
        EXPECT_TRUE(
            h.find(
                 [&](eng::Node* n) { return std::string(n->kind()) == "Menu" && n->getPosition() == design(463, 408); },
                 popup)
                .empty())
            << "the fourth place stays empty";
        // The popup is removed and a frame run before the next round, so that open() builds a
        // fresh one from the next language.
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(SettingsPopupTest, OnlyTheOnFaceOfALanguageCarriesTheTickAtItsRightEnd) {
    SettingSoundLayer* popup = open();
    for (int code : {1, 0, 22}) {
        eng::MenuItemToggle* t = languageOf(popup, code);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isCascadeOpacityEnabled());
        const std::string icon = "language_icon_" + std::to_string(code) + ".png";
        // Face 0 is the unticked look and face 1 the ticked one. The music and effects switches
        // use the opposite order, with index 0 for on.
        const eng::Sprite* off = faceOf(t, 0);
        const eng::Sprite* on = faceOf(t, 1);
        ASSERT_NE(off, nullptr);
        ASSERT_NE(on, nullptr);
        // The faces must be two separate sprites with the same icon: a shared one would show the
        // tick in both states.
        EXPECT_NE(off, on);
        EXPECT_EQ(off->getSpriteFrameName(), icon);
        EXPECT_EQ(on->getSpriteFrameName(), icon);
        EXPECT_TRUE(off->getChildren().empty()) << code;
        ASSERT_EQ(on->getChildrenCount(), 1u) << code;
        // The tick touches the icon's right edge at half its height: x is 160 - 30 / 2 = 145 and y
        // is 80 / 2 = 40.
        auto* tick = static_cast<const eng::Sprite*>(on->getChildren()[0]);
        EXPECT_EQ(tick->getSpriteFrameName(), "setting_tick.png");
        // 160 x 80 icon, 30 x 24 tick.
        expectAt(tick, eng::Vec2(145, 40), "tick");
        for (std::size_t i = 0; i < 2; ++i) {
            auto* item = static_cast<eng::MenuItemSprite*>(t->getSubItems()[i]);
            EXPECT_EQ(item->getSelectedImage(), item->getNormalImage());
        }
    }
}

// ---------------------------------------------------------------- the confirmation

TEST_F(SettingsPopupTest, TappingALanguageTicksItAndShowsTheConfirmationInThatLanguage) {
    data()->language = 0;
    for (int code : {1, 22}) {
        SettingSoundLayer* popup = open();
        h.tap(languageOf(popup, code));
        EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick}) << code;
        EXPECT_EQ(ticked(popup), std::vector<int>{code}) << code;
        EXPECT_EQ(popup->pendingLanguage, code);
        EXPECT_FALSE(popup->contentLayer->isVisible()) << "the panel hides";

        eng::Layer* tip = popup->tipLayer;
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getParent(), popup);
        EXPECT_EQ(tip->getLocalZOrder(), 0);
        // Backdrop, panel and confirmation share z-order 0, so the order of adding decides what is
        // drawn on top, and the confirmation has to come last.
        EXPECT_EQ(popup->getChildren().back(), tip) << "above the backdrop";
        const std::string c = std::to_string(code);
        expectAt(childWithFrame(tip, "language_box_tip.png"), VisibleRect::center(), "box");
        EXPECT_EQ(childWithFrame(tip, "language_box_tip.png")->getLocalZOrder(), 0);
        expectAt(childWithFrame(tip, "yyszcqts_" + c + ".png"), design(320, 616), "text");
        EXPECT_EQ(childWithFrame(tip, "yyszcqts_" + c + ".png")->getLocalZOrder(), 1);

        const struct {
            int tag;
            const char* frame;
            std::string caption;
            // The two buttons lie 115 to either side of the centre at 320, No on the left and OK
            // on the right. The captions carry the tapped code, not the language in use.
            float x;
        } buttons[] = {{0, "setting_tip_no.png", "setting_no_" + c + ".png", 205},
                       {1, "setting_tip_ok.png", "setting_ok_" + c + ".png", 435}};
        for (const auto& b : buttons) {
            eng::MenuItemSprite* item = button(tip, b.tag);
            ASSERT_NE(item, nullptr) << b.frame;
            expectAt(item->getParent(), design(b.x, 523), b.frame);
            EXPECT_EQ(item->getParent()->getLocalZOrder(), 2);
            // Both looks are checked because each needs a caption of its own; the point (90, 35)
            // is the middle of a 180 x 70 button.
            for (eng::Node* look : {item->getNormalImage(), item->getSelectedImage()}) {
                auto* sprite = static_cast<eng::Sprite*>(look);
                EXPECT_EQ(sprite->getSpriteFrameName(), b.frame);
                EXPECT_EQ(sprite->getColor(), eng::Color3B::white()) << "the same picture when pressed";
                ASSERT_EQ(look->getChildrenCount(), 1u);
                EXPECT_EQ(static_cast<eng::Sprite*>(look->getChildren()[0])->getSpriteFrameName(), b.caption);
                expectAt(look->getChildren()[0], eng::Vec2(90, 35), "caption centred");
            }
        }
        // The streamed text is evaluated only when the check fails, so front() isn't called on an
        // empty list.
        EXPECT_TRUE(h.missingFrames().empty()) << h.missingFrames().front();
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(SettingsPopupTest, TheLanguageInUseAlsoAsksForConfirmation) {
    data()->language = 22;
    SettingSoundLayer* popup = open();
    h.tap(languageOf(popup, 22));
    // A tap that merely flipped the toggle would take the tick away from the language in use.
    EXPECT_EQ(ticked(popup), std::vector<int>{22}) << "stays ticked";
    ASSERT_NE(popup->tipLayer, nullptr);
    EXPECT_EQ(popup->pendingLanguage, 22);
}

TEST_F(SettingsPopupTest, WhileTheConfirmationShowsThePanelTakesNoTaps) {
    SettingSoundLayer* popup = open();
    // The two places are noted while the panel still shows, and the taps then go to these bare
    // points. The popup itself must take them, not the hidden buttons.
    const eng::Vec2 musicAt = musicSwitch(popup)->getParent()->getPosition();
    const eng::Vec2 closeAt = button(popup, SettingSoundLayer::TAG_CLOSE)->getParent()->getPosition();
    h.tap(languageOf(popup, 1));
    h.clearSounds();
    for (eng::Vec2 at : {musicAt, closeAt}) {
        const auto report = h.tapAt(at);
        EXPECT_EQ(report.node, popup) << report.describe();
    }
    // This is longer than the 0.02 seconds that closing takes, so a close that got through would
    // have removed the popup by now.
    h.stepSeconds(0.1);
    EXPECT_TRUE(sound()->musicOn);
    EXPECT_TRUE(shown(popup));
    EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST_F(SettingsPopupTest, NoBringsThePanelBackWithTheTappedLanguageTickedAndNothingSaved) {
    data()->language = 0;
    ConfigXml::setProp(SaveKeys::kLanguage, 0);
    SettingSoundLayer* popup = open();
    h.tap(languageOf(popup, 22));
    h.clearSounds();
    h.tap(button(popup->tipLayer, SettingSoundLayer::TAG_TIP_NO));
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    EXPECT_EQ(popup->tipLayer, nullptr);
    EXPECT_TRUE(h.findByFrame("language_box_tip.png", popup).empty()) << "the confirmation is gone";
    EXPECT_TRUE(popup->contentLayer->isVisible());
    // The tick stays on the refused language although 0 is still in use; it is put right when the
    // popup is next opened.
    EXPECT_EQ(ticked(popup), std::vector<int>{22});
    EXPECT_EQ(data()->language, 0);
    EXPECT_EQ(saved(SaveKeys::kLanguage), 0);
    h.stepSeconds(0.1);
    EXPECT_FALSE(h.ended());

    // The panel works again, and another language can be asked for.
    h.tap(languageOf(popup, 1));
    ASSERT_NE(popup->tipLayer, nullptr);
    EXPECT_EQ(popup->pendingLanguage, 1);
    EXPECT_EQ(h.findByFrame("language_box_tip.png", popup).size(), 1u);

    popup->removeFromParent();
    h.step(1);
    SettingSoundLayer* again = open();
    EXPECT_EQ(ticked(again), std::vector<int>{0}) << "reopening shows the language in use";
}

// OK ends the application, so each test confirms once.
class LanguageConfirmTest : public SettingsPopupTest {
protected:
    void confirm(int from, int to) {
        data()->language = from;
        ConfigXml::setProp(SaveKeys::kLanguage, from);
        // These balances are set in memory alone. Finding them in the stored settings after OK
        // shows that the confirmation wrote them along with the language.
        data()->coins = 4321;
        data()->cash = 17;
        data()->energy = 12;
        data()->energySeconds = 250;
        SettingSoundLayer* popup = open();
        h.tap(languageOf(popup, to));
        h.clearSounds();
        h.tap(button(popup->tipLayer, SettingSoundLayer::TAG_TIP_OK));
        EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
        EXPECT_EQ(saved(SaveKeys::kLanguage), to) << from << " -> " << to;
        EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 4321u);
        EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCash), 17u);
        EXPECT_EQ(saved(SaveKeys::kEnergy), 12);
        EXPECT_EQ(saved(SaveKeys::kEnergySeconds), 250);
        EXPECT_EQ(data()->language, from) << "the new code takes effect at the next start";
        EXPECT_FALSE(h.ended()) << "the end comes with the next frame";
        // The end takes effect with the next frame, so the checks above still run in a live
        // application and this step is needed to see it.
        h.step(1);
        EXPECT_TRUE(h.ended());
    }
};

TEST_F(LanguageConfirmTest, OkSavesChineseAndTheBalancesAndEnds) { confirm(0, 22); }
TEST_F(LanguageConfirmTest, OkSavesEnglishAndTheBalancesAndEnds) { confirm(22, 1); }
TEST_F(LanguageConfirmTest, OkSavesCodeZeroAndTheBalancesAndEnds) { confirm(1, 0); }
TEST_F(LanguageConfirmTest, ConfirmingTheLanguageInUseStillEnds) { confirm(1, 1); }

TEST_F(SettingsPopupTest, OtherConfirmationTagsDoNothingButClick) {
    SettingSoundLayer* popup = open();
    h.tap(languageOf(popup, 22));
    eng::Layer* tip = popup->tipLayer;
    // Tag 7 belongs to neither button. The callback is called directly, because no touch could
    // deliver this node or a null sender; both must click and leave the confirmation standing.
    eng::Node* other = eng::Node::create();
    other->setTag(7);
    h.clearSounds();
    popup->tipCallback(other);
    popup->tipCallback(nullptr);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{kClick, kClick}));
    EXPECT_EQ(popup->tipLayer, tip);
    EXPECT_FALSE(popup->contentLayer->isVisible());
    h.step(1);
    EXPECT_FALSE(h.ended());
}
