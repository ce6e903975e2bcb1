// When actions step, wait and stop: the engine's pause, nodes out of the running tree,
// stopAllActions, cleanup, a node that removes itself, and stops from inside a step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseSineIn.h"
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

// A node that says when it is destroyed.
class Tracked : public Node {
public:
    // The flag is only borrowed and must outlive the node, as the destructor writes to it. Pass
    // null for a node that nobody watches.
    static Tracked* make(bool* destroyed) {
        Tracked* t = makeNode<Tracked>();
        t->destroyed_ = destroyed;
        return t;
    }
    // The null check serves nodes made without a flag, among them those made through makeNode
    // directly.
    ~Tracked() override {
        if (destroyed_) *destroyed_ = true;
    }
    // Call-back targets for CallFunc.
    void stopMine(Node* n) { n->stopAllActions(); }
    // Removal with cleanup also stops the node's actions, so from a call-back it ends the very
    // sequence that is calling.
    void removeMine(Node* n) { n->removeFromParent(true); }
    // The parameter is a Ref to cover that call-back signature. The cast is unchecked and holds
    // because the sender is the acting node.
    void hideSender(Ref* sender) { static_cast<Node*>(sender)->setVisible(false); }

private:
    bool* destroyed_ = nullptr;
};

// Its call-backs are all declared in the base.
class Panel : public Tracked {};

// The tests count frames at 60 fps and look at three things: how far a node got, which frames the
// recorder saw, and how many actions are still on the node.
class ActionLifecycle : public ActionFixture {
protected:
    CallFunc* record() { return CallFunc::create(&calls, &Calls::hit); }
    // A case of a table on a stage of its own (the fixture set up again, no calls yet): a
    // new tracked node, not yet in the scene. The case ends with TearDown().
    Tracked* freshCase(bool* destroyed) {
        // A second SetUp on top of the one the test framework ran: it resets the stage, so each
        // row counts frames from 1, and replaces scene and node.
        SetUp();
        calls = Calls();
        return Tracked::make(destroyed);
    }
};

TEST_F(ActionLifecycle, EnginePauseHoldsActionsWhereTheyAre) {
    node->setPosition(0.f, 0.f);
    node->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(150.f, 0.f)), record()));
    frames(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.f);
    Stage::instance().pause();
    // Paused frames still raise the frame count but add no time to the move.
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.f);
    EXPECT_EQ(calls.size(), 0u);
    Stage::instance().resume();
    frames(1);  // no elapsed time in the first frame after a resume
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.f);
    // Five frames before the pause and nine now make 14 of the 15 that the move needs.
    frames(9);
    EXPECT_EQ(calls.size(), 0u);
    frames(1);
    // 5 moving + 30 paused + 1 without time + 10 moving frames.
    EXPECT_EQ(calls.frames(), Frames{46});
    EXPECT_EQ(node->getPositionX(), 150.f);
}

TEST_F(ActionLifecycle, NodeOutsideTheRunningTreeWaitsKeepingItsProgress) {
    Node* loose = Node::create();
    // The node has no parent at first and loses it again later, so the test's own reference keeps
    // it alive in between.
    loose->retain();
    loose->setPosition(0.f, 0.f);
    loose->runAction(MoveBy::create(0.2f, Vec2(120.f, 0.f)));
    frames(5);
    EXPECT_EQ(loose->getPositionX(), 0.f);  // never ran: not in the running tree
    scene->addChild(loose);
    frames(4);
    // 120 over 12 frames is 10 a frame, counted from when the node joined the scene and not from
    // runAction.
    EXPECT_FLOAT_EQ(loose->getPositionX(), 40.f);
    loose->removeFromParent(false);  // leaves without cleanup: the action waits
    frames(10);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 40.f);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1u);
    scene->addChild(loose);
    // Four frames were done before the removal, so seven more make 11 of 12. A restart on re-entry
    // would show up as a different position.
    frames(7);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 110.f);
    frames(1);
    EXPECT_EQ(loose->getPositionX(), 120.f);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
    loose->release();
}

