/*
 * Gives each test its own booted harness with a prepared record, then finds the parts of the map
 * for it. SetUp() boots a plain scene, loads the texts, registers the pictures and fills GameData;
 * enterMap() then swaps in the level scene. The lookups search the running scene on every call and
 * keep no pointers, so they follow scene changes and give null when a part is not there. Taps go
 * through the harness, and their effects are read back from the scene, the sound calls or
 * ConfigXml.
 */
#pragma once
// A running game on the level map, as after the title's data load: the texts of
// language 0, effects on, the record filled like a loaded save, and the map's, the
// lock's and the panel's pictures registered at known sizes. SetUp leaves the test
// before the map is built, so each test sets the record first and then enterMap().
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SoundData.h"
#include "menus/CheckedLayer.h"
#include "menus/LevelButton.h"
#include "menus/LevelScene.h"
#include "menus/LockLayer.h"
#include "support/Harness.h"
#include "support/NodeQueries.h"
#include "ui/TopInformation.h"

namespace map_test {

// Screen height of every map test; only the width can be chosen, through the constructor.
constexpr float kTop = 1136.f;
constexpr eng::Size kTile{640, 1200};  // 40 tiles: a 48,000-point map
constexpr eng::Size kBox{150, 50};
constexpr eng::Size kPlus{30, 30};
constexpr eng::Size kSide{100, 90};
constexpr eng::Size kBubble{40, 40};
constexpr eng::Size kLevelButton{80, 80};
constexpr eng::Size kCaption{90, 30};
// Compared whole with the played effect's file in clicks(), so it must match the path the game
// plays.
constexpr const char* kClick = "sound/buttondown.mp3";

using testing_support::fmt;
using testing_support::frameOf;

// Known sizes let a test work out positions, and Harness::tap() needs a node with a size to aim
// at. Register before the map is built.
inline void registerMapFrames(testing_support::Harness& h) {
    for (int i = 0; i < 28; ++i) h.registerFrame(fmt("level_background%d.png", i), kTile);
    for (const char* box : {"cashBox.png", "moneyBox.png", "powerBox.png"}) h.registerFrame(box, kBox);
    h.registerFrame("addBtn.png", kPlus);
    for (const char* side : {"shicaishengji.png", "shangcheng.png", "chengjiu.png", "shezhi.png", "free_btn.png",
                             "more_game_btn.png", "level_ndj.png", "level_nd.png"})
        h.registerFrame(side, kSide);
    h.registerFrame("qipao.png", kBubble);
    h.registerFrame("countDown.png", eng::Size(40, 40));
    h.registerFrame("xingxingkuang.png", eng::Size(120, 50));
    h.registerFrame("free_00.png", kCaption);
    h.registerFrame("level_ndj_0.png", kCaption);
    h.registerFrame("level_nd_tw_0.png", kCaption);
    // fmt() fills in one number, so the name is joined from two pieces: set 1 with 3 stars gives
    // levelBtn_1_3.png. The loops make eight names.
    for (int set = 0; set < 2; ++set)
        for (int stars = 0; stars < 4; ++stars)
            h.registerFrame(fmt("levelBtn_%d_", set) + fmt("%d.png", stars), kLevelButton);
    h.registerFrame("levelBtn_0.png", eng::Size(110, 110));
    for (int i = 1; i <= 10; ++i) h.registerFrame(fmt("Y%d.png", i), eng::Size(200, 120));
    h.registerFrame("lock.png", eng::Size(120, 140));
    h.registerFrame("lock_banner.png", eng::Size(400, 80));
    h.registerFrame("level_locked_00.png", eng::Size(100, 40));
    h.registerFrame("lock_popup.png", eng::Size(500, 400));
    h.registerFrame("popup_ok.png", eng::Size(160, 70));
    h.registerFrame("checkedBox.png", eng::Size(560, 700));
    h.registerFrame("store_close.png", eng::Size(70, 70));
    h.registerFrame("checkedBtn_1.png", eng::Size(240, 90));
    h.registerFrame("play_level_00.png", eng::Size(160, 50));
    h.registerFrame("closing_star.png", eng::Size(80, 80));
    h.registerFrame("closing_sd.png", eng::Size(40, 40));
}

class MapTest : public ::testing::Test {
protected:
    // A derived fixture can pass another width, for example 720 for a 720 x 1136 screen.
    explicit MapTest(float width = 640.f) : h(testing_support::Harness::Options(eng::Size(width, kTop))) {}

    // The boot comes first because making the application and running its launch hooks must not
    // come after the values set here.
    void SetUp() override {
        h.bootPlain();
        ResourceLoader::getInstance()->loadStringResource("language/Config_0.xml");
        registerFrames();
        GameData* d = data();
        // The plain first scene runs no title load, so the flag that load would leave is set by
        // hand.
        d->dataLoaded = true;
        d->reachedLevel = 1;
        d->lockLevel = 31;
        d->energy = 15;
        d->energyMax = 24;
        d->guideStep = 0;
        d->initAllStarVec(510);
        SoundData::getInstance()->effectOn = true;
        SoundData::getInstance()->musicOn = false;
        // Drops the sounds made so far, so clicks() counts from the start of the test body.
        h.clearSounds();
    }

