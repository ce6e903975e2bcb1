// Single timed actions: end values, in-between values, start values and direct writes,
// plus factories and descriptions of every kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/BezierTo.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseSineIn.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "ActionFixture.h"

using namespace eng;
using action_tests::ActionFixture;

namespace {

using Prepare = std::function<void(Node*)>;
using Check = std::function<void(const Node*)>;

// A row is one action run past its end. lastFrame is the duration in frames at 60 fps, rounded up:
// 0.25 s is 15 frames, 0.09 s is 5.4 and so needs 6, and a duration of 0 still takes 1 step to
// end.
struct EndCase {
    const char* name;
    // A factory rather than a finished action, because create hands out an object that is merely
    // autoreleased; the loop calls it after the row's own SetUp, right where runAction takes the
    // result.
    std::function<FiniteTimeAction*()> make;
    Prepare prepare;
    int lastFrame;  // the frame whose step ends the action
    Check atEnd;    // exact end values
};

// Adds nothing of its own but a suite name; node, scene, frames() and frame() in the tests below
// come from ActionFixture.
class SingleActions : public ActionFixture {};

// The end value must be the target itself, so the checks use == and no tolerance. A target such as
// 123.456f is already rounded to a float, and an end value computed as start plus distance could
// miss it by one more rounding.
TEST_F(SingleActions, LastFrameSetsTheEndValueExactlyAndNotBefore) {
    const std::vector<EndCase> cases = {
        {"MoveTo 0.25s", [] { return MoveTo::create(0.25f, Vec2(123.456f, -78.9f)); },
         [](Node* n) { n->setPosition(0.1f, 0.7f); }, 15,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(123.456f, -78.9f)); }},
        {"MoveTo 0.30s", [] { return MoveTo::create(0.3f, Vec2(-17.3f, 1e-3f)); },
         [](Node* n) { n->setPosition(3.f, 3.f); }, 18,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-17.3f, 1e-3f)); }},
        {"MoveBy", [] { return MoveBy::create(0.25f, Vec2(0.f, -33.3f)); }, [](Node* n) { n->setPosition(0.1f, 0.7f); },
         15, [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.7f + -33.3f)); }},
        {"MoveBy instant", [] { return MoveBy::create(0.f, Vec2(5.f, 8.f)); },
         [](Node* n) { n->setPosition(1.f, 2.f); }, 1,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(6.f, 10.f)); }},
        {"BezierTo", [] { return BezierTo::create(0.4f, Vec2(7.f, 9.f), Vec2(-300.f, 41.f), Vec2(300.7f, 900.3f)); },
         [](Node* n) { n->setPosition(11.f, 12.f); }, 24,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(300.7f, 900.3f)); }},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.09f, 0.1f); }, [](Node* n) { n->setScale(0.5f); }, 6,
         [](const Node* n) {
             // 0.09 s is 54,000 ticks and a frame is 10,000, so the sixth step overshoots the end
             // by 6,000. The scale must stop at 0.1f and not run on past it.
             EXPECT_EQ(n->getScaleX(), 0.1f);
             EXPECT_EQ(n->getScaleY(), 0.1f);
         }},
        {"ScaleTo x/y", [] { return ScaleTo::create(0.1f, 1.1f, 0.9f); }, [](Node* n) { n->setScale(0.3f, 2.f); }, 6,
         [](const Node* n) {
             // The axes move in opposite directions, x up from 0.3 to 1.1 and y down from 2 to
             // 0.9, so mixing them up would show.
             EXPECT_EQ(n->getScaleX(), 1.1f);
             EXPECT_EQ(n->getScaleY(), 0.9f);
         }},
        {"FadeIn", [] { return FadeIn::create(0.2f); }, [](Node* n) { n->setOpacity(3); }, 12,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.4f); }, [](Node* n) { n->setOpacity(77); }, 24,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.05f, 128); }, [](Node* n) { n->setOpacity(0); }, 3,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own SetUp and TearDown on top of the pair gtest runs around the test.
        // The fixture therefore has to bear two SetUp calls in a row here and two TearDown calls
        // at the end.
        SetUp();
        c.prepare(node);
        node->runAction(c.make());
        // For the instant MoveBy this is frames(0): the action is attached but has not stepped, so
        // it must still count as running.
        frames(c.lastFrame - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early";
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "did not end on its last frame";
        c.atEnd(node);
        frames(3);
        c.atEnd(node);  // nothing moves after the end
        TearDown();
    }
}

