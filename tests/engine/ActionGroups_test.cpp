// Sequences, spawns, repeats and easing: when steps start and end, how time carries
// from one step to the next, and how groups follow a proportion.
#include <gtest/gtest.h>

#include <cmath>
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
using action_tests::Calls;
using Frames = std::vector<std::uint64_t>;

namespace {

// Each test puts actions on the fixture's node, steps a known number of 60 fps frames and compares
// the recorder's frame list, so a failure shows both when a step fired and how often. A few tests
// call start and update on a group directly and need no frames.
class ActionGroups : public ActionFixture {
protected:
    // The step holds a plain pointer to the fixture's recorder, which is why tests clear it by
    // assigning a new value to calls: the address stays the same for steps already made.
    CallFunc* record() { return CallFunc::create(&calls, &Calls::hit); }
    // Frame in which a step ending at `ticks` finishes at 60 fps.
    static std::uint64_t frameOf(Ticks ticks) {
        // Rounds up, since a step that ends inside a frame is finished by that frame's step. With
        // 0.035 s as 21000 ticks a frame is 10000, so 21000 gives frame 3, while an exact 20000
        // gives 2.
        return static_cast<std::uint64_t>((ticks + kTicksPerFrame60 - 1) / kTicksPerFrame60);
    }
};

struct InstantCase {
    const char* name;
    // A builder and not a ready action, so that the step is made after SetUp has drained the
    // release pool for that row.
    std::function<FiniteTimeAction*()> before;  // null: the call is the first step
    // Counted from 1: the first step after a reset already reports frame 1.
    std::uint64_t frame;
};

TEST_F(ActionGroups, InstantStepRunsInTheFrameTheStepBeforeItEnds) {
    // At 60 fps 0.25 s is 15 frames. The nested sequence gets there as 0.1 + 0.15, the spawn by
    // its longest part, the repeat as 5 x 0.05.
    const std::vector<InstantCase> cases = {
        {"first step", nullptr, 1},
        {"instant move", [] { return MoveBy::create(0.f, Vec2(0.f, 8.f)); }, 1},
        {"MoveTo 0.25s", [] { return MoveTo::create(0.25f, Vec2(40.f, 50.f)); }, 15},
        {"DelayTime 0.1s", [] { return DelayTime::create(0.1f); }, 6},
        {"DelayTime 1.0s", [] { return DelayTime::create(1.0f); }, 60},
        {"nested sequence", [] { return Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.15f)); }, 15},
        {"spawn", [] { return Spawn::create(DelayTime::create(0.05f), MoveTo::create(0.25f, Vec2())); }, 15},
        {"repeat", [] { return Repeat::create(DelayTime::create(0.05f), 5); }, 15},
        {"eased move", [] { return EaseSineIn::create(MoveTo::create(0.25f, Vec2())); }, 15},
        {"animation",
         [] {
             // Five pictures of 0.05 s each last 0.25 s, so the last one keeps its full time
             // before the call fires.
             return Animate::create({"a", "b", "c", "d", "e"}, 0.05f);
         },
         15},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Run by hand for each row: it resets the stage, so frame numbers start over, and makes a
        // new scene and node. It leaves the recorder alone, which is why that is cleared
        // separately.
        SetUp();
        calls = Calls();
        node->runAction(c.before ? Sequence::create(c.before(), record()) : Sequence::create(record()));
        // The three extra frames would show a call that came late or fired twice.
        frames(static_cast<int>(c.frame) + 3);
        EXPECT_EQ(calls.frames(), Frames{c.frame});
        TearDown();
    }
}

TEST_F(ActionGroups, CallAfterAMoveSeesTheExactEndPosition) {
    node->setPosition(0.3f, -0.7f);
    // In float, start + (target - start) need not round back to the target, so an end taken from
    // the interpolation could miss it. The call must already see the target itself.
    node->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(123.456f, 78.9f)), record()));
    frames(16);
    // An assert, because the lines below index the first record.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.calls[0].frame, 15u);
    EXPECT_EQ(calls.calls[0].position, Vec2(123.456f, 78.9f));
}

TEST_F(ActionGroups, TimePastTheEndOfAStepCarriesIntoTheNext) {
    // 0.025 s is a frame and a half: without the carry every wait would take two frames.
    node->runAction(Sequence::create({DelayTime::create(0.025f), record(), DelayTime::create(0.025f), record(),
                                      DelayTime::create(0.025f), record(), DelayTime::create(0.025f), record()}));
    frames(10);
    // The waits end after 1.5, 3, 4.5 and 6 frames, each rounded up to a whole frame.
    EXPECT_EQ(calls.frames(), (Frames{2, 3, 5, 6}));
}