    void registerFrames() { registerMapFrames(h); }

    // Call it after changing the record. The assertion leaves only this method, so a test goes on
    // after a failure here unless it checks for one.
    void enterMap() {
        eng::Stage::instance().replaceScene(LevelScene::createScene());
        // The new scene gets a frame to run before map() looks for it.
        h.step(1);
        ASSERT_NE(map(), nullptr);
    }

    GameData* data() const { return GameData::getInstance(); }
    // Null before enterMap() and whenever the running scene has no level map under this tag.
    LevelScene* map() const {
        eng::Scene* scene = h.scene();
        return scene ? dynamic_cast<LevelScene*>(scene->getChildByTag(TAG_MAP)) : nullptr;
    }
    // A side or box button's menu: a direct child of the map or of the top layer.
    eng::Menu* sideMenu(int tag) const {
        // moveLayer is a static member, so it is looked at only while a map is on screen.
        if (!map()) return nullptr;
        // The map's own children are searched before the top layer's, and the first menu with the
        // tag wins.
        for (eng::Node* parent : {static_cast<eng::Node*>(map()), static_cast<eng::Node*>(LevelScene::moveLayer)})
            if (parent)
                for (eng::Node* child : parent->getChildren())
                    if (auto* menu = dynamic_cast<eng::Menu*>(child); menu && menu->getTag() == tag) return menu;
        return nullptr;
    }
    // Only the first child is considered; an item of another type gives null.
    eng::MenuItemSprite* itemOf(eng::Menu* menu) const {
        if (!menu || menu->getChildren().empty()) return nullptr;
        return dynamic_cast<eng::MenuItemSprite*>(menu->getChildren().front());
    }
    // Levels count from 1, so level 1 is entry 0. Level 0, a level past the end and a missing map
    // all give null; the lower bound is tested before the cast, which would turn a negative level
    // into a huge index.
    LevelButton* button(int level) const {
        return map() && level >= 1 && static_cast<std::size_t>(level) <= map()->levelButtons.size()
                   ? map()->levelButtons[static_cast<std::size_t>(level - 1)]
                   : nullptr;
    }
    // The first menu directly under the button; deeper ones are not searched.
    eng::Menu* buttonMenu(int level) const {
        LevelButton* b = button(level);
        if (!b) return nullptr;
        for (eng::Node* child : b->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child)) return menu;
        return nullptr;
    }
    // Takes the first label directly under the button as its number, so another label added ahead
    // of it would be returned instead.
    eng::Label* buttonNumber(int level) const {
        LevelButton* b = button(level);
        if (!b) return nullptr;
        for (eng::Node* child : b->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) return label;
        return nullptr;
    }
    // The first panel in tree order. Use panels() to prove that there is just one.
    CheckedLayer* panel() const {
        const auto found = h.findByKind("CheckedLayer");
        return found.empty() ? nullptr : dynamic_cast<CheckedLayer*>(found.front().node);
    }
    std::size_t panels() const { return h.findByKind("CheckedLayer").size(); }
    bool onLevel() const { return h.scene() && h.scene()->getChildByTag(TAG_LEVEL_LAYER); }
    bool onTitle() const { return !h.findByKind("WelcomeScene").empty(); }
    // Counts repeats too: two presses that each play the click give 2.
    int clicks() const {
        int n = 0;
        for (const std::string& effect : h.effectsPlayed())
            if (effect == kClick) ++n;
        return n;
    }
    // Asks ConfigXml and not data(), so a test can tell a stored value from one held only in
    // GameData.
    static int saved(const char* section, const char* key) { return ConfigXml::getProp(section, key); }
    // The decoding works in place, so it is done on a local copy of the text.
    static std::string savedText(const char* section, const char* key) {
        std::string text = ConfigXml::getStrProp(section, key);
        ConfigXml::decodeWithNum(text);
        return text;
    }
    // The same by the key table.
    template <class Key>
    static std::string savedText(const Key& key) {
        // Any type with section and key members fits.
        return savedText(key.section, key.key);
    }

    // Presses a level button through the real dispatcher; the map scrolls it into view.
    testing_support::Harness::TouchReport pressLevel(int level) {
        LevelButton* b = button(level);
        // A button is found only while the map exists, so map() needs no check of its own here.
        // The empty report returned adds no test failure by itself.
        if (!b || !map()->scrollView) return {};
        // Low on the screen, clear of the side buttons.
        map()->scrollView->setContentOffset(eng::Vec2(0.f, -(b->getPosY() - 300.f)));
        // The offset just set brings the button to y 300 in the view: for a button at y 5000 it is
        // -4700. The tap must come after it, since it aims at where the item stands now.
        eng::Menu* menu = buttonMenu(level);
        return h.tap(itemOf(menu));
    }

    // GoogleTest builds a new fixture object for each test, so every test gets a new harness.
    mutable testing_support::Harness h;
};

}  // namespace map_test
