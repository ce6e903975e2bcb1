// Whole levels from the set-up to the closing, played only by taps on what the screen
// shows, with every customer's seat and order fixed by queued draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/LevelTapScript.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;
using testing_support::LevelTapScript;

namespace {

struct Played {
    int arrivals = 0;
    int pilesTaken = 0;
    int pileSum = 0;  // money + tip + cat's extra of every pile taken
    int phoneSpent = 0;
    int moneyAtLastPile = 0;  // the stars are looked at only when a pile is taken
    int snacksGiven = 0;
    bool fullHeart = false;  // the heart meter filled at some time
    bool closed = false;
};

class LevelByTouch : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        h.registerFrame("phoneBox.png", eng::Size(600, 700));
        h.registerFrame("pane.png", eng::Size(110, 110));
    }
    // Every arrival's draws: seats in turn, drinks, dishes and types cycling through
    // their pools.
    void queueDraws() {
        const GameData* data = GameData::getInstance();
        for (int i = 0; i < 60; ++i)
            queueArrival(i % 4, i % static_cast<int>(data->drinkList.size()),
                         (i * 7) % static_cast<int>(data->noodleList.size()),
                         i % static_cast<int>(data->guestList.size()));
    }
    Played play(int maxSeconds, int snackBelow = 50) {
        Played p;
        LevelTapScript script;
        script.snackBelow = snackBelow;
        // Held until the end, so that no later customer can be made at a freed one's address.
        std::vector<Guest*> seen;
        GameData* data = GameData::getInstance();
        for (int frame = 0; frame < maxSeconds * level_test::kFps && !p.closed; ++frame) {
            h.step(1);
            for (Guest* guest : layer->guests)
                if (std::find(seen.begin(), seen.end(), guest) == seen.end()) {
                    guest->retain();
                    seen.push_back(guest);
                }
            p.fullHeart = p.fullHeart || data->fullHeart;
            p.closed = sentToHost("hideBanner");
            if (p.closed || frame % 3 != 0) continue;
            const LevelTapScript::Tap tap = script.next(layer);
            if (tap.kind == LevelTapScript::Kind::None) continue;
            const int before = data->levelMoney;
            int pileValue = 0;
            if (tap.kind == LevelTapScript::Kind::Pile) {
                const auto* pile = static_cast<const Money*>(tap.node);
                pileValue = pile->getMoney() + pile->getTip() + pile->getCatTip();
            }
            const bool givesSnack = tap.kind == LevelTapScript::Kind::Customer && layer->snackTick;
            if (tap.kind == LevelTapScript::Kind::EmptySpot)
                h.tapAt(LevelTapScript::emptySpot());
            else
                h.tap(tap.node);
            if (givesSnack && !layer->snackTick) ++p.snacksGiven;
            if (tap.kind == LevelTapScript::Kind::Pile) {
                EXPECT_EQ(data->levelMoney, before + pileValue);
                ++p.pilesTaken;
                p.pileSum += pileValue;
                p.moneyAtLastPile = data->levelMoney;
            }
            if (tap.kind == LevelTapScript::Kind::PhoneDelivery) p.phoneSpent += before - data->levelMoney;
        }
        p.arrivals = count(h.effectsPlayed(), "sound/Customer Appears.mp3");
        EXPECT_EQ(static_cast<int>(seen.size()), p.arrivals);
        for (Guest* guest : seen) guest->release();
        return p;
    }
    void expectPlayedToTheEnd(const Played& p) {
        GameData* data = GameData::getInstance();
        ASSERT_TRUE(p.closed) << "the results were never reached";
        EXPECT_GT(p.arrivals, 2);
        EXPECT_EQ(p.pilesTaken, p.arrivals) << "every customer served and paid";
        EXPECT_TRUE(layer->guests.empty());
        EXPECT_TRUE(layer->guestBoxes.empty());
        EXPECT_TRUE(layer->moneyPiles.empty());
        EXPECT_EQ(data->levelMoney, p.pileSum - p.phoneSpent);
        int stars = 0;
        for (int k = 0; k < 3; ++k) stars += InGameScene::starReached(p.moneyAtLastPile, data->targetMoney, k) ? 1 : 0;
        EXPECT_EQ(data->levelStars, stars);
        EXPECT_FALSE(layer->isScheduled(&InGameScene::playTimeOver));
        EXPECT_FALSE(layer->isScheduled(&InGameScene::timeOverCallback));
    }
};

TEST_F(LevelByTouch, LevelOneWithItsTutorial) {
    enter(1);
    queueDraws();
    const Played p = play(150);
    expectPlayedToTheEnd(p);
    EXPECT_EQ(GameData::getInstance()->guideStep, 10);
    EXPECT_GE(GameData::getInstance()->levelStars, 1);
}

// The drink served the frame after it is taken, before the next step's overlay shows:
// the step still ends, the overlay never comes, and the level runs to its close.
TEST_F(LevelByTouch, LevelTwoWithItsDrinkServedTheFrameAfterItIsTaken) {
    enter(2);
    queueDraws();
    ASSERT_TRUE(startPlay());
    ASSERT_TRUE(h.runUntil([this] { return layer->guide && guestAt(3); }, 3 * level_test::kFps, "the drink step"));
    h.tapAt(LevelTapScript::emptySpot());
    ASSERT_EQ(GameData::getInstance()->guideStep, 14);
    h.tap(InGameScene::findFoodButton(2011)->item);
    ASSERT_EQ(GameData::getInstance()->guideStep, 15);
    h.step(1);
    h.tap(guestAt(3));
    EXPECT_TRUE(guestAt(3)->getIsDrinked());
    EXPECT_FALSE(layer->tutorialPause);
    h.step(30);
    EXPECT_EQ(layer->guide, nullptr) << "the pending overlay was dropped";
    EXPECT_TRUE(layer->counterMenus.empty());

    const Played p = play(150);
    expectPlayedToTheEnd(p);
    EXPECT_EQ(GameData::getInstance()->guideStep, 15);
    EXPECT_TRUE(h.findByKind("GuideLayer").empty());
}

TEST_F(LevelByTouch, LevelThirtyOneWithDrinksSnacksTheCatAndThePhone) {
    Kitchen k;
    k.machine2 = 2;
    k.cat = 1;
    k.snacks = 1;
    loadSave(k);
    ConfigXml::setProp("Game18", "game18_drink", "1", false);
    GameData* data = GameData::getInstance();
    data->snackHint = true;
    data->cash = 100;
    data->gameScore(31);
    run();
    // A short counter makes the phone needed.
    for (FoodButton* button : InGameScene::mFoodBtnList) button->setFontNum(3);
    queueDraws();
    ASSERT_TRUE(startPlay());
    const Played p = play(200, 56);  // a snack to nearly everyone: the plate runs empty
    expectPlayedToTheEnd(p);
    EXPECT_GT(data->catTip, 0);
    EXPECT_TRUE(p.fullHeart) << "fourteen customers fill the heart meter";
    EXPECT_GT(p.phoneSpent, 0) << "the phone restocked the counter";
    EXPECT_GT(p.snacksGiven, 3) << "past one plate: the refill panel was used";
    EXPECT_LT(data->cash, 100u);
    const std::vector<std::string> sounds = h.effectsPlayed();
    EXPECT_GT(count(sounds, "sound/mao_shou_qian.mp3"), 0);
    EXPECT_GT(count(sounds, "sound/phone_end.mp3"), 0);
}

}  // namespace