TEST_F(ActionGroups, LongSequenceDoesNotDrift) {
    std::vector<FiniteTimeAction*> parts;
    // Each wait is 2.1 frames. Rounding every one up to 3 would put the end at frame 300 instead
    // of 210.
    for (int i = 0; i < 100; ++i) parts.push_back(DelayTime::create(0.035f));
    parts.push_back(record());
    node->runAction(Sequence::create(parts));
    frames(209);
    EXPECT_EQ(calls.size(), 0u);
    frames(1);
    EXPECT_EQ(calls.frames(), Frames{210});  // 100 x 0.035 s = 3.5 s
}

TEST_F(ActionGroups, RepeatRunsExactlyNTimesWithoutDrift) {
    for (unsigned n : {1u, 2u, 5u, 10u}) {
        SCOPED_TRACE(n);
        SetUp();
        calls = Calls();
        // One run lasts 21000 ticks, so any time lost between runs would move the later calls to
        // other frames.
        Repeat* repeat = Repeat::create(Sequence::create(DelayTime::create(0.035f), record()), n);
        repeat->retain();  // read after it is done
        node->runAction(repeat);
        // Ten runs need 21 frames, well within the limit. If the repeat never ended this would be
        // 0 and fail the comparison with the last expected frame.
        const std::uint64_t end = runUntilIdle(node, 100);
        Frames expected;
        // Ends are computed from the start of the whole repeat, not from the previous call: 21000,
        // 42000 and 63000 ticks give frames 3, 5 and 7.
        for (unsigned k = 1; k <= n; ++k) expected.push_back(frameOf(21000 * static_cast<Ticks>(k)));
        EXPECT_EQ(calls.frames(), expected);
        EXPECT_EQ(end, expected.back());
        EXPECT_EQ(repeat->completedRuns(), n);
        // An extra run would call again within three frames, so ten are enough to show one.
        frames(10);
        EXPECT_EQ(calls.size(), n);
        repeat->release();
        TearDown();
    }
}

TEST_F(ActionGroups, RepeatOfAnInstantRunsAllItsRunsAtOnce) {
    node->runAction(Repeat::create(record(), 3));
    Node* other = Node::create();
    scene->addChild(other);
    // Zero runs must still count as finished; otherwise the action would stay on its node for
    // good.
    other->runAction(Repeat::create(record(), 0));
    frames(1);
    EXPECT_EQ(calls.frames(), (Frames{1, 1, 1}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    frames(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ActionGroups, OneLongFrameRunsEveryRunItCovers) {
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), record()), 4));
    Stage::instance().step(kTicksPerSecond);
    // The one second step covers all four runs of 0.1 s. They share a frame number because the
    // count goes up once per step, whatever its length.
    EXPECT_EQ(calls.frames(), (Frames{1, 1, 1, 1}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    calls = Calls();
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), record())));
    frames(1);  // added during no frame: it steps from this frame on
    Stage::instance().step(kTicksPerSecond / 2);
    // 1/60 + 0.5 s covers five whole runs, and the 1/60 s left over belongs to the sixth.
    EXPECT_EQ(calls.frames(), (Frames{3, 3, 3, 3, 3}));
    frames(5);  // 1/60 + 0.5 + 5/60 s: the sixth run ends in the fifth of these frames
    EXPECT_EQ(calls.frames(), (Frames{3, 3, 3, 3, 3, 8}));
}

TEST_F(ActionGroups, RepeatForeverCarriesLeftoverTimeIntoEachRun) {
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.035f), record())));
    frames(21);
    // Run k ends at 2.1 x k frames, rounded up. Dropping the leftover at each restart would give
    // 3, 6, 9 instead.
    EXPECT_EQ(calls.frames(), (Frames{3, 5, 7, 9, 11, 13, 15, 17, 19, 21}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionGroups, RepeatForeverTakesStartValuesForEachRun) {
    node->setPosition(0.f, 4.f);
    // Each run must start from where the last one stopped. Reusing the first start value would
    // bring the node back to 0 every 0.1 s.
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(10.f, 0.f))));
    Node* halo = Node::create();
    scene->addChild(halo);
    halo->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.9f))));
    frames(30);  // two and a half pulses: the grow of the third has just ended
    // 0.5 s is exactly five runs of 10. The sixth may have begun, but with no time in it nothing
    // is added.
    EXPECT_EQ(node->getPosition(), Vec2(50.f, 4.f));
    EXPECT_EQ(halo->getScaleX(), 1.2f);
    EXPECT_EQ(halo->getScaleY(), 1.2f);
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(60.f, 4.f));
    EXPECT_EQ(halo->getScaleX(), 0.9f);
}

