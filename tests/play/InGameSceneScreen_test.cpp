// The level screen: heads-up display places, the start sequence, the money label and
// the order bubble's layout.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ClippingNode.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Places are products of fractions and the 640 by 1136 layout, so small rounding differences must
// not fail a test.
constexpr float kTol = 1e-3f;

// Tests here find pictures by frame name under the level layer and compare their place, height and
// opacity. Some read a freshly entered level, others first step through the start sequence or seat
// a customer.
class LevelScreen : public LevelTest {
protected:
    // Gives null when no node shows the frame, so tests use it to prove absence as well as
    // presence. Where several copies matter, findByFrame is counted directly.
    eng::Node* first(const char* frame) const {
        const auto found = h.findByFrame(frame, layer);
        return found.empty() ? nullptr : found.front().node;
    }
};

TEST_F(LevelScreen, TheHeadsUpDisplayStandsWhereItBelongs) {
    enter(5);
    const float R = 640.f, T = 1136.f, cx = 320.f;
    const struct {
        const char* frame;
        float x, y;
        int z;
    } cases[] = {
        {"levelBg_1.png", cx, T, 0},
        {"glim_01.png", cx, 0.8803f * T, 1},
        {"game_top_box.png", cx, T, 3},
        {"level-_00.png", 0.2844f * R, 0.9859f * T, 4},
        {"game_cash_register.png", 0.1891f * R, 0.9648f * T, 5},
        {"money_groove.png", 0.1891f * R + 32.f / 3.f, 0.9577f * T, 4},
        {"time_00.png", cx, 0.9859f * T, 5},
        {"game_progress_bar.png", 0.7464f * R, 0.963f * T, 5},
        {"score_groove.png", 0.7464f * R, 0.963f * T, 4},
        {"game_heart.png", 0.0758f * R, 0.9672f * T, 5},
        {"heart_groove.png", 0.0758f * R, 0.9672f * T, 4},
    };
    // The fatal check on the node comes first, because the checks after it read through the
    // pointer. The frame name in each message tells which row failed.
    for (const auto& c : cases) {
        eng::Node* node = first(c.frame);
        ASSERT_NE(node, nullptr) << c.frame;
        EXPECT_NEAR(node->getPositionX(), c.x, kTol) << c.frame;
        EXPECT_NEAR(node->getPositionY(), c.y, kTol) << c.frame;
        EXPECT_EQ(node->getLocalZOrder(), c.z) << c.frame;
    }
    auto* clock = dynamic_cast<eng::Label*>(layer->getChildByTag(InGameScene::TAG_CLOCK));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getFontFile(), "bmFont/time_num.fnt");
    EXPECT_NEAR(clock->getPositionY(), 0.9557f * T, kTol);
    ASSERT_NE(layer->moneyLabel, nullptr);
    EXPECT_EQ(layer->moneyLabel->getString(), "0");
    EXPECT_NEAR(layer->moneyLabel->getPositionX(), 0.1891f * R + 32.f / 1.5f, kTol);
    // The level number, written once on the screen.
    EXPECT_EQ(h.findByText("5", layer).size(), 1u);

    // Stars at 0.3263, 0.531 and 1.0 of the bar from its left end, unlit.
    ASSERT_EQ(layer->starSprites.size(), 3u);
    const float fractions[3] = {0.3263f, 0.531f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        // The bar is 32 wide and centred at 477.7, so its left end is at 461.7. The second star
        // stands at 461.7 + 32 * 0.531 = 478.7 and the third on the right end, 493.7.
        EXPECT_NEAR(layer->starSprites[k]->getPositionX(), 0.7464f * R - 16.f + 32.f * fractions[k], kTol);
        EXPECT_EQ(layer->starSprites[k]->getOpacity(), 0);
        EXPECT_FLOAT_EQ(layer->starSprites[k]->getScale(), 1.1f);
    }
    EXPECT_EQ(h.findByFrame("game_start_line.png", layer).size(), 2u);
    ASSERT_NE(layer->coinMask, nullptr);
    // The cast gives null for any other kind of parent, so this proves that the mask sits inside a
    // clipping node.
    ASSERT_NE(dynamic_cast<eng::ClippingNode*>(layer->coinMask->getParent()), nullptr);
    ASSERT_NE(layer->heartMask, nullptr);
    // The start height has to equal the mask's resting place, before any hearts are collected.
    EXPECT_FLOAT_EQ(layer->heartMaskStartY, layer->heartMask->getPositionY());
    EXPECT_EQ(h.findByFrame("gs_cjdl.png", layer).size(), 0u);
}