TEST_F(ActionLifecycle, StopAllActionsStopsTheNodesOwnNotItsChildren) {
    Node* child = Node::create();
    node->addChild(child);
    node->setPosition(0.f, 0.f);
    child->setPosition(0.f, 0.f);
    node->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(60.f, 0.f)), record()));
    node->runAction(RepeatForever::create(ScaleTo::create(0.1f, 2.f)));
    child->runAction(MoveBy::create(0.2f, Vec2(0.f, 60.f)));
    // Half of each 0.2 s move; the sequence's call is not due before frame 12.
    frames(6);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    const Vec2 held = node->getPosition();
    frames(12);
    EXPECT_EQ(node->getPosition(), held);
    EXPECT_EQ(calls.size(), 0u);
    // 6 + 12 frames cover the child's whole move, so stopping the parent's actions cost it no
    // time.
    EXPECT_EQ(child->getPositionY(), 60.f);
}

TEST_F(ActionLifecycle, CleanupStopsTheWholeSubtreeForGood) {
    Node* child = Node::create();
    node->addChild(child);
    // Removal drops the scene's reference, and the node is needed again below.
    node->retain();
    node->runAction(Sequence::create(DelayTime::create(0.1f), record()));
    child->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), record())));
    frames(4);
    // The child's first wait ends in frame 3. Its next call and the node's own would both come in
    // frame 6.
    EXPECT_EQ(calls.frames(), Frames{3});
    node->removeFromParent(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // Back in the running tree, an action that was merely waiting would go on. After cleanup there
    // is nothing left to resume.
    scene->addChild(node);
    frames(20);
    EXPECT_EQ(calls.frames(), Frames{3});
    node->release();
}

TEST_F(ActionLifecycle, CallAfterRemoveSelfRunsOnTheDetachedLiveNode) {
    struct Case {
        const char* name;
        // The recording step is passed in, so each row decides where it stands after the removal.
        std::function<FiniteTimeAction*(FiniteTimeAction* call)> make;
        // The frame in which both the removal and the call happen; one frame earlier the node must
        // still have its parent.
        std::uint64_t frame;
    };
    const std::vector<Case> cases = {
        {"at once", [](FiniteTimeAction* call) { return Sequence::create(RemoveSelf::create(), call); }, 1},
        {"after a move",
         [](FiniteTimeAction* call) {
             return Sequence::create(MoveTo::create(0.1f, Vec2(5.f, 5.f)), RemoveSelf::create(), call);
         },
         6},
        {"after a wait, with a wait after",
         [](FiniteTimeAction* call) {
             // The call comes at 0.55 s, frame 33. The wait behind it must not hold the removed
             // node alive for another second.
             return Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.05f), RemoveSelf::create(), call,
                                     DelayTime::create(1.f));
         },
         33},
        {"inside a repeat",
         [](FiniteTimeAction* call) {
             // The first run removes the node and with it the repeat, so the two remaining runs
             // never call.
             return Repeat::create(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), call), 3);
         },
         6},
        {"eased",
         [](FiniteTimeAction* call) {
             // Easing bends the time in between but not the end, so 0.2 s still finishes in frame
             // 12.
             return EaseSineIn::create(Sequence::create(ScaleTo::create(0.2f, 0.5f), RemoveSelf::create(), call));
         },
         12},
        {"spawned",
         [](FiniteTimeAction* call) {
             return Sequence::create(DelayTime::create(0.1f), Spawn::create(RemoveSelf::create(), call));
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        Tracked* t = freshCase(&destroyed);
        scene->addChild(t);
        t->runAction(c.make(record()));
        frames(static_cast<int>(c.frame) - 1);
        EXPECT_EQ(t->getParent(), scene);
        frames(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.calls[0].frame, c.frame);
        // The node may be destroyed by now, so its address is only compared and the rest is read
        // from the record.
        EXPECT_EQ(calls.calls[0].node, static_cast<Node*>(t));
        EXPECT_EQ(calls.calls[0].parent, nullptr);
        EXPECT_FALSE(calls.calls[0].running);
        // The parent's reference went to the release pool: gone once the frame ended.
        EXPECT_TRUE(destroyed);
        // Longer than the 1 s wait in one row and the repeat's remaining runs in another, so a
        // leftover action would have time to call again.
        frames(80);
        EXPECT_EQ(calls.size(), 1u);
        TearDown();
    }
}