// A row stops partway through an action. Progress at the check is frames divided by the duration
// in frames: 3 steps of a 0.2 s action, which lasts 12, give t = 1/4.
struct MidCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    Prepare prepare;
    int frames;
    Check check;
};

// Opacity is a whole number, so the fade rows pin its rounding. A quarter of FadeOut from 255
// leaves 191.25 and reads 191; 7 of 12 frames of FadeIn from 0 give 148.75 and read 149, where
// cutting off the fraction would give 148. FadeIn rises from the current value: halfway from 55 to
// 255 is 155.
TEST_F(SingleActions, InBetweenValuesFollowTheCurveFromTheStartValue) {
    const std::vector<MidCase> cases = {
        {"MoveTo half", [] { return MoveTo::create(0.2f, Vec2(100.f, -50.f)); },
         [](Node* n) { n->setPosition(0.f, 0.f); }, 6,
         [](const Node* n) {
             // 6 of 12 frames are half the way to (100, -50). In-between floats are compared
             // within a few units in the last place, since they come out of rounded arithmetic.
             EXPECT_FLOAT_EQ(n->getPositionX(), 50.f);
             EXPECT_FLOAT_EQ(n->getPositionY(), -25.f);
         }},
        {"MoveBy quarter", [] { return MoveBy::create(0.2f, Vec2(10.f, 20.f)); },
         [](Node* n) { n->setPosition(1.f, 2.f); }, 3,
         [](const Node* n) {
             // The covered share of the distance is added to the start: 1 + 10 / 4 = 3.5 and 2 +
             // 20 / 4 = 7.
             EXPECT_FLOAT_EQ(n->getPositionX(), 3.5f);
             EXPECT_FLOAT_EQ(n->getPositionY(), 7.f);
         }},
        // Cubic with absolute controls: at t = 1/2, (p0 + 3 c1 + 3 c2 + p3) / 8.
        {"BezierTo half", [] { return BezierTo::create(0.4f, Vec2(0.f, 100.f), Vec2(100.f, 100.f), Vec2(100.f, 0.f)); },
         [](Node* n) { n->setPosition(0.f, 0.f); }, 12,
         [](const Node* n) {
             // x is (0 + 0 + 300 + 100) / 8 = 50 and y is (0 + 300 + 300 + 0) / 8 = 75. Controls
             // relative to the start would give the same here, because the start is the origin;
             // the next row starts elsewhere to tell the two apart.
             EXPECT_FLOAT_EQ(n->getPositionX(), 50.f);
             EXPECT_FLOAT_EQ(n->getPositionY(), 75.f);
         }},
        {"BezierTo quarter from start point",
         [] { return BezierTo::create(0.4f, Vec2(40.f, 0.f), Vec2(40.f, 0.f), Vec2(40.f, 0.f)); },
         [](Node* n) { n->setPosition(-24.f, 8.f); }, 6,
         [](const Node* n) {
             // u^3 p0 + (1 - u^3) * 40 with u = 3/4.
             EXPECT_NEAR(n->getPositionX(), 0.421875f * -24.f + 0.578125f * 40.f, 1e-4);
             // The other three points have y = 0, so the start's share alone is left: 0.421875 * 8
             // = 3.375. On x the two terms are -10.125 + 23.125 = 13.
             EXPECT_NEAR(n->getPositionY(), 0.421875f * 8.f, 1e-4);
         }},
        {"ScaleTo x/y half", [] { return ScaleTo::create(0.2f, 2.f, 0.5f); }, [](Node* n) { n->setScale(1.f); }, 6,
         [](const Node* n) {
             // Each axis has its own line from 1: halfway to 2 is 1.5, halfway to 0.5 is 0.75.
             EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 0.75f);
         }},
        {"FadeIn half from 55", [] { return FadeIn::create(0.2f); }, [](Node* n) { n->setOpacity(55); }, 6,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 155); }},
        {"FadeOut quarter rounds to a whole value", [] { return FadeOut::create(0.2f); },
         [](Node* n) { n->setOpacity(255); }, 3, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 191); }},
        {"FadeIn rounds to the nearer whole value", [] { return FadeIn::create(0.2f); },
         [](Node* n) { n->setOpacity(0); }, 7, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 149); }},
        {"FadeIn from full stays full", [] { return FadeIn::create(0.2f); }, [](Node* n) { n->setOpacity(255); }, 5,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    };
    for (const MidCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare(node);
        node->runAction(c.make());
        frames(c.frames);
        c.check(node);
        TearDown();
    }
}