TEST_F(LevelScreen, BackgroundsFollowTheLevel) {
    const struct {
        int level;
        const char* frame;
    } cases[] = {{14, "levelBg_1.png"},  {15, "levelBg_2.png"},  {54, "levelBg_3.png"},  {76, "levelBg_5.png"},
                 {191, "levelBg_6.png"}, {343, "levelBg_4.png"}, {420, "levelBg_7.png"}, {510, "levelBg_1.png"}};
    // Levels 14 and 15 stand on both sides of a change of picture, and level 510 comes back to the
    // first one. Each round enters its level before searching, as first looks in the current
    // layer.
    for (const auto& c : cases) {
        enter(c.level);
        EXPECT_EQ(layer->backgroundName, c.frame) << c.level;
        EXPECT_NE(first(c.frame), nullptr) << c.level;
    }
}

TEST_F(LevelScreen, TheChapterFrameReplacesTheGlowOnLevels391To420) {
    // A level inside the range; level 5 above shows the opposite, the glow and no chapter frame.
    enter(400);
    EXPECT_EQ(first("glim_01.png"), nullptr);
    ASSERT_NE(first("gs_cjdl.png"), nullptr);
    ASSERT_NE(first("gs_cjsz.png"), nullptr);
    // The same height that game_top_box.png has on level 5.
    EXPECT_EQ(first("gs_cjsz.png")->getLocalZOrder(), 3);
}

TEST_F(LevelScreen, TheGoalPanelThenReadyAndStartLeadIntoPlay) {
    enter(5);
    ASSERT_NE(first("aimBox.png"), nullptr);
    // The scale is read from the parent, since the panel grows as a whole with everything on it.
    // It begins at half size.
    EXPECT_FLOAT_EQ(first("aimBox.png")->getParent()->getScale(), 0.5f);
    h.stepSeconds(3.5);
    EXPECT_EQ(first("aimBox.png"), nullptr);
    EXPECT_NE(first("ready.png"), nullptr);
    EXPECT_NE(first("start.png"), nullptr);
    // The level clock must not run while ready and start are still showing.
    EXPECT_FALSE(layer->isScheduled(&InGameScene::playTimeOver));
    // Frame 257 counted from entering, 210 + 47: still not in play. The two frames after it leave
    // one frame of slack for the moment when the timers start.
    h.step(47);
    EXPECT_FALSE(layer->isScheduled(&InGameScene::playTimeOver));
    h.step(2);
    EXPECT_TRUE(layer->isScheduled(&InGameScene::playTimeOver));
    EXPECT_TRUE(layer->isScheduled(&InGameScene::waitingStep));
    EXPECT_TRUE(layer->isScheduled(&InGameScene::updataUserData));
    // The pictures go just after the timers start, so their absence is checked one frame later.
    h.step(1);
    EXPECT_EQ(first("start.png"), nullptr);
    EXPECT_EQ(first("ready.png"), nullptr);
}

TEST_F(LevelScreen, TheMoneyLabelFollowsTheLevelMoney) {
    playing(5);
    GameData::getInstance()->levelMoney = 55;
    // Setting levelMoney does not touch the label, which picks the value up as the frames run.
    h.step(6);
    EXPECT_EQ(layer->moneyLabel->getString(), "55");
}