TEST_F(ActionLifecycle, StopFromInsideAStepFinishesOnlyTheInstantsDueThen) {
    struct Case {
        const char* name;
        // Gets the node as well as the call, as the rows bind the stopping call-back to that same
        // node.
        std::function<Action*(Tracked*, FiniteTimeAction* call)> make;
        // An empty list means that the call stands behind a step with duration, which a stopped
        // action must not reach.
        Frames calls;
        Vec2 end;
    };
    const std::vector<Case> cases = {
        {"stop, then a call and a move",
         [](Tracked* t, FiniteTimeAction* call) -> Action* {
             // The stop comes in frame 6 and the call right behind it is due at the same moment,
             // so it still fires. The second move needs time and never starts: x stays 10.
             return Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), CallFunc::create(t, &Tracked::stopMine),
                                     call, MoveBy::create(0.1f, Vec2(10.f, 0.f)));
         },
         {6},
         Vec2(10.f, 0.f)},
        {"stop inside a repeat starts no further run",
         [](Tracked* t, FiniteTimeAction* call) -> Action* {
             // Here the call comes before the stop, so one record shows that one run was made out
             // of five.
             return Repeat::create(
                 Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), call, CallFunc::create(t, &Tracked::stopMine)),
                 5);
         },
         {6},
         Vec2(10.f, 0.f)},
        {"stop inside a forever",
         [](Tracked* t, FiniteTimeAction* call) -> Action* {
             // 0.05 + 0.1 s puts the stop in frame 9. Without it the next run would move the node
             // on to x = 20.
             return RepeatForever::create(Sequence::create(DelayTime::create(0.05f),
                                                           MoveBy::create(0.1f, Vec2(10.f, 0.f)), call,
                                                           CallFunc::create(t, &Tracked::stopMine)));
         },
         {9},
         Vec2(10.f, 0.f)},
        {"stop inside an eased sequence",
         [](Tracked* t, FiniteTimeAction* call) -> Action* {
             // The stop has to reach through the easing to the sequence inside: the second move
             // and the call behind it are both dropped.
             return EaseSineIn::create(Sequence::create(MoveBy::create(0.2f, Vec2(10.f, 0.f)),
                                                        CallFunc::create(t, &Tracked::stopMine),
                                                        MoveBy::create(0.2f, Vec2(10.f, 0.f)), call));
         },
         {},
         Vec2(10.f, 0.f)},
        {"remove with cleanup by a call",
         [](Tracked* t, FiniteTimeAction* call) -> Action* {
             // The first call is due together with the removal and fires; the one after the second
             // move does not.
             return Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), CallFunc::create(t, &Tracked::removeMine),
                                     call, MoveBy::create(0.1f, Vec2(10.f, 0.f)), call);
         },
         {6},
         Vec2(10.f, 0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        Tracked* t = freshCase(&destroyed);
        // One row takes the node out of the scene, yet its position and action count are read
        // afterwards.
        t->retain();
        scene->addChild(t);
        t->setPosition(0.f, 0.f);
        t->runAction(c.make(t, record()));
        frames(40);
        EXPECT_EQ(calls.frames(), c.calls);
        EXPECT_EQ(t->getPosition(), c.end);
        EXPECT_EQ(t->getNumberOfRunningActions(), 0u);
        t->release();
        // Ends the row while the destroyed flag is still in scope, since a node left in the scene
        // writes to it when it dies.
        TearDown();
    }
}

TEST_F(ActionLifecycle, StopFromOutsideEndsASequenceWhereItIs) {
    // runAction hands back the action, which is what stopAction needs to pick this one out and
    // leave the fade alone.
    Action* seq = node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10.f, 0.f)), record(),
                                                   MoveBy::create(0.1f, Vec2(10.f, 0.f)), record()));
    Action* fade = node->runAction(FadeOut::create(0.5f));
    node->setPosition(0.f, 0.f);
    // Six frames for the first move and its call, then two into the second, so the stop falls in
    // the middle of a step.
    frames(8);
    node->stopAction(seq);
    const Vec2 held = node->getPosition();
    // 38 frames in all, past both the second call's frame 12 and the fade's 30 frames.
    frames(30);
    EXPECT_EQ(node->getPosition(), held);
    EXPECT_EQ(calls.frames(), Frames{6});
    EXPECT_EQ(node->getOpacity(), 0);  // the other action ran on
    (void)fade;
}