// Compares with == because recomputing the untouched axis could shift it by a last bit, and
// repeated rounds, each starting where the one before ended, could pile such shifts up.
TEST_F(SingleActions, MoveByAlongOneAxisLeavesTheOtherBitExact) {
    node->setPosition(0.1f, 0.7f);
    node->runAction(Repeat::create(MoveBy::create(0.35f, Vec2(0.f, 123.4f)), 3));
    // Three rounds of 0.35 s are 63 frames, so 70 steps cover the joins between rounds and 7
    // frames after the end. ASSERT_EQ leaves the test at the first frame that differs, so the
    // message names where a drift began.
    for (int i = 0; i < 70; ++i) {
        frames(1);
        ASSERT_EQ(node->getPositionX(), 0.1f) << "frame " << frame();
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // The same for the other axis, on a second node whose action starts when the stage has already
    // run 70 frames. After 12 steps its 0.2 s are over, so x must equal the float sum of start and
    // distance.
    Node* other = Node::create();
    scene->addChild(other);
    other->setPosition(-3.3f, 1.9f);
    other->runAction(MoveBy::create(0.2f, Vec2(41.7f, 0.f)));
    for (int i = 0; i < 12; ++i) {
        frames(1);
        ASSERT_EQ(other->getPositionY(), 1.9f) << "frame " << frame();
    }
    EXPECT_EQ(other->getPosition(), Vec2(-3.3f + 41.7f, 1.9f));
}

// The wait takes 6 frames and the property is rewritten after 3 of them. A total of 12 frames
// leaves 6 for second, which is all of a 0.1 s action and half of a 0.2 s one.
struct StartCase {
    const char* name;
    std::function<FiniteTimeAction*()> second;  // runs after a 0.1 s wait
    Prepare before;                             // at start, before the run
    Prepare during;                             // direct write during the wait
    int frames;                                 // total frames stepped
    Check check;
};

// before and during write different values, so a start value read too early gives another result:
// MoveTo from 50 is at 75 halfway, but from 0 it would be at 50; FadeOut from 100 is at 50, but
// from 255 it would be near 128.
TEST_F(SingleActions, StartValuesAreTakenWhenTheStepStarts) {
    const std::vector<StartCase> cases = {
        {"MoveBy", [] { return MoveBy::create(0.1f, Vec2(10.f, 0.f)); }, [](Node* n) { n->setPosition(0.f, 0.f); },
         [](Node* n) { n->setPosition(50.f, 5.f); }, 12,
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(60.f, 5.f)); }},
        {"MoveTo", [] { return MoveTo::create(0.2f, Vec2(100.f, 0.f)); }, [](Node* n) { n->setPosition(0.f, 0.f); },
         [](Node* n) { n->setPosition(50.f, 0.f); }, 12,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 75.f); }},
        {"BezierTo", [] { return BezierTo::create(0.2f, Vec2(0.f, 0.f), Vec2(0.f, 0.f), Vec2(0.f, 0.f)); },
         [](Node* n) { n->setPosition(0.f, 0.f); }, [](Node* n) { n->setPosition(80.f, -80.f); }, 12,
         [](const Node* n) {
             EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);  // (1/2)^3 of the start
             EXPECT_FLOAT_EQ(n->getPositionY(), -10.f);
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.2f, 3.f); }, [](Node* n) { n->setScale(1.f); },
         [](Node* n) { n->setScale(2.f); }, 12, [](const Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 2.5f); }},
        {"FadeOut", [] { return FadeOut::create(0.2f); }, [](Node* n) { n->setOpacity(255); },
         [](Node* n) { n->setOpacity(100); }, 12, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 50); }},
        {"FadeIn", [] { return FadeIn::create(0.2f); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { n->setOpacity(155); }, 12, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 205); }},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.before(node);
        // Both steps are created before the run, so second must not keep node values from its
        // creation or from this call.
        node->runAction(Sequence::create(DelayTime::create(0.1f), c.second()));
        frames(3);
        c.during(node);
        // The first 3 of these finish the wait. A row needs a total above 6, or second would not
        // have stepped by the check.
        frames(c.frames - 3);
        c.check(node);
        TearDown();
    }
}

