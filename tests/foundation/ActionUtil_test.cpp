/*
 * Steps two node animations frame by frame: a bowl that flies to a point while it shrinks and
 * fades, and a food sprite that swells and settles. Apart from the null-node case, the tests boot
 * a harness, add a sprite to its scene, start the action through ActionUtil and read the node
 * after a known number of frames. Six frames make a tenth of a second, so the 18-frame flight
 * lasts 0.3 s. The harness also records the sounds played, and SoundData's effectOn flag must be
 * set before the action starts for one to be heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/ActionUtil.h"
#include "foundation/SoundData.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFlySound = "sound/target_board_gone.mp3";

eng::Sprite* bowlOn(Harness& h, eng::Vec2 pos) {
    h.registerFrame("bowl.png", eng::Size(120, 80));
    eng::Sprite* bowl = eng::Sprite::createWithSpriteFrameName("bowl.png");
    bowl->setPosition(pos);
    h.scene()->addChild(bowl);
    return bowl;
}

// Where the bowl should be at a fraction of the flight: the cubic curve from the start,
// bent first at the start itself and then at the screen's centre low down, driven by
// the sine ease-in.
eng::Vec2 flightPoint(eng::Vec2 from, eng::Vec2 bend, eng::Vec2 to, double linear) {
    // Halfway through the flight (frame 9 of 18) linear is 0.5, so t is about 0.293: the bowl
    // starts slowly and covers most of the curve in the later frames.
    const double t = 1.0 - std::cos(linear * kPi / 2.0);
    const double u = 1.0 - t;
    auto axis = [&](double p0, double p2, double p3) {
        // The first two control points are both p0, so it carries two of the four weights. At t =
        // 0.293 the weights are about 0.354, 0.439, 0.182 and 0.025; from x 80 by way of 320 to
        // 600 that gives about 136.7.
        return u * u * u * p0 + 3 * u * u * t * p0 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    return eng::Vec2(static_cast<float>(axis(from.x, bend.x, to.x)), static_cast<float>(axis(from.y, bend.y, to.y)));
}

TEST(BowlFlight, EndsAtItsTargetShrunkAndFadedAfterEighteenFramesWithItsSound) {
    Harness h;
    h.boot();
    SoundData::getInstance()->effectOn = true;
    eng::Sprite* bowl = bowlOn(h, eng::Vec2(100, 200));
    const eng::Vec2 target(560, 1050);
    ASSERT_NE(ActionUtil::flyBowlAction(target, bowl), nullptr);
    // The sound goes with the start, before any frame.
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kFlySound});

    // One frame before the end the eased progress is about 0.913, which leaves the scale near 0.36
    // and the opacity near 22, so the three checks below still have room to fail if the flight is
    // a frame short.
    h.step(17);
    EXPECT_NE(bowl->getPosition(), target);
    EXPECT_GT(bowl->getScale(), 0.3f);
    EXPECT_GT(bowl->getOpacity(), 0);
    h.step(1);
    EXPECT_EQ(bowl->getPosition(), target) << h.describe(bowl);
    EXPECT_FLOAT_EQ(bowl->getScaleX(), 0.3f);
    EXPECT_FLOAT_EQ(bowl->getScaleY(), 0.3f);
    EXPECT_EQ(bowl->getOpacity(), 0);
    EXPECT_EQ(bowl->getNumberOfRunningActions(), 0u);

    h.step(30);
    EXPECT_EQ(bowl->getParent(), h.scene()) << "the flight leaves the node where it is";
    EXPECT_TRUE(bowl->isRunning());
    EXPECT_EQ(h.effectsPlayed().size(), 1u) << "one sound per flight";
}

TEST(BowlFlight, FollowsTheEasedCurveThroughTheScreensCentre) {
    struct Case {
        float width;
        int frame;
    };
    const Case cases[] = {{640, 6}, {640, 9}, {640, 15}, {720, 9}, {720, 12}};
    for (const Case& c : cases) {
        Harness h(Harness::Options(eng::Size(c.width, 1136)));
        h.boot();
        const eng::Vec2 from(80, 300);
        const eng::Vec2 target(600, 1000);
        eng::Sprite* bowl = bowlOn(h, from);
        ActionUtil::flyBowlAction(target, bowl);
        h.step(c.frame);
        const eng::Vec2 bend(c.width / 2.f, 0.3f * 1136.f);
        const double linear = c.frame / 18.0;
        const eng::Vec2 expected = flightPoint(from, bend, target, linear);
        EXPECT_NEAR(bowl->getPositionX(), expected.x, 0.05) << "width " << c.width << " frame " << c.frame;
        EXPECT_NEAR(bowl->getPositionY(), expected.y, 0.05) << "width " << c.width << " frame " << c.frame;
        // Scale and fade are eased the same way.
        const double eased = 1.0 - std::cos(linear * kPi / 2.0);
        EXPECT_NEAR(bowl->getScale(), 1.0 - 0.7 * eased, 1e-3);
        EXPECT_NEAR(bowl->getOpacity(), 255.0 * (1.0 - eased), 1.0);
    }
}

TEST(BowlFlight, RunsSilentlyWhileEffectsAreOff) {
    Harness h;
    h.boot();
    eng::Sprite* bowl = bowlOn(h, eng::Vec2(100, 200));
    ActionUtil::flyBowlAction(eng::Vec2(300, 300), bowl);
    h.step(18);
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_EQ(bowl->getPosition(), eng::Vec2(300, 300));
}

TEST(BowlFlight, ANullNodeDoesNothing) {
    Harness h;
    h.boot();
    // Effects are on here so that the silence checked below comes from the null node and not from
    // the sound setting.
    SoundData::getInstance()->effectOn = true;
    EXPECT_EQ(ActionUtil::flyBowlAction(eng::Vec2(1, 1), nullptr), nullptr);
    EXPECT_EQ(ActionUtil::foodAction(nullptr), nullptr);
    EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST(FoodPop, ReachesOnePointThreeAtATenthAndOneAgainAtPointSeventeen) {
    // The pop goes to a fixed scale of 1.3 and back to 1.0, whatever the sprite started with. A
    // relative pop from 0.8 would peak at 1.04 and fail the check at frame 6.
    for (float startScale : {1.0f, 0.8f}) {
        Harness h;
        h.boot();
        h.registerFrame("noodle.png", eng::Size(60, 60));
        eng::Sprite* food = eng::Sprite::createWithSpriteFrameName("noodle.png");
        food->setScale(startScale);
        h.scene()->addChild(food);
        ASSERT_NE(ActionUtil::foodAction(food), nullptr);
        h.step(5);
        EXPECT_GT(food->getScale(), startScale);
        EXPECT_LT(food->getScale(), 1.3f);
        h.step(1);  // 0.1 s
        EXPECT_FLOAT_EQ(food->getScale(), 1.3f) << "from " << startScale;
        h.step(4);  // 0.1667 s: still on the way back
        EXPECT_GT(food->getScale(), 1.0f);
        EXPECT_LT(food->getScale(), 1.3f);
        h.step(1);  // past 0.17 s
        EXPECT_FLOAT_EQ(food->getScaleX(), 1.0f) << "from " << startScale;
        EXPECT_FLOAT_EQ(food->getScaleY(), 1.0f);
        EXPECT_EQ(food->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(food->getParent(), h.scene());
    }
}

TEST(FoodPop, IsSilent) {
    Harness h;
    h.boot();
    SoundData::getInstance()->effectOn = true;
    h.registerFrame("noodle.png", eng::Size(60, 60));
    eng::Sprite* food = eng::Sprite::createWithSpriteFrameName("noodle.png");
    h.scene()->addChild(food);
    ActionUtil::foodAction(food);
    h.step(12);
    EXPECT_TRUE(h.effectsPlayed().empty());
}

}  // namespace