TEST_F(ActionLifecycle, ActionsAndPartsAreFreedWhenDone) {
    // Lets a frame end first, so that references waiting in the release pool do not count in the
    // baseline.
    frames(1);
    const std::int64_t before = Ref::liveCount();
    node->runAction(EaseSineIn::create(Sequence::create(
        {Spawn::create(MoveBy::create(0.1f, Vec2(1.f, 0.f)), FadeOut::create(0.05f)),
         Repeat::create(Sequence::create(DelayTime::create(0.02f), record()), 3), RemoveSelf::create(), record()})));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), record())));
    // The eased sequence lasts 0.1 + 3 x 0.02 s, about 10 frames, so it has removed its node long
    // before this ends.
    frames(30);
    EXPECT_TRUE(scene->getChildren().size() == 1u && scene->getChildren()[0] == other);
    other->removeFromParent(true);
    // Removal leaves references in the release pool until the frame ends, so the count is right
    // only after one more frame.
    frames(1);
    EXPECT_EQ(Ref::liveCount(), before - 1);  // the fixture's node is gone too
}

TEST_F(ActionLifecycle, CallFuncKeepsItsBoundObjectPlain) {
    bool destroyed = false;
    Tracked* t = Tracked::make(&destroyed);
    scene->addChild(t);
    const std::uint32_t refs = t->referenceCount();
    CallFunc* f = CallFunc::create(t, &Tracked::stopMine);
    EXPECT_EQ(t->referenceCount(), refs);
    // Keeps the call-back alive beyond its object, to show that neither holds the other.
    f->retain();
    t->removeFromParent(true);
    frames(1);
    EXPECT_TRUE(destroyed);  // the call-back did not keep it alive
    // Its object is gone, so the call-back may still be released but no longer run.
    f->release();
}

TEST_F(ActionLifecycle, CallGetsTheActingNodeNotTheBoundObject) {
    Tracked* owner = Tracked::make(nullptr);  // lives on past this body, until the reset
    scene->addChild(owner);
    Node* actor = Node::create();
    owner->addChild(actor);
    Node* bystander = Node::create();
    owner->addChild(bystander);
    bystander->runAction(MoveBy::create(1.f, Vec2(1.f, 0.f)));
    actor->runAction(MoveBy::create(1.f, Vec2(1.f, 0.f)));
    // Bound to the owner but run by the actor. If the call-back were given the owner, the actor's
    // long move would still be there.
    actor->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(owner, &Tracked::stopMine)));
    frames(7);
    EXPECT_EQ(actor->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bystander->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionLifecycle, CallBacksTakingARefOrDeclaredInABaseClass) {
    // Made without a flag, so its destructor reports nothing.
    Panel* owner = makeNode<Panel>();
    scene->addChild(owner);
    Node* actor = Node::create();
    owner->addChild(actor);
    // Hide and stop are both due in frame 3, so the stop cannot undo the hide. The removal waits
    // behind a further second and must never come.
    actor->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create(owner, &Tracked::hideSender),
                                      CallFunc::create(owner, &Tracked::stopMine), DelayTime::create(1.f),
                                      CallFunc::create(owner, &Tracked::removeMine)));
    frames(4);
    EXPECT_FALSE(actor->isVisible());
    // The owner is only the object the call-backs are bound to; what gets hidden is the actor.
    EXPECT_TRUE(owner->isVisible());
    EXPECT_EQ(actor->getNumberOfRunningActions(), 0u);
    // The removal would have come at 1.05 s, frame 63; this runs to frame 74.
    frames(70);
    EXPECT_EQ(actor->getParent(), owner);
}

}  // namespace
