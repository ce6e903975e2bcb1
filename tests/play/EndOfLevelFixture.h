#pragma once
// A level played to its end without serving: no customers come, the test sets the
// takings and lights the coin bar's stars itself, and the clock is moved to its last
// second. Also reaches the pause menu of a running level and the buttons of both.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bridge/SelfeAd.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "menus/LevelScene.h"
#include "play/ClosingLayer.h"
#include "play/GamePauseLayer.h"
#include "support/NodeQueries.h"
#include "LevelFixture.h"

namespace end_test {

constexpr const char* kCoinRoll = "sound/jin_bi_gun_dong.mp3";

// A press on replay with this much energy: the level again, or the map when there is
// not enough, and the energy after it.
struct ReplayCase {
    int energy;
    bool replays;
    int after;
};

class EndOfLevelTest : public level_test::LevelTest {
protected:
    // The boards' buttons are placed by the boards' sizes.
    void SetUp() override {
        LevelTest::SetUp();
        h.registerFrame("textBox.png", eng::Size(560, 420));
        for (const char* button : {"pause_btn_circle_1.png", "pause_btn_circle_2.png"})
            h.registerFrame(button, eng::Size(90, 90));
        for (const char* strip : {"btn_strip_1.png", "btn_strip_2.png"}) h.registerFrame(strip, eng::Size(300, 80));
        for (const char* button :
             {"closing_achievement_btn.png", "closing_level_btn.png", "closing_replay_btn.png", "closing_next_btn.png"})
            h.registerFrame(button, eng::Size(90, 90));
        h.registerFrame("closingBox.png", eng::Size(580, 700));
        h.registerFrame("qipao.png", eng::Size(40, 40));
    }

    GameData* data() const { return GameData::getInstance(); }

    // A level in play on a save that has reached `reached`, with 15 of 24 energy.
    // Each call starts from a new save unless told to keep the last one.
    InGameScene* play(int level, int reached, bool newSave = true) {
        if (newSave) {
            std::remove(h.savePath().c_str());
            ConfigXml::reset();
            data()->coins = data()->cash = 0;
            data()->energySeconds = 0;
        }
        playing(level);
        data()->reachedLevel = reached;
        data()->initAllStarVec(510);
        data()->initTasksDrinkVec();
        data()->initTasksRamenVec();
        data()->energy = 15;
        data()->energyMax = 24;
        data()->lockLevel = 31;
        layer->freeSeats.clear();  // nobody comes: the end waits for no one
        return layer;
    }

    // These takings and lit stars, and the clock at its last second.
    void closeWith(int money, int stars) {
        data()->levelMoney = money;
        for (int s = 0; s < stars; ++s) layer->starSprites[static_cast<std::size_t>(s)]->setOpacity(255);
        lastSecond();
    }
    // Ends the level with these takings and lit stars; true once the results are up.
    bool finish(int money, int stars) {
        closeWith(money, stars);
        return h.runUntil([this] { return results() != nullptr; }, 10 * level_test::kFps, "the results open");
    }
    bool untilClosingScheduled() {
        return h.runUntil([this] { return layer->isScheduled(&InGameScene::closingCallback); }, 5 * level_test::kFps,
                          "the closing step is scheduled");
    }
    ClosingLayer* results() const {
        const auto found = h.findByKind("ClosingLayer", layer);
        return found.empty() ? nullptr : dynamic_cast<ClosingLayer*>(found.front().node);
    }
    bool untilButtons() {
        return h.runUntil([this] { return results()->buttonsLive; }, 10 * level_test::kFps, "the buttons go live");
    }
    eng::Node* resultButton(int tag) const {
        ClosingLayer* screen = results();
        if (!screen || static_cast<std::size_t>(tag) >= screen->menus.size()) return nullptr;
        return screen->menus[static_cast<std::size_t>(tag)]->getChildren().front();
    }

    // --- pause menu ---
    eng::Node* pauseButton() const { return counterItem(TAG_PAUSE); }
    GamePauseLayer* pauseMenu() const {
        return layer ? dynamic_cast<GamePauseLayer*>(layer->getChildByTag(TAG_PAUSE_MENU)) : nullptr;
    }
    // Opens the pause menu and closes the house ad that comes over it.
    GamePauseLayer* openPause() {
        h.tap(pauseButton());
        GamePauseLayer* menu = pauseMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        const auto ads = h.findByKind("SelfeAd", menu);
        EXPECT_EQ(ads.size(), 1u);
        if (!ads.empty()) h.tap(testing_support::buttonWithTag(h, ads.front().node, SelfeAd::TAG_CLOSE));
        return menu;
    }
    // A button of the board: the continue strip (no tag), replay or map (their tags),
    // or a switch (toggle true, its tag).
    eng::Node* pauseItem(int tag, bool toggle = false) const {
        GamePauseLayer* menu = pauseMenu();
        if (!menu || !menu->box) return nullptr;
        for (eng::Node* child : menu->box->getChildren()) {
            auto* buttons = dynamic_cast<eng::Menu*>(child);
            if (!buttons || buttons->getChildren().empty()) continue;
            eng::Node* item = buttons->getChildren().front();
            const bool isToggle = std::string(item->kind()) == "MenuItemToggle";
            if (isToggle == toggle && item->getTag() == tag) return item;
        }
        return nullptr;
    }
    eng::Node* continueItem() const { return pauseItem(eng::Node::kNoTag); }

    // A press on the button that begins before the scene changes and ends after it.
    void pressAcrossTheChange(eng::Node* button) {
        const eng::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        h.press(at);
        h.step(1);
        h.release(at);
        h.step(1);
    }
    // After a replay, once the old level is released: the new level is `layer`, and the
    // register and the base's button (100) are its own. The base, or null when the level,
    // the register or the base is missing.
    FoodButton* replayedLevelBase() {
        h.step(2);  // the old level is released
        layer = runningLevel();
        EXPECT_NE(layer, nullptr);
        EXPECT_NE(Money::cashRegister, nullptr);
        if (!layer || !Money::cashRegister) return nullptr;
        EXPECT_EQ(Money::cashRegister->getParent(), layer);
        FoodButton* base = InGameScene::findFoodButton(100);
        EXPECT_NE(base, nullptr);
        if (base) {
            EXPECT_EQ(base->getParent(), layer);
        }
        return base;
    }
    // Once play has started: a bowl lands and a press on the base takes one from its stock.
    void takeOneFromTheBase(FoodButton* base) {
        h.step(20);  // the bowl lands
        const int stock = base->getFontNum();
        h.tap(base->item);
        EXPECT_EQ(base->getFontNum(), stock - 1);
    }

    // After a replay press of the case on `level`: the energy, and the level again (a new
    // one) or the map. The new level, or null.
    InGameScene* expectReplayed(const ReplayCase& c, int level) {
        EXPECT_EQ(data()->energy, c.after) << c.energy;
        EXPECT_EQ(onMap(), !c.replays) << c.energy;
        InGameScene* replayed = runningLevel();
        EXPECT_EQ(replayed != nullptr, c.replays) << c.energy;
        if (replayed) {
            EXPECT_NE(replayed, layer);
            EXPECT_EQ(data()->curLevel, level);
        }
        return replayed;
    }

    bool onMap() const { return h.scene() && h.scene()->getChildByTag(TAG_MAP); }
    InGameScene* runningLevel() const { return level_test::levelLayer(h.scene()); }
    static std::string savedText(const char* section, const char* key) {
        std::string text = ConfigXml::getStrProp(section, key);
        ConfigXml::decodeWithNum(text);
        return text;
    }
};

}  // namespace end_test