// The actions here last 0.5 s, or 30 frames, and are written over after 10, so the path stands at
// one third: 300 / 3 = 100 for the position, 240 / 3 = 80 for the opacity.
struct WriteCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    Prepare write;
    Check written;  // the write is still there
    Check onPath;   // the value after the next frame, back on the action's path
};

TEST_F(SingleActions, DirectWriteLastsUntilTheActionNextSteps) {
    const std::vector<WriteCase> cases = {
        {"position", [] { return MoveTo::create(0.5f, Vec2(300.f, 0.f)); }, [](Node* n) { n->setPosition(-5.f, 7.f); },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-5.f, 7.f)); },
         [](const Node* n) {
             EXPECT_FLOAT_EQ(n->getPositionX(), 100.f);  // 10 of 30 frames from (0, 0)
             // The write put 7 here. MoveTo has no distance to cover on y, yet its step sets both
             // axes, so the 7 is replaced by the path's 0.
             EXPECT_EQ(n->getPositionY(), 0.f);
         }},
        {"scale", [] { return ScaleTo::create(0.5f, 4.f, 1.f); }, [](Node* n) { n->setScale(9.f); },
         [](const Node* n) { EXPECT_EQ(n->getScaleX(), 9.f); },
         [](const Node* n) {
             // A third of the way from 1 to 4 is 1 + 3 / 3 = 2. This counts on a scale of 1 after
             // SetUp, since the test sets position and opacity but no scale.
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
             EXPECT_EQ(n->getScaleY(), 1.f);
         }},
        {"opacity", [] { return FadeTo::create(0.5f, 240); }, [](Node* n) { n->setOpacity(250); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 250); }, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 80); }},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        node->setPosition(0.f, 0.f);
        // FadeTo starts from the opacity it finds, and the expected 80 holds for a start of 0.
        node->setOpacity(0);
        node->runAction(c.make());
        frames(10);
        c.write(node);
        c.written(node);
        // Paused frames do not step the action, so the write stands.
        Stage::instance().pause();
        frames(4);
        c.written(node);
        Stage::instance().resume();
        // The frame after a resume has no elapsed time, but the action steps in it and
        // puts the value back on its path.
        frames(1);
        c.onPath(node);
        TearDown();
    }
}

