/*
 * Builds the state the settings popup needs without running the title's data load: SetUp resets
 * the bridge, boots the harness, registers picture sizes, then sets the sound and game records by
 * hand. Boot comes before these steps, and mapLayer comes last, because open() hangs the popup on
 * it. The lookups walk the live node tree under a given root, so they take a popup that open() has
 * returned. The saved() helpers read stored settings back through ConfigXml, so a test can compare
 * them with the records in memory.
 */
#pragma once
// A booted game past its data load, with the settings and rate pictures at known
// sizes and effects on; opens the settings popup as the map does, on its layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/AdHelper.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKey.h"
#include "foundation/SoundData.h"
#include "menus/SettingSoundLayer.h"
#include "support/Harness.h"
#include "support/NodeQueries.h"

namespace settings_popup_test {

constexpr const char* kClick = "sound/buttondown.mp3";

using testing_support::expectAt;

// Null means that the sub-item is not a sprite item or its normal image is not a sprite, so a test
// checks the result before reading a frame name from it.
inline const eng::Sprite* faceOf(const eng::MenuItemToggle* toggle, std::size_t index) {
    auto* item = dynamic_cast<eng::MenuItemSprite*>(toggle->getSubItems().at(index));
    return item ? dynamic_cast<const eng::Sprite*>(item->getNormalImage()) : nullptr;
}

constexpr eng::Size kSwitchBase{90, 90};
constexpr eng::Size kIcon{160, 80};
constexpr eng::Size kTick{30, 24};
constexpr eng::Size kTipButton{180, 70};
// Each code serves twice: as the suffix of frame names and as the tag of a language toggle. 22
// gives language_icon_22.png in SetUp and languageOf(popup, 22) in a test.
constexpr int kLanguageCodes[] = {1, 0, 22};

class SettingsPopupTest : public ::testing::Test {
protected:
    explicit SettingsPopupTest(eng::Size screen = eng::Size(640, 1136))
        : h(testing_support::Harness::Options(screen)) {}

    void SetUp() override {
        // Done before boot and again in TearDown, so that a bridge from one test is not carried
        // into the next.
        AdHelper::resetForTests();
        h.bootPlain();
        h.registerFrame("soundBox.png", eng::Size(560, 460));
        h.registerFrame("btn_circle_small_1.png", kSwitchBase);
        for (const char* frame : {"musicImg_small_1.png", "musicImg_small_2.png", "effectImg_small_1.png",
                                  "effectImg_small_2.png", "setting_pj.png"})
            h.registerFrame(frame, eng::Size(50, 50));
        h.registerFrame("store_close.png", eng::Size(64, 64));
        h.registerFrame("setting_tick.png", kTick);
        h.registerFrame("language_box_tip.png", eng::Size(520, 300));
        h.registerFrame("setting_tip_no.png", kTipButton);
        h.registerFrame("setting_tip_ok.png", kTipButton);
        for (int code : kLanguageCodes) {
            const std::string c = std::to_string(code);
            h.registerFrame("language_icon_" + c + ".png", kIcon);
            h.registerFrame("yyszcqts_" + c + ".png", eng::Size(400, 60));
            h.registerFrame("setting_no_" + c + ".png", eng::Size(80, 30));
            h.registerFrame("setting_ok_" + c + ".png", eng::Size(80, 30));
        }
        for (const char* frame : {"estimateBox.png", "estimateNoBtn.png", "estimateOkBtn.png", "evaluation_00.png",
                                  "estimate_no_thanks_00.png", "estimate_to_evaluate_00.png"})
            h.registerFrame(frame, eng::Size(150, 70));
        // The sound record is a singleton, so both switches are set here for each test; a test
        // that turns one off does not decide how the next one starts.
        SoundData::getInstance()->effectOn = true;
        SoundData::getInstance()->musicOn = true;
        GameData* d = data();
        // Stands in for the title's load, which never runs here. Beyond what boot leaves, the game
        // record holds just this flag and the level.
        d->dataLoaded = true;
        d->curLevel = 5;
        // Called for its effect, the creation of the bridge. It comes before clearEvents() so that
        // any host event it causes is gone when the test begins.
        AdHelper::getInstance();
        h.host().clearEvents();
        mapLayer = eng::Layer::create();
        h.scene()->addChild(mapLayer, 0);
    }
    void TearDown() override { AdHelper::resetForTests(); }

    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
    // failed create the caller still gets null. The frame is stepped before the sounds are
    // cleared, so a later sound check sees only what the test itself caused.
    SettingSoundLayer* open() {
        SettingSoundLayer* popup = SettingSoundLayer::create();
        EXPECT_NE(popup, nullptr);
        if (popup) mapLayer->addChild(popup, 10);
        h.step(1);
        h.clearSounds();
        return popup;
    }
    bool shown(const eng::Node* popup) const { return testing_support::isChildOf(popup, mapLayer); }

