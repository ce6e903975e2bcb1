/*
 * Checks what a ClippingNode puts into the draw list, how it holds its stencil, and how the
 * stencil follows the clip's lifecycle. The drawing tests build a small tree of Shape nodes, put
 * it on the stage through run(), which steps one frame, and then compare the resulting draw
 * commands with the nodes they built. The lifetime tests have Shapes write their lifecycle calls
 * into the fixture's log, so the order of exit, cleanup, entry and destruction can be compared as
 * plain strings. Tests that loop over a table reset the stage before each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/DrawList.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"
#include "support/MisuseCheck.h"
#include "PictureNode.h"

using namespace eng;
using draw_tests::PictureNode;
using testing_support::EngineTest;

namespace {

// Draws one picture of its content size; records lifecycle calls and timer calls.
class Shape : public PictureNode {
public:
    // The log is borrowed and must outlive the shape, because the destructor still writes to it. A
    // null log turns recording off.
    static Shape* make(const std::string& name, Size size = Size(10, 10), std::vector<std::string>* log = nullptr) {
        Shape* s = makeNode<Shape>();
        s->setName(name);
        s->setContentSize(size);
        s->log_ = log;
        return s;
    }
    ~Shape() override {
        if (log_) log_->push_back("~" + getName());
    }
    // Logged before the base call, while onExit logs after it, so entries that the base calls
    // cause in other shapes land between this shape's own two lines.
    void onEnter() override {
        if (log_) log_->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        if (log_) log_->push_back("exit " + getName());
    }
    void cleanup() override {
        if (log_) log_->push_back("cleanup " + getName());
        Node::cleanup();
    }
    // Has the signature the scheduler calls; the elapsed time is ignored and just the number of
    // calls is kept.
    void tick(float) { ++ticks; }
    int ticks = 0;
    std::vector<std::string>* log_ = nullptr;
};

struct Drawn {
    DrawCommand::Kind kind;
    const Node* node;
    // Nodes are compared by address, so two shapes with the same name still count as different.
    bool operator==(const Drawn& o) const { return kind == o.kind && node == o.node; }
};

// Lets gtest print readable lists when a comparison fails. The array is indexed by the enum's
// numeric value, so its order must follow DrawCommand::Kind, and a new kind needs a name here.
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    static const char* names[] = {"Picture", "Rectangle", "Text", "ClipBegin", "ClipEnd"};
    return os << names[static_cast<int>(d.kind)] << " " << (d.node ? d.node->getName() : "?");
}

constexpr DrawCommand::Kind kPic = DrawCommand::Kind::Picture;
constexpr DrawCommand::Kind kBegin = DrawCommand::Kind::ClipBegin;
constexpr DrawCommand::Kind kEnd = DrawCommand::Kind::ClipEnd;

class Clipping : public EngineTest {
protected:
    // Runs one frame because the draw list is filled by a frame, not by adding nodes. The scene is
    // returned so that a test can later remove the content from it.
    Scene* run(Node* content) {
        Scene* scene = Scene::create();
        scene->addChild(content);
        Stage::instance().runWithScene(scene);
        frames(1);
        return scene;
    }
    // Keeps just the kind and the node of each command, in drawing order, so a test can compare
    // the sequence without caring about transforms, sizes or opacity.
    static std::vector<Drawn> drawn() {
        std::vector<Drawn> out;
        for (const DrawCommand& c : Stage::instance().drawList().commands()) out.push_back({c.kind, c.node});
        return out;
    }
    // Hands out a pointer to the command rather than a copy, so it must be read before another
    // frame or a reset. Null means nothing of that kind was drawn, which some tests check for.
    static const DrawCommand* firstOf(DrawCommand::Kind kind) {
        for (const DrawCommand& c : Stage::instance().drawList().commands())
            if (c.kind == kind) return &c;
        return nullptr;
    }
    std::vector<std::string> log;  // outlives the nodes
};

// The setters are given values that differ from the defaults, so a setter that does nothing would
// be noticed.
TEST_F(Clipping, StartsWithNoStencilThresholdOneAndPlainMode) {
    ClippingNode* clip = ClippingNode::create();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.f);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_STREQ(clip->kind(), "ClippingNode");
    clip->setAlphaThreshold(0.f);
    clip->setInverted(true);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.f);
    EXPECT_TRUE(clip->isInverted());
    Shape* stencil = Shape::make("stencil");
    EXPECT_EQ(ClippingNode::create(stencil)->getStencil(), stencil);
}

// For the scaled row the child's origin is (100, 50) + 2 * (10, 5) = (120, 60), and the holder's
// offset moves it to (125, 67). In the rotated row a clockwise quarter turn takes (10, 0) to (0,
// -10).
TEST_F(Clipping, ContentChildrenArePlacedInTheClipsSpace) {
    struct Case {
        const char* name;
        Vec2 clipPos;
        float clipScale;
        float clipRotation;
        Vec2 childPos;
        Vec2 world;
    };
    const Case cases[] = {
        {"at the clip's origin", {320, 600}, 1.f, 0.f, {0, 0}, {320, 600}},
        {"offset child", {100, 50}, 1.f, 0.f, {10, -5}, {110, 45}},
        {"scaled clip", {100, 50}, 2.f, 0.f, {10, 5}, {120, 60}},
        {"rotated clip (clockwise)", {0, 0}, 1.f, 90.f, {10, 0}, {0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row on an empty stage, so firstOf cannot find a picture from the row before.
        Stage::instance().reset();
        Node* holder = Node::create();
        // The offset shows that the clip's own ancestors are applied too; it is the + 5 and + 7 in
        // the expectations below.
        holder->setPosition(5, 7);
        ClippingNode* clip = ClippingNode::create(Shape::make("stencil"));
        clip->setPosition(c.clipPos);
        clip->setScale(c.clipScale);
        clip->setRotation(c.clipRotation);
        Shape* child = Shape::make("child");
        child->setPosition(c.childPos);
        clip->addChild(child, 1);
        holder->addChild(clip);
        run(holder);
        const Vec2 world = child->convertToWorldSpace(Vec2(0, 0));
        EXPECT_NEAR(world.x, c.world.x + 5, 1e-3);
        EXPECT_NEAR(world.y, c.world.y + 7, 1e-3);
        // The draw list agrees with the tree.
        const DrawCommand* pic = firstOf(kPic);
        ASSERT_NE(pic, nullptr);
        // The stencil is a Shape as well and would give a picture if drawn as content, so this
        // also shows that the first picture is not the stencil's.
        EXPECT_EQ(pic->node, child);
        EXPECT_NEAR(pic->world.tx, c.world.x + 5, 1e-3);
        EXPECT_NEAR(pic->world.ty, c.world.y + 7, 1e-3);
    }
}

TEST_F(Clipping, ContentIsBracketedByClipBeginAndClipEndAndTheStencilIsNotContent) {
    Shape* stencil = Shape::make("stencil");
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setName("clip");
    Shape* behind = Shape::make("behind");
    Shape* front = Shape::make("front");
    clip->addChild(front, 2);
    // Added last and with a negative order, this child must still come after ClipBegin: a child
    // sorted ahead of the bracket would be drawn unclipped.
    clip->addChild(behind, -1);
    Shape* before = Shape::make("before");
    Shape* after = Shape::make("after");
    Node* root = Node::create();
    root->addChild(before, 0);
    root->addChild(clip, 1);
    root->addChild(after, 2);
    run(root);
    EXPECT_EQ(drawn(),
              (std::vector<Drawn>{
                  {kPic, before}, {kBegin, clip}, {kPic, behind}, {kPic, front}, {kEnd, clip}, {kPic, after}}));
}

// Brackets close in reverse order, like parentheses, and each end names the same clip as its
// begin. The inner pair must lie wholly inside the outer one, so b is cut by both stencils.
TEST_F(Clipping, NestedClipsNestTheirBrackets) {
    ClippingNode* outer = ClippingNode::create(Shape::make("outer stencil"));
    ClippingNode* inner = ClippingNode::create(Shape::make("inner stencil"));
    Shape* a = Shape::make("a");
    Shape* b = Shape::make("b");
    outer->addChild(a, 0);
    outer->addChild(inner, 1);
    inner->addChild(b);
    run(outer);
    EXPECT_EQ(drawn(), (std::vector<Drawn>{
                           {kBegin, outer}, {kPic, a}, {kBegin, inner}, {kPic, b}, {kEnd, inner}, {kEnd, outer}}));
}

TEST_F(Clipping, ClipBeginCarriesTheStencilsPlaceAndSize) {
    Shape* stencil = Shape::make("stencil", Size(40, 20));
    stencil->setAnchorPoint(Vec2(0.5f, 0.5f));
    stencil->setPosition(30, 10);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(200, 300);
    clip->setScale(2.f);
    clip->setOpacity(128);
    run(clip);
    const DrawCommand* begin = firstOf(kBegin);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->node, clip);
    // The size stays in the stencil's own units; the clip's scale of 2 appears only in the world
    // transform.
    EXPECT_EQ(begin->size, Size(40, 20));
    // The stencil's lower-left corner: clip origin + 2 * (30 - 20, 10 - 10).
    const Vec2 corner = begin->world.apply(Vec2(0, 0));
    EXPECT_NEAR(corner.x, 220.f, 1e-3);
    EXPECT_NEAR(corner.y, 300.f, 1e-3);
    // The opposite corner checks the scale: the stencil's (40, 20) is (50, 20) in the clip,
    // doubled to (100, 40), and the clip's position makes it (300, 340).
    const Vec2 top = begin->world.apply(Vec2(40, 20));
    EXPECT_NEAR(top.x, 300.f, 1e-3);
    EXPECT_NEAR(top.y, 340.f, 1e-3);
    // This is the opacity set on the clip; the stencil's own was left alone.
    EXPECT_EQ(begin->opacity, 128);
}

// A missing or hidden stencil covers nothing. Plain mode shows what is covered, so no content is
// drawn; inverted mode shows what is not covered, so all of it is drawn and needs no bracket.
// Hiding the clip itself removes everything in either case.
TEST_F(Clipping, WithoutAVisibleStencilOnlyTheInvertedModeDrawsItsContent) {
    struct Case {
        const char* name;
        bool stencil;
        // Has no effect in rows without a stencil.
        bool stencilVisible;
        bool inverted;
        bool clipVisible;
        bool contentDrawn;
        // Separate from contentDrawn because inverted content without a visible stencil is drawn
        // outside any bracket.
        bool bracketed;
    };
    const Case cases[] = {
        {"no stencil, plain", false, true, false, true, false, false},
        {"no stencil, inverted", false, true, true, true, true, false},
        {"hidden stencil, plain", true, false, false, true, false, false},
        {"hidden stencil, inverted", true, false, true, true, true, false},
        {"stencil, plain", true, true, false, true, true, true},
        {"stencil, inverted", true, true, true, true, true, true},
        {"hidden clip", true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage::instance().reset();
        ClippingNode* clip = ClippingNode::create();
        if (c.stencil) {
            Shape* stencil = Shape::make("stencil");
            stencil->setVisible(c.stencilVisible);
            clip->setStencil(stencil);
        }
        clip->setInverted(c.inverted);
        clip->setVisible(c.clipVisible);
        Shape* content = Shape::make("content");
        clip->addChild(content);
        run(clip);
        EXPECT_EQ(firstOf(kPic) != nullptr, c.contentDrawn);
        EXPECT_EQ(firstOf(kBegin) != nullptr, c.bracketed);
        // Begin and end are checked separately, so one without the other is caught.
        EXPECT_EQ(firstOf(kEnd) != nullptr, c.bracketed);
    }
}

TEST_F(Clipping, TheStencilIsRetainedAndReleasedByTheClip) {
    Shape* stencil = Shape::make("first", Size(1, 1), &log);
    stencil->retain();  // keep a hand on it to read its count
    // Later counts are compared with this one rather than with fixed numbers, since it already
    // includes holds other than the clip's. No frame runs before the last comparison, so draining
    // the pool cannot disturb them.
    const auto base = stencil->referenceCount();
    ClippingNode* clip = ClippingNode::create(stencil);
    // Keeps the clip alive through the frame below, which drains the pool, until the explicit
    // release.
    clip->retain();
    EXPECT_EQ(stencil->referenceCount(), base + 1);
    EXPECT_TRUE(clip->setStencil(stencil));  // same stencil again: no extra reference
    EXPECT_EQ(stencil->referenceCount(), base + 1);
    clip->setStencil(Shape::make("second", Size(1, 1), &log));
    EXPECT_EQ(stencil->referenceCount(), base);
    stencil->release();
    frames(1);  // drains the pool: "first" had no other owner
    // The replaced stencil was cleaned up but has no exit line, because the clip was never
    // running.
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup first", "~first"}));
    log.clear();
    clip->release();  // destroying the clip releases its stencil
    frames(1);
    // Destroying the clip just drops its reference, so unlike a replaced stencil this one logs no
    // cleanup.
    EXPECT_EQ(log, (std::vector<std::string>{"~second"}));
}

TEST_F(Clipping, TheStencilEntersAndExitsWithTheClipAndRunsItsTimers) {
    Shape* stencil = Shape::make("stencil", Size(1, 1), &log);
    stencil->retain();  // read after the clip lets go of it
    ClippingNode* clip = ClippingNode::create(stencil);
    // Scheduled before anything runs; the timer starts to count once the clip has brought the
    // stencil on stage.
    stencil->schedule(&Shape::tick, 0.1f);
    EXPECT_FALSE(stencil->isRunning());
    Scene* scene = run(clip);
    EXPECT_TRUE(stencil->isRunning());
    // The stencil runs without being a child, so its entry and exit cannot come from the child
    // list and the clip has to pass them on.
    EXPECT_EQ(stencil->getParent(), nullptr);
    frames(60);
    // Ten calls in sixty frames is one every six frames, which is 0.1 s at 60 frames a second.
    EXPECT_EQ(stencil->ticks, 10);

    // A stencil set while running enters at once; the old one leaves.
    Shape* next = Shape::make("next", Size(1, 1), &log);
    // Drops the "enter" line of the first stencil, so the comparison below sees the swap alone.
    log.clear();
    clip->setStencil(next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(stencil->isRunning());
    // The old stencil has left completely, cleanup included, before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"exit stencil", "cleanup stencil", "enter next"}));

    log.clear();
    scene->removeChild(clip);
    EXPECT_FALSE(next->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"exit next", "cleanup next"}));
    frames(1);
    // Nothing but the clip held this stencil, so it goes once the frame has let the removed clip
    // go.
    EXPECT_EQ(log.back(), "~next");
    // Balances the retain at the top. The destructor may write to the log here, which is why the
    // log belongs to the fixture.
    stencil->release();
}

TEST_F(Clipping, RefusesAStencilThatBelongsElsewhere) {
    ClippingNode* other = ClippingNode::create(Shape::make("other"));
    // The last refusal below needs a stencil used by a clip that is running, so this one goes on
    // stage first.
    run(other);
    ClippingNode* clip = ClippingNode::create();
    Shape* own = Shape::make("own");
    ASSERT_TRUE(clip->setStencil(own));

    Node* parent = Node::create();
    Shape* child = Shape::make("child");
    parent->addChild(child);
    // Three refusals follow under two announced kinds of misuse, and each of them must leave
    // exactly one record.
    testing_support::expectMisuse(MisuseKind::ChildHasParent);
    testing_support::expectMisuse(MisuseKind::BadChild);
    EXPECT_FALSE(clip->setStencil(child));
    EXPECT_FALSE(clip->setStencil(clip));
    // A stencil already in use by a running clip.
    EXPECT_FALSE(clip->setStencil(other->getStencil()));
    EXPECT_EQ(testing_support::misuseSoFar().size(), 3u);  // one record per refusal
    // A refused call changes nothing: the stencil set earlier is still in place after all three.
    EXPECT_EQ(clip->getStencil(), own);
    // Clearing is allowed.
    EXPECT_TRUE(clip->setStencil(nullptr));
    EXPECT_EQ(clip->getStencil(), nullptr);
}

TEST_F(Clipping, LeavesNothingBehind) {
    // Taken before the first node is made, so the clip, its stencil, its content and the scene all
    // count as extra until they are destroyed.
    const std::int64_t before = Ref::liveCount();
    ClippingNode* clip = ClippingNode::create(Shape::make("stencil"));
    clip->addChild(Shape::make("content"));
    Scene* scene = run(clip);
    scene->removeChild(clip);
    frames(1);
    // The scene was created after the first count too, so the stage has to let go of it before the
    // counts can match.
    Stage::instance().reset();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