TEST_F(SingleActions, WritesToPropertiesAnActionDoesNotTouchLast) {
    node->runAction(MoveTo::create(0.5f, Vec2(100.f, 0.f)));
    node->runAction(FadeOut::create(0.5f));
    frames(5);
    node->setScale(3.f);
    node->setRotation(45.f);
    // At the checks 25 of 30 frames have passed, so both actions are still stepping. One that
    // wrote back more of the node than its own property would have undone the scale or the
    // rotation.
    frames(20);
    EXPECT_EQ(node->getScaleX(), 3.f);
    EXPECT_EQ(node->getRotation(), 45.f);
}

// ---------------------------------------------------------------- factories

struct DurationCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    // There are 600,000 ticks to the second and 10,000 to a frame at 60 fps, so durations are
    // whole numbers and can be compared exactly: 0.3 s is 180,000.
    Ticks expected;
};

TEST_F(SingleActions, DurationsOfEveryKind) {
    const std::vector<DurationCase> cases = {
        {"MoveTo", [] { return MoveTo::create(0.3f, Vec2()); }, 180000},
        {"MoveBy negative is instant", [] { return MoveBy::create(-1.f, Vec2()); }, 0},
        {"DelayTime", [] { return DelayTime::create(0.05f); }, 30000},
        {"Sequence sums",
         [] {
             // CallFunc takes no time, so the sum is 60,000 + 0 + 150,000.
             return Sequence::create(DelayTime::create(0.1f), CallFunc::create([](Node*) {}), FadeIn::create(0.25f));
         },
         210000},
        {"empty Sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, 0},
        {"Spawn takes the longest",
         [] {
             // The parts run side by side, so the 0.4 s of ScaleTo decide and the shorter two add
             // nothing.
             return Spawn::create({DelayTime::create(0.1f), ScaleTo::create(0.4f, 1.f), FadeOut::create(0.2f)});
         },
         240000},
        {"Repeat multiplies", [] { return Repeat::create(DelayTime::create(0.08f), 8); }, 384000},
        {"Repeat 0", [] { return Repeat::create(DelayTime::create(0.08f), 0); }, 0},
        {"EaseSineIn keeps the inner time", [] { return EaseSineIn::create(MoveTo::create(0.49f, Vec2())); }, 294000},
        {"Animate is frames times the frame time",
         [] {
             // 8 names at 48,000 ticks each; the length of the list counts here, not what the
             // names stand for.
             return Animate::create({"a", "b", "c", "d", "e", "f", "g", "h"}, 0.08f);
         },
         384000},
        {"instants", [] { return RemoveSelf::create(); }, 0},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The actions are never run: the duration has to be known from creation on, because groups
        // build theirs from their parts.
        FiniteTimeAction* a = c.make();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->duration(), c.expected);
    }
}

