#pragma once
// A level scene entered the way the pre-level panel enters it (GameData::gameScore,
// then InGameScene::createScene), on a first-run save whose kitchen items the test
// chooses, with the texts of language 0 loaded, effects on and the pictures whose
// sizes matter registered at known sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveKeys.h"
#include "foundation/SoundData.h"
#include "foundation/TutorialStep.h"
#include "play/FoodButton.h"
#include "play/Guest.h"
#include "play/GuestMessageBox.h"
#include "play/InGameScene.h"
#include "play/Money.h"
#include "support/Harness.h"

namespace level_test {

constexpr float kTop = 1136.f;
constexpr int kFps = 60;
constexpr eng::Size kBubbleFrame{120, 100};
constexpr eng::Size kGuestFrame{90, 140};
constexpr eng::Size kPileFrame{60, 40};
constexpr float kRestockMaskWidth = 92.f;  // not a whole number of restock ticks
constexpr float kCookMaskWidth = 120.f;    // not a whole number of cooking frames
constexpr const char* kClick = "sound/buttondown.mp3";
constexpr const char* kWarning = "sound/stagelimitationwarning.mp3";
constexpr int kFirstDish = 1001;  // dish ids follow the recipes' order from here

// Kitchen levels of a save: drink machines 1-3, lucky cat, snacks, phone, pot.
struct Kitchen {
    int machine1 = 1, machine2 = 0, machine3 = 0, cat = 0, snacks = 0, phone = 1, pot = 1;
};

inline std::string name(const char* pattern, int a) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

inline void writeKitchen(const Kitchen& k) {
    constexpr int kDrinkMachine1 = 1;
    const std::pair<int, int> levels[] = {{kDrinkMachine1, k.machine1},
                                          {InGameScene::kDrinkMachine2, k.machine2},
                                          {InGameScene::kDrinkMachine3, k.machine3},
                                          {InGameScene::kLuckyCatItem, k.cat},
                                          {InGameScene::kSnackItem, k.snacks},
                                          {InGameScene::kPhoneItem, k.phone},
                                          {InGameScene::kPotItem, k.pot}};
    for (const auto& [id, level] : levels) ConfigXml::setProp(SaveKeys::kKitchenLevel.of(id), level);
}

// What the title's data load leaves behind, for a save with these kitchen items.
inline void loadSave(const Kitchen& k) {
    ConfigXml::ConfigInit();
    writeKitchen(k);
    ResourceLoader::getInstance()->loadStringResource("language/Config_0.xml");
    GameData* data = GameData::getInstance();
    data->reachedLevel = ConfigXml::getProp(SaveKeys::kReachedLevel);
    data->dataLoaded = true;
    data->initAllFinish();
    data->initAllFoodVec();
    data->initUpKitchenVec();
    data->initTasksCustomerVec();
    SoundData::getInstance()->effectOn = true;
}

inline void registerSizes(testing_support::Harness& h) {
    h.registerFrame("box_01.png", kBubbleFrame);
    h.registerFrame("box_02.png", kBubbleFrame);
    // Every frame of the mood animations, so that a customer keeps its size when it moves.
    for (int type : {1, 2, 3, 4, 5, 6, 10}) {
        for (int f = 1; f <= 8; ++f)
            h.registerFrame(name("guest_%02d_0", type) + std::to_string(f) + ".png", kGuestFrame);
        for (int f = 9; f <= 18; ++f)
            h.registerFrame(name("guest_%02d_", type) + std::to_string(f) + ".png", kGuestFrame);
    }
    for (int f = 1; f <= 8; ++f) h.registerFrame(name("money_0%d.png", f), kPileFrame);
    h.registerFrame("short_progress_bar_mask.png", eng::Size(kRestockMaskWidth, 12));
    h.registerFrame("long_progress_bar_mask.png", eng::Size(kCookMaskWidth, 14));
}

inline InGameScene* levelLayer(eng::Scene* scene) {
    return scene ? dynamic_cast<InGameScene*>(scene->getChildByTag(TAG_LEVEL_LAYER)) : nullptr;
}

class LevelTest : public ::testing::Test {
protected:
    explicit LevelTest(eng::Size screen = eng::Size(640, kTop)) : h(testing_support::Harness::Options(screen)) {}

    void SetUp() override {
        h.bootPlain();
        registerSizes(h);
    }