// A run without duration uses up no time, so looping until the frame's time is spent would never
// end. The rule is one run per step.
TEST_F(ActionGroups, RepeatForeverOfAnInstantRunsOncePerFrame) {
    struct Case {
        const char* name;
        // Takes the recorder as an argument because this local struct and its capture-free lambdas
        // have no access to the fixture.
        std::function<FiniteTimeAction*(Calls&)> make;
        Frames expected;  // over frames 1..3, then one long frame 4
    };
    const std::vector<Case> cases = {
        {"call", [](Calls& c) { return CallFunc::create(&c, &Calls::hit); }, {1, 2, 3, 4}},
        {"two calls",
         [](Calls& c) {
             return Sequence::create(CallFunc::create(&c, &Calls::hit), CallFunc::create(&c, &Calls::hit));
         },
         {1, 1, 2, 2, 3, 3, 4, 4}},
        {"repeat of a call",
         [](Calls& c) { return Repeat::create(CallFunc::create(&c, &Calls::hit), 2); },
         {1, 1, 2, 2, 3, 3, 4, 4}},
        {"empty sequence", [](Calls&) { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        calls = Calls();
        node->runAction(RepeatForever::create(c.make(calls)));
        frames(3);
        // Ten seconds in one step still give a single run, so the expected lists gain only one
        // run's calls for frame 4.
        Stage::instance().step(10 * kTicksPerSecond);
        EXPECT_EQ(calls.frames(), c.expected);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        TearDown();
    }
}

TEST_F(ActionGroups, SpawnPartsEndAtTheirOwnTimes) {
    node->setPosition(0.f, 0.f);
    node->runAction(
        Spawn::create(MoveTo::create(0.1f, Vec2(10.f, 20.f)), ScaleTo::create(0.25f, 2.f), FadeOut::create(0.2f)));
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 20.f));
    // 0.1 s of 0.25 s is 0.4 of the way from 1 to 2.
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.4f);
    EXPECT_EQ(node->getOpacity(), 128);  // 127.5 rounded
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.8f);
    frames(2);
    // After 14 frames the move and the fade are long done, but the spawn lasts as long as its
    // longest part, 0.25 s or 15 frames.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getScaleX(), 2.f);
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 20.f));
}

TEST_F(ActionGroups, SpawnRunsAnInstantPartOnceAtItsStart) {
    node->runAction(Sequence::create(DelayTime::create(0.05f),
                                     Spawn::create(record(), DelayTime::create(0.1f), FadeIn::create(0.2f)), record()));
    frames(20);
    // The wait ends in frame 3 and the instant part fires there once. The last call waits for the
    // 0.2 s fade: 0.05 + 0.2 s is frame 15.
    EXPECT_EQ(calls.frames(), (Frames{3, 15}));
}

TEST_F(ActionGroups, SequenceFollowsAProportionInWholeTicks) {
    node->setPosition(0.f, 0.f);
    Sequence* s = Sequence::create(MoveTo::create(0.1f, Vec2(10.f, 0.f)), record(),
                                   MoveTo::create(0.3f, Vec2(10.f, 30.f)), record());
    // No node runs this action, so the test holds its own reference and calls start, update and
    // stop itself.
    s->retain();
    s->start(node);
    // The sequence lasts 0.4 s, so 0.2 means 0.08 s, which is 0.8 of the first move.
    s->update(0.2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 8.f);
    EXPECT_EQ(calls.size(), 0u);
    s->update(0.25);  // the first move ends exactly here, and the call with it
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(calls.size(), 1u);
    s->update(0.5);
    // 0.2 s in all, so 0.1 s into the 0.3 s move: a third of 30.
    EXPECT_FLOAT_EQ(node->getPositionY(), 10.f);
    s->update(0.4);  // time does not go back
    EXPECT_FLOAT_EQ(node->getPositionY(), 10.f);
    s->update(1.0);
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 30.f));
    EXPECT_EQ(calls.size(), 2u);
    // Reaching the end a second time must not fire the last call again.
    s->update(1.0);
    EXPECT_EQ(calls.size(), 2u);
    s->stop();
    s->release();
}