TEST_F(SingleActions, GroupsRefuseMissingParts) {
    MoveTo* ok = MoveTo::create(0.1f, Vec2());
    // A typed null, so that it passes as an action pointer in both the list form and the argument
    // form of create.
    FiniteTimeAction* none = nullptr;
    EXPECT_EQ(Sequence::create({ok, none}), nullptr);
    // Here the null comes first, in the line above last, so the refusal must not depend on its
    // position.
    EXPECT_EQ(Sequence::create(none, ok), nullptr);
    EXPECT_EQ(Spawn::create({none}), nullptr);
    EXPECT_EQ(Spawn::create(ok, none), nullptr);
    EXPECT_EQ(Repeat::create(none, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(none), nullptr);
    EXPECT_EQ(EaseSineIn::create(none), nullptr);
    EXPECT_EQ(CallFunc::create(CallFunc::Function()), nullptr);
    // The type ties the null target to the member function of Calls passed with it.
    action_tests::Calls* noTarget = nullptr;
    EXPECT_EQ(CallFunc::create(noTarget, &action_tests::Calls::hit), nullptr);
    // The parts handed to a refused group are still only autoreleased: nothing leaks.
    EXPECT_EQ(ok->referenceCount(), 1u);
}

// Timed actions print their seconds with two decimals, even 0.00, while CallFunc and RemoveSelf
// print the bare name. Groups wrap the text of their parts in brackets, so the nested rows also
// check that describe works its way down.
TEST_F(SingleActions, DescriptionsOfEveryKind) {
    // Gives the CallFunc rows a target that is not null, without which create would return
    // nullptr. No action is run, so it records nothing.
    action_tests::Calls c;
    const std::vector<std::pair<Action*, std::string>> cases = {
        {MoveTo::create(0.3f, Vec2(1, 2)), "MoveTo 0.30s"},
        {MoveBy::create(0.f, Vec2(0, 8)), "MoveBy 0.00s"},
        {BezierTo::create(0.4f, Vec2(), Vec2(), Vec2()), "BezierTo 0.40s"},
        {ScaleTo::create(0.09f, 0.1f), "ScaleTo 0.09s"},
        {ScaleTo::create(1.5f, 1.1f, 0.9f), "ScaleTo 1.50s"},
        {FadeIn::create(0.1f), "FadeIn 0.10s"},
        {FadeOut::create(1.f), "FadeOut 1.00s"},
        {FadeTo::create(0.2f, 9), "FadeTo 0.20s"},
        {DelayTime::create(0.05f), "DelayTime 0.05s"},
        {CallFunc::create(&c, &action_tests::Calls::hit), "CallFunc"},
        {RemoveSelf::create(), "RemoveSelf"},
        {Animate::create({"a", "b"}, 0.1f), "Animate 0.20s"},
        {Sequence::create(MoveTo::create(0.25f, Vec2()), CallFunc::create(&c, &action_tests::Calls::hit)),
         "Sequence[MoveTo 0.25s, CallFunc]"},
        {Spawn::create({FadeIn::create(0.1f), MoveBy::create(0.1f, Vec2())}), "Spawn[FadeIn 0.10s, MoveBy 0.10s]"},
        {Repeat::create(ScaleTo::create(0.3f, 1.2f), 3), "Repeat 3x[ScaleTo 0.30s]"},
        {RepeatForever::create(Sequence::create({ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 0.9f)})),
         "RepeatForever[Sequence[ScaleTo 0.30s, ScaleTo 0.30s]]"},
        {EaseSineIn::create(Sequence::create(BezierTo::create(0.4f, Vec2(), Vec2(), Vec2()),
                                             ScaleTo::create(0.09f, 0.1f), RemoveSelf::create(),
                                             CallFunc::create(&c, &action_tests::Calls::hit))),
         "EaseSineIn[Sequence[BezierTo 0.40s, ScaleTo 0.09s, RemoveSelf, CallFunc]]"},
    };
    for (const auto& [action, text] : cases) {
        ASSERT_NE(action, nullptr) << text;
        EXPECT_EQ(action->describe(), text);
    }
}

TEST_F(SingleActions, FactoriesHandObjectsToTheReleasePool) {
    // Taken after SetUp, so the fixture's own objects are in the count. The drain below reaches
    // whatever they left in the pool too, so the last check needs them to have another owner.
    const std::int64_t before = Ref::liveCount();
    std::vector<Action*> made = {MoveTo::create(0.1f, Vec2()),
                                 Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()),
                                 RepeatForever::create(FadeIn::create(0.1f)), CallFunc::create([](Node*) {})};
    for (Action* a : made) {
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(ReleasePool::instance().contains(a));
        EXPECT_EQ(a->referenceCount(), 1u);
    }
    // Parts count as well: 1 for MoveTo, 3 for Sequence with its two steps, 2 for RepeatForever
    // with its FadeIn and 1 for CallFunc make 7.
    EXPECT_EQ(Ref::liveCount(), before + 7);
    // Nothing has run or retained the four, so the pool's reference is their last; freeing the
    // groups must free their parts with them.
    ReleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