    // Prepares the level as the panel does and makes it the running scene.
    InGameScene* enter(int level, const Kitchen& kitchen = Kitchen()) {
        loadSave(kitchen);
        GameData::getInstance()->gameScore(level);
        return run();
    }
    InGameScene* run() {
        eng::Scene* scene = InGameScene::createScene();
        EXPECT_NE(scene, nullptr);
        eng::Stage::instance().replaceScene(scene);
        h.step(1);
        layer = levelLayer(scene);
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    // Until the start picture hands over to play (goal panel 3.5 s, ready/start 0.8 s).
    bool startPlay() {
        return h.runUntil([this] { return layer->isScheduled(&InGameScene::playTimeOver); }, 6 * kFps, "play starts");
    }
    // Whole seconds of play: the per-second timers fire once each.
    void seconds(int n) { h.step(n * kFps); }
    // One second left on the clock: the bar closes at the next tick.
    void lastSecond() {
        layer->clockMinutes = 0;
        layer->clockSeconds = 1;
    }
    // Enters a level with no tutorial step and starts play.
    InGameScene* playing(int level, const Kitchen& kitchen = Kitchen()) {
        loadSave(kitchen);
        ConfigXml::setProp(SaveKeys::kDrinkTutorialDone, 1);
        GameData::getInstance()->gameScore(level);
        run();
        GameData::getInstance()->guideStep = stepValue(TutorialStep::None);
        for (eng::Menu* menu : layer->counterMenus) menu->setEnabled(true);
        startPlay();
        return layer;
    }

    std::string clockText() const {
        auto* clock = dynamic_cast<eng::Label*>(layer->getChildByTag(InGameScene::TAG_CLOCK));
        return clock ? clock->getString() : "<none>";
    }
    int count(const std::vector<std::string>& sounds, const std::string& file) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
    }
    bool sentToHost(const std::string& command) const {
        for (const std::string& text : h.host().sentTexts())
            if (text.find(command) != std::string::npos) return true;
        return false;
    }
    GuestMessageBox* bubbleAt(int seat) const {
        for (GuestMessageBox* box : layer->guestBoxes)
            if (box->getTag() == seat) return box;
        return nullptr;
    }
    Guest* guestAt(int seat) const {
        for (Guest* guest : layer->guests)
            if (guest->getTag() == seat) return guest;
        return nullptr;
    }
    // Queues the four draws of one arrival: seat index, drink, dish, customer type.
    void queueArrival(int seatIndex, int drinkIndex, int dishIndex, int typeIndex) {
        for (int v : {seatIndex, drinkIndex, dishIndex, typeIndex}) h.queueIndexDraw(v);
    }

    static int indexIn(const std::vector<int>& list, int value) {
        const auto it = std::find(list.begin(), list.end(), value);
        EXPECT_NE(it, list.end()) << value << " is not in the level's pool";
        return it == list.end() ? 0 : static_cast<int>(it - list.begin());
    }
    // Seats a customer with this order at the seat (the only free one) and waits for it;
    // no other seat is offered afterwards.
    Guest* seatCustomer(int seat, int dish, int drink = 0, int type = 1) {
        const GameData* data = GameData::getInstance();
        layer->freeSeats = {seat};
        queueArrival(0, indexIn(data->drinkList, drink), indexIn(data->noodleList, dish),
                     indexIn(data->guestList, type));
        h.runUntil([&] { return guestAt(seat) != nullptr; }, 10 * kFps, "a customer at the seat");
        layer->freeSeats.clear();
        h.step(15);  // faded in
        return guestAt(seat);
    }
    // The counter's menu with the tag, and its button; null when there is none.
    eng::Menu* counterMenu(int tag) const {
        for (eng::Menu* menu : layer->counterMenus)
            if (menu->getTag() == tag) return menu;
        return nullptr;
    }
    eng::Node* counterItem(int tag) const {
        eng::Menu* menu = counterMenu(tag);
        return menu && !menu->getChildren().empty() ? menu->getChildren()[0] : nullptr;
    }
    void pressCounter(int tag) {
        if (eng::Node* item = counterItem(tag)) {
            h.tap(item);
            return;
        }
        ADD_FAILURE() << "no counter menu " << tag;
    }
    // Builds the dish in the landed bowl and waits until it is cooked.
    void cook(int dish) {
        h.runUntil([this] { return layer->bowlMark && layer->bowlMark->getOpacity() == 255 && !layer->noodle; },
                   2 * kFps, "a bowl ready");
        const std::vector<int>& recipe =
            GameData::getInstance()->allFinishVec[static_cast<std::size_t>(dish - kFirstDish)];
        auto isSoup = [](int id) { return id == TAG_SOUP_YELLOW || id == TAG_SOUP_RED; };
        for (int id : recipe)
            if (!isSoup(id)) pressCounter(id);
        for (int id : recipe)
            if (isSoup(id)) pressCounter(id);
        h.runUntil([this] { return layer->cooked; }, 10 * kFps, "cooked");
    }

    // The level's first dish.
    static int dish() { return GameData::getInstance()->noodleList.front(); }
    Money* pileAt(int seat) const {
        for (Money* pile : layer->moneyPiles)
            if (pile->getTag() == seat) return pile;
        return nullptr;
    }
    // Serves the customer at the seat the level's first dish and waits until it has paid.
    Money* servedAndPaid(int seat) {
        cook(dish());
        h.tap(guestAt(seat));
        h.runUntil([&] { return pileAt(seat) != nullptr; }, 4 * kFps, "a pile");
        h.step(20);  // the pile has bounced into place
        return pileAt(seat);
    }

    testing_support::Harness h;
    InGameScene* layer = nullptr;
};

}  // namespace level_test