TEST_F(ActionGroups, RepeatAndSpawnFollowAProportion) {
    node->setPosition(0.f, 0.f);
    Repeat* r = Repeat::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), 4);
    r->retain();
    r->start(node);
    r->update(0.5);
    EXPECT_EQ(node->getPositionX(), 20.f);
    EXPECT_EQ(r->completedRuns(), 2u);
    // 2.5 runs of 4: two whole moves and half of the third, 20 + 5.
    r->update(0.625);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.f);
    r->update(1.0);
    EXPECT_EQ(node->getPositionX(), 40.f);
    EXPECT_EQ(r->completedRuns(), 4u);
    r->stop();
    r->release();

    node->setScale(1.f);
    Spawn* s = Spawn::create(MoveTo::create(0.1f, Vec2(-10.f, 0.f)), ScaleTo::create(0.4f, 3.f));
    s->retain();
    s->start(node);
    // Halfway is 0.2 s: the 0.1 s move has been over for a while and must stay on its target,
    // while the scale is half way from 1 to 3.
    s->update(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(-10.f, 0.f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    s->update(1.0);
    EXPECT_EQ(node->getScaleX(), 3.f);
    s->stop();
    s->release();
}

TEST_F(ActionGroups, EaseSineInBendsTheTimeOfTheWholeAction) {
    struct Case {
        int frames;
        double t;
    };
    node->setPosition(0.f, 0.f);
    node->runAction(EaseSineIn::create(MoveTo::create(0.4f, Vec2(100.f, 0.f))));
    int done = 0;
    // Frame counts are totals from the start, hence the subtraction of done. The move lasts 24
    // frames, so t is frames / 24.
    for (const Case& c : {Case{6, 0.25}, Case{12, 0.5}, Case{20, 20.0 / 24.0}, Case{23, 23.0 / 24.0}}) {
        frames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(node->getPositionX(), 100.0 * (1.0 - std::cos(c.t * std::acos(-1.0) / 2.0)), 1e-4) << c.frames;
    }
    frames(1);
    EXPECT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(EaseSineIn::ease(0.0), 0.0);
    // In double, cos(pi / 2) is about 6e-17 and not 0, so the bare formula would end a hair under
    // 1 and leave the action inside unfinished.
    EXPECT_EQ(EaseSineIn::ease(1.0), 1.0);
}

TEST_F(ActionGroups, EasedSequenceFiresAnInstantWhenTheEasedTimeReachesIt) {
    // 1 - cos(t pi / 2) = 1/2 at t = 2/3: frame 40 of 60, where rounding of the cosine
    // lands a hair below the half.
    node->runAction(EaseSineIn::create(Sequence::create(DelayTime::create(0.5f), record(), DelayTime::create(0.5f))));
    frames(39);
    // At frame 39 t is 0.65 and the eased value about 0.478, still short of the half.
    EXPECT_EQ(calls.size(), 0u);
    frames(1);
    EXPECT_EQ(calls.frames(), Frames{40});
    frames(30);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ActionGroups, EasedFlightEndsByRemovingItselfAndCalling) {
    node->setPosition(100.f, 200.f);
    const Vec2 target(500.f, 1000.f);
    node->runAction(EaseSineIn::create(
        Sequence::create(BezierTo::create(0.4f, node->getPosition(), Vec2(target.x, target.y - 100.f), target),
                         ScaleTo::create(0.09f, 0.1f), RemoveSelf::create(), record())));
    frames(29);
    EXPECT_EQ(node->getParent(), scene);
    // At frame 29 the eased time is about 0.48 s, so the shrink that starts at 0.4 s is under way
    // but not over.
    EXPECT_GT(node->getScaleX(), 0.1f);
    EXPECT_EQ(calls.size(), 0u);
    frames(1);  // 0.49 s ends in frame 30
    ASSERT_EQ(calls.size(), 1u);
    // The checks use the recorder's copy because the node has left the scene and may be gone; its
    // pointer is only compared, never followed.
    const action_tests::Call& c = calls.calls[0];
    EXPECT_EQ(c.frame, 30u);
    EXPECT_EQ(c.node, node);
    EXPECT_EQ(c.parent, nullptr);
    EXPECT_FALSE(c.running);
    EXPECT_EQ(c.position, target);
    EXPECT_EQ(c.scaleX, 0.1f);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ActionGroups, EasedSpawnEndsExactlyAndKeepsTheNode) {
    node->setPosition(320.f, 500.f);
    node->setOpacity(255);
    node->runAction(EaseSineIn::create(
        Spawn::create(BezierTo::create(0.3f, node->getPosition(), Vec2(320.f, 340.f), Vec2(60.f, 1100.f)),
                      ScaleTo::create(0.3f, 0.3f), FadeOut::create(0.3f))));
    frames(17);
    // Frame 17 of 18 is eased to about 0.91, which leaves an opacity near 22.
    EXPECT_GT(node->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(60.f, 1100.f));
    EXPECT_EQ(node->getScaleX(), 0.3f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getParent(), scene);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionGroups, FinishedGroupCanRunAgainFromFreshStartValues) {
    Sequence* s = Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), record());
    // The node lets go of a finished action, so the second run needs this reference to keep it
    // alive.
    s->retain();
    node->setPosition(0.f, 0.f);
    node->runAction(s);
    frames(8);
    node->runAction(s);
    frames(8);
    EXPECT_EQ(node->getPositionX(), 20.f);
    // The first run ends in frame 6 and two idle frames follow. The second starts with frame 9 and
    // moves on from x = 10, ending in frame 14.
    EXPECT_EQ(calls.frames(), (Frames{6, 14}));
    s->release();
}

}  // namespace