TEST_F(LevelScreen, TheBubbleShowsDishDrinkAndFiveHearts) {
    playing(20);
    layer->freeSeats = {1};
    // Drink draw 0 picks slot 0, which holds 2011 on this level, so the bubble has a drink to
    // show.
    queueArrival(0, 0, 0, 0);
    seconds(1);
    GuestMessageBox* box = bubbleAt(1);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->noodleIcon, nullptr);
    const int dish = box->getBoxNoodleType();
    // Dishes below 1013 form group 1, and from there each 14 form the next: 1013 to 1026 give 2,
    // 1027 gives 3. The first case is needed because (1012 - 1013) / 14 cuts to 0 and would put
    // 1012 in group 2.
    const int group = dish < 1013 ? 1 : (dish - 1013) / 14 + 2;
    EXPECT_EQ(box->noodleIcon->getSpriteFrameName(),
              "rslm" + std::to_string(group) + "_" + std::to_string(dish) + ".png");
    EXPECT_FLOAT_EQ(box->noodleIcon->getScale(), 0.53f);
    EXPECT_NEAR(box->noodleIcon->getPositionX(), 120 * 0.53f, kTol);
    ASSERT_NE(box->drinkIcon, nullptr);
    EXPECT_EQ(box->drinkIcon->getSpriteFrameName(), "upgrade_1_1.png");
    EXPECT_NEAR(box->drinkIcon->getPositionY(), 100 * 0.45f, kTol);
    ASSERT_EQ(box->fullHearts.size(), 5u);
    ASSERT_EQ(box->emptyHearts.size(), 5u);
    for (eng::Sprite* full : box->fullHearts) {
        const int k = full->getTag();
        // The place follows from the tag and not from the order in the list: tag 0 stands at 18,
        // and each further tag 21 to the right.
        EXPECT_NEAR(full->getPositionX(), 120 * (0.15f + 0.175f * static_cast<float>(k)), kTol);
        EXPECT_NEAR(full->getPositionY(), 0.195f * 100, kTol);
        EXPECT_EQ(full->getLocalZOrder(), 4);
    }
    for (eng::Sprite* empty : box->emptyHearts) {
        EXPECT_EQ(empty->getTag() % 2, 0);
        // Transparent on a fresh bubble, since no heart has been lost yet.
        EXPECT_EQ(empty->getOpacity(), 0);
    }
    // The sparkle belongs to the full heart period, which is off here.
    EXPECT_EQ(box->getFullHeart(), nullptr);
}

TEST_F(LevelScreen, ACustomerArrivingInTheFullHeartPeriodSparkles) {
    playing(7);
    // Set before the customer sits down, because the sparkle is expected on one who arrives while
    // the period runs.
    GameData::getInstance()->fullHeart = true;
    layer->freeSeats = {2};
    seconds(1);
    ASSERT_NE(bubbleAt(2), nullptr);
    ASSERT_NE(bubbleAt(2)->getFullHeart(), nullptr);
    EXPECT_EQ(bubbleAt(2)->getFullHeart()->getSpriteFrameName(), "fullHeart_1.png");
    // Nobody loses patience meanwhile.
    seconds(5);
    EXPECT_EQ(bubbleAt(2)->getWaitTime(), 60);
}

TEST_F(LevelScreen, AWaitingCustomerShowsItsMoodEveryThreeSeconds) {
    playing(7);
    layer->freeSeats = {1};
    queueArrival(0, 0, 0, 0);
    seconds(1);
    layer->freeSeats.clear();
    Guest* guest = guestAt(1);
    ASSERT_NE(guest, nullptr);
    const int type = guest->getGuestType();
    char frame[32];
    // One above 40, so the first tick lands on a number that 3 does not divide and the second on
    // 39, which it does.
    bubbleAt(1)->setWaitingTime(41);
    seconds(1);  // 40: no mood
    EXPECT_EQ(guest->getNumberOfRunningActions(), 0u);
    seconds(1);  // 39: impatient, frames 5 to 8
    // Half a second lets the mood animation reach its last picture, whose name is checked.
    h.step(30);
    std::snprintf(frame, sizeof frame, "guest_%02d_08.png", type);
    EXPECT_EQ(guest->getSpriteFrameName(), frame);
    bubbleAt(1)->setWaitingTime(22);
    // Completes the second begun by the 30 frames above, so the tick from 22 to 21 falls here. The
    // next 30 frames play the angry pictures to their end.
    h.step(30);  // 21: angry, frames 9 to 12
    h.step(30);
    std::snprintf(frame, sizeof frame, "guest_%02d_12.png", type);
    EXPECT_EQ(guest->getSpriteFrameName(), frame);
}

}  // namespace