    // The toggle with the tag and callback group under root (switch tags and language
    // codes overlap: 1 is music and English).
    eng::MenuItemToggle* toggle(eng::Node* root, int tag, bool language) const {
        // The cast is unchecked: root has to be the popup itself, not a node inside it.
        const auto& list = static_cast<SettingSoundLayer*>(root)->languageToggles;
        auto found = h.find(
            [&](eng::Node* n) {
                auto* t = dynamic_cast<eng::MenuItemToggle*>(n);
                if (!t || t->getTag() != tag) return false;
                // Membership in languageToggles, not the tag, tells the two groups apart. Tag 1
                // matches a switch and a language, and this test leaves one of them.
                const bool isLanguage = std::find(list.begin(), list.end(), t) != list.end();
                return isLanguage == language;
            },
            root);
        return static_cast<eng::MenuItemToggle*>(
            h.only(found, (language ? "language " : "switch ") + std::to_string(tag)));
    }
    eng::MenuItemToggle* musicSwitch(SettingSoundLayer* p) const { return toggle(p, 1, false); }
    eng::MenuItemToggle* effectSwitch(SettingSoundLayer* p) const { return toggle(p, 2, false); }
    eng::MenuItemToggle* languageOf(SettingSoundLayer* p, int code) const { return toggle(p, code, true); }
    // A toggle's faces are sprite items too and could carry the same tag, so an item whose parent
    // is a toggle is passed over.
    eng::MenuItemSprite* button(eng::Node* root, int tag) const {
        auto found = h.find(
            [tag](eng::Node* n) {
                return n->getTag() == tag && dynamic_cast<eng::MenuItemSprite*>(n) != nullptr &&
                       dynamic_cast<eng::MenuItemToggle*>(n->getParent()) == nullptr;
            },
            root);
        return static_cast<eng::MenuItemSprite*>(h.only(found, "button " + std::to_string(tag)));
    }
    // Which language toggles show the tick, by code.
    std::vector<int> ticked(SettingSoundLayer* popup) const {
        // Codes come out in the order of languageToggles, so a comparison with an expected vector
        // depends on that order. Index 1 is the ticked face.
        std::vector<int> out;
        for (eng::MenuItemToggle* t : popup->languageToggles)
            if (t->getSelectedIndex() == 1) out.push_back(t->getTag());
        return out;
    }
    static int saved(const char* section, const char* key) { return ConfigXml::getProp(section, key); }
    static int saved(const SignedKey& key) { return ConfigXml::getProp(key); }
    static unsigned saved(const UnsignedKey& key) { return ConfigXml::getUProp(key); }
    // The design point as the screen places it (aspect kept, centred).
    eng::Vec2 design(float x, float y) const {
        // Only x moves, by half of the extra width. In a scene 640 wide the point is unchanged; in
        // one 720 wide cx is 360, so x 100 becomes 140.
        const float cx = h.scene()->getContentSize().width / 2.f;
        return eng::Vec2(cx + (x - 320.f), y);
    }
    GameData* data() const { return GameData::getInstance(); }
    SoundData* sound() const { return SoundData::getInstance(); }

    testing_support::Harness h;
    eng::Layer* mapLayer = nullptr;
};

// Runs the same set-up on a screen 80 wider than the design, where a position that ignores
// centring is off by 40.
class WideSettingsPopupTest : public SettingsPopupTest {
protected:
    WideSettingsPopupTest() : SettingsPopupTest(eng::Size(720, 1136)) {}
};

}  // namespace settings_popup_test
