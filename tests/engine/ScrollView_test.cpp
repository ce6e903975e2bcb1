/*
 * Drives a scroll view with scripted touches, frame steps and program calls, then checks its
 * offset, what its delegate hears, which touches reach its content and what gets drawn. Most tests
 * build a view with makeView, steer it with down, move, up and frames, and compare the offset with
 * a value worked out from the finger's path. The recorder turns delegate calls into text, and
 * button presses and touches that nobody above took go to a log, so order is checked by comparing
 * lists. Frame steps count as much as positions: the release speed comes from movement per frame,
 * so a test that wants no glide runs two frames before lifting the finger. The last group leaves
 * the scroll view out and checks the dispatcher calls that cancel a touch for other listeners or
 * pass over a subtree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/Stage.h"
#include "engine/TouchListener.h"
#include "support/EngineReset.h"
#include "PictureNode.h"
#include "TouchFixture.h"

using namespace eng;
using draw_tests::PictureNode;
using testing_support::EngineTest;
using testing_support::SceneTest;
using touch_tests::TouchFixture;

namespace {

using Log = std::vector<std::string>;

// %g keeps six significant digits and drops trailing zeros, so an offset with a tiny float error
// still prints as (0, -700). Checks that compare str() of both sides rely on this rounding. A
// negative zero would print as -0 and differ from 0.
std::string str(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
}

// Hears every offset change; may react to it like a screen's handler.
class Recorder : public ScrollViewDelegate {
public:
    // The offset is logged before react runs. When react sets another offset, this method is
    // entered again from inside itself, and the outer value still comes first in seen.
    void scrollViewDidScroll(ScrollView* view) override {
        seen.push_back(str(view->getContentOffset()));
        // An empty std::function throws when called, and tests that only listen leave react empty.
        if (react) react(view);
    }
    void scrollViewDidZoom(ScrollView*) override { seen.push_back("zoom"); }
    Log seen;
    std::function<void(ScrollView*)> react;
};

// Draws one picture of its content size.
class Shape : public PictureNode {
public:
    static Shape* make(Size size) {
        Shape* s = makeNode<Shape>();
        s->setContentSize(size);
        return s;
    }
};

// Whatever nothing above takes lands "below".
class ScrollViewTest : public TouchFixture {
protected:
    // The view spans (100, 100)-(300, 400) on the screen; content 200 x 1000 scrolls
    // between offsets y -700 and 0.
    static constexpr float kLeft = 100, kBottom = 100, kWidth = 200, kHeight = 300, kContent = 1000;

    // The delegate is set after the position, direction and size, so building the view leaves
    // nothing in recorder.seen. The lower end of the range is view height minus content height,
    // 300 - 1000 = -700. The scene holds the view afterwards, so a test that removes it and goes
    // on using it must retain it first.
    ScrollView* makeView(ScrollView::Direction direction = ScrollView::Direction::Vertical) {
        ScrollView* v = ScrollView::create(Size(kWidth, kHeight));
        v->setPosition(kLeft, kBottom);
        v->setDirection(direction);
        v->setContentSize(Size(kWidth, kContent));
        v->setDelegate(&recorder);
        scene->addChild(v);
        return v;
    }
    // A 40 x 40 button centred at p in the content; a press logs "pressed <tag>".
    MenuItem* buttonIn(ScrollView* view, Vec2 p, int tag) {
        // The tag is captured by value because the press comes long after this function has
        // returned.
        MenuItem* item = MenuItem::create([this, tag](Ref*) { log.push_back("pressed " + std::to_string(tag)); });
        item->setContentSize(Size(40, 40));
        Menu* menu = Menu::create({item});
        menu->setPosition(p);
        // Adding to the view puts the menu in the container, so the button moves with the offset:
        // content y shows at screen y kBottom + y + offset y.
        view->addChild(menu);
        return item;
    }

    // Down at the first point, moves through the rest without a frame between.
    static void drag(const std::vector<Vec2>& path) {
        // The path needs at least one point, since front() on an empty vector is undefined. The
        // finger is still down on return, so the caller has to lift or cancel it. All the moves
        // fall into one frame step and add up to one speed: 50 and then 40 points make 90 points a
        // frame.
        down(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) move(path[i]);
    }

    // Shared by all views that makeView builds in one test, so tests with several cases clear seen
    // before the part they check.
    Recorder recorder;
};

// ------------------------------------------------------------------ shape

TEST_F(ScrollViewTest, TheViewOwnsAContainerThatHoldsTheContent) {
    ScrollView* v = makeView();
    ASSERT_NE(v->getContainer(), nullptr);
    ASSERT_EQ(v->getChildrenCount(), 1u);
    EXPECT_EQ(v->getChildren()[0], v->getContainer());
    EXPECT_EQ(v->getViewSize(), Size(kWidth, kHeight));
    // The answer depends on the static type of the pointer: through Node the size is that of the
    // view, through ScrollView that of the content. Generic code that measures or places nodes
    // therefore sees 200 x 300, while addChild below lands in the container through either type.
    EXPECT_EQ(static_cast<Node*>(v)->getContentSize(), Size(kWidth, kHeight));  // the node is the view
    EXPECT_EQ(v->getContentSize(), Size(kWidth, kContent));
    EXPECT_EQ(v->getContainer()->getContentSize(), Size(kWidth, kContent));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(v->isBounceable());
    EXPECT_TRUE(v->isClippingToBounds());

    Node* content = Node::create();
    // The tag has to travel with the child when the view hands it on to the container, or the
    // lookup by tag there finds nothing.
    v->addChild(content, 3, 77);
    EXPECT_EQ(content->getParent(), v->getContainer());
    EXPECT_EQ(v->getContainer()->getChildByTag(77), content);
    EXPECT_EQ(v->getChildrenCount(), 1u);
    EXPECT_TRUE(content->isRunning());
    // Also through a plain node pointer, as generic code adds children.
    Node* more = Node::create();
    static_cast<Node*>(v)->addChild(more);
    EXPECT_EQ(more->getParent(), v->getContainer());
}

TEST_F(ScrollViewTest, AGivenContainerIsUsedAsItIs) {
    Node* container = Node::create();
    container->setContentSize(Size(200, 500));
    ScrollView* v = ScrollView::create(Size(kWidth, kHeight), container);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getContainer(), container);
    EXPECT_EQ(container->getParent(), v);
    EXPECT_EQ(v->getContentSize(), Size(200, 500));
    // The size set on the view arrives at the container, so a container given with its own size is
    // resized by this call and the two never disagree.
    v->setContentSize(Size(200, 800));
    EXPECT_EQ(container->getContentSize(), Size(200, 800));

    // A node that already has a parent is refused as a container: create returns null and does not
    // take the node away from its owner.
    Node* owned = Node::create();
    scene->addChild(owned);
    EXPECT_EQ(ScrollView::create(Size(kWidth, kHeight), owned), nullptr);
}

TEST_F(ScrollViewTest, TheViewIsPlacedLikeALayerUnlessTheAnchorCounts) {
    // When the anchor counts, the rectangle starts at the position minus anchor times size: 320 -
    // 0.5 * 200 = 220 and 461 - 0.5 * 300 = 311. When it is ignored the corner stays at (320,
    // 461), although the anchor is still (0.5, 0.5).
    const struct {
        const char* what;
        bool anchorCounts;
        Vec2 anchor;
        Rect world;  // the view rectangle on the screen
    } cases[] = {
        {"lower-left corner at the position", false, {0.5f, 0.5f}, {320, 461, 200, 300}},
        {"centre at the position", true, {0.5f, 0.5f}, {220, 311, 200, 300}},
        {"lower-left anchor at the position", true, {0, 0}, {320, 461, 200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* v = ScrollView::create(Size(200, 300));
        v->setContentSize(Size(200, 1000));
        EXPECT_EQ(v->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_TRUE(v->isIgnoreAnchorForPosition());
        // The flag says the opposite of the case's field: anchorCounts true means the anchor is
        // not ignored.
        v->setIgnoreAnchorForPosition(!c.anchorCounts);
        v->setAnchorPoint(c.anchor);
        v->setPosition(320, 461);
        scene->addChild(v);
        EXPECT_EQ(v->getWorldBoundingBox(), c.world);
        // The two points lie one point above and one point below the bottom edge, so a touch area
        // that is shifted up or down by more than that fails one of the checks.
        const Vec2 inside(c.world.midX(), c.world.minY() + 1);
        const Vec2 outside(c.world.midX(), c.world.minY() - 1);
        EXPECT_TRUE(v->isInView(inside));
        EXPECT_FALSE(v->isInView(outside));
        // The touch area moves with the view.
        EXPECT_TRUE(down(inside));
        EXPECT_EQ(EventDispatcher::instance().lastAcceptedNode(), v);
        // Cancelling frees touch 1, so that the next down can start with the same id.
        EventDispatcher::instance().touchCancelled(1, inside);
        down(outside);
        EXPECT_EQ(EventDispatcher::instance().lastAcceptedNode(), scene);
        EventDispatcher::instance().touchCancelled(1, outside);
        // The next case puts its view in the same place, and a view left behind could take the
        // touches meant for it.
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, TheNaturalRangeKeepsShortContentAtTheTopLeft) {
    // Each lower bound is view size minus content size: 200 - 500 = -300 across and 300 - 1000 =
    // -700 up. Content that does not fill the view has a single natural offset per axis. For a
    // height of 100 that is 300 - 100 = 200, which brings its top edge to the top of the view,
    // while a width of 50 stays at x 0.
    const struct {
        const char* what;
        Size content;
        Vec2 min, max;
    } cases[] = {
        {"taller and wider content", {500, 1000}, {-300, -700}, {0, 0}},
        {"content of the view's size", {200, 300}, {0, 0}, {0, 0}},
        {"shorter content stays at the top", {200, 100}, {0, 200}, {0, 200}},
        {"narrower content stays at the left", {50, 300}, {0, 0}, {0, 0}},
    };
    ScrollView* v = makeView(ScrollView::Direction::Both);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        v->setContentSize(c.content);
        EXPECT_EQ(str(v->minContainerOffset()), str(c.min));
        EXPECT_EQ(str(v->maxContainerOffset()), str(c.max));
    }
}

// ------------------------------------------------------------------ did-scroll

TEST_F(ScrollViewTest, EveryProgramSetOfANewOffsetCallsDidScrollOnce) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, -100));
    EXPECT_EQ(recorder.seen, (Log{"(0, -100)"}));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -100));
    EXPECT_EQ(v->getContainer()->getPosition(), Vec2(0, -100));
    // The same offset again is no change.
    v->setContentOffset(Vec2(0, -100));
    EXPECT_EQ(recorder.seen, (Log{"(0, -100)"}));
    // A program set ignores the direction and the range.
    v->setContentOffset(Vec2(-30, 250));
    EXPECT_EQ(recorder.seen, (Log{"(0, -100)", "(-30, 250)"}));
    // Three times the length of a way back is enough for one to have finished, so an unchanged
    // offset shows that none was started.
    frames(3 * ScrollView::kRelaxFrames);
    EXPECT_EQ(v->getContentOffset(), Vec2(-30, 250));  // not relaxed
    EXPECT_FALSE(v->isMoving());
    EXPECT_EQ(recorder.seen.size(), 2u);
}

TEST_F(ScrollViewTest, AContentSizeChangeCallsNothingAndMovesNothing) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, -600));
    recorder.seen.clear();
    // With 500 points of content the range shrinks to 300 - 500 = -200 up to 0, which leaves -600
    // a full 400 points outside it. The view still waits for a touch or a program set before it
    // moves anything.
    v->setContentSize(Size(kWidth, 500));  // the offset is now beyond the range
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -600));
    frames(3 * ScrollView::kRelaxFrames);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -600));
    EXPECT_TRUE(recorder.seen.empty());
}

// A screen's handler that keeps the offset in [min, 0] on both axes by setting it again.
void clampLikeAScreen(ScrollView* v, Vec2 min) {
    const Vec2 o = v->getContentOffset();
    // Each set corrects one axis and enters the handler again through the delegate. That inner run
    // settles the other axis before the set returns, and the recursion ends once both axes are in
    // range and nothing is set any more.
    if (o.x < min.x || o.y < min.y) v->setContentOffset(o.x < min.x ? Vec2(min.x, o.y) : Vec2(o.x, min.y));
    // The offset must be read again, because the set above may have changed it. From (-5, 20) the
    // first set gives (0, 20) and its inner run gives (0, 0), so nothing is left to do here. With
    // the old value the next line would set (-5, 0) and bring the wrong x back.
    const Vec2 p = v->getContentOffset();
    if (p.x > 0 || p.y > 0) v->setContentOffset(p.x > 0 ? Vec2(0, p.y) : Vec2(p.x, 0));
}

TEST_F(ScrollViewTest, ASetInsideDidScrollRunsTheHandlerAgainAndHasTheLastWord) {
    const struct {
        const char* what;
        Vec2 set;
        Log seen;
        Vec2 final;
    } cases[] = {
        {"inside the range", {0, -300}, {"(0, -300)"}, {0, -300}},
        {"above the top end", {0, 50}, {"(0, 50)", "(0, 0)"}, {0, 0}},
        {"below the bottom end", {0, -900}, {"(0, -900)", "(0, -700)"}, {0, -700}},
        {"left of the range, then too high", {-5, 20}, {"(-5, 20)", "(0, 20)", "(0, 0)"}, {0, 0}},
        {"right of the range", {15, -10}, {"(15, -10)", "(0, -10)"}, {0, -10}},
    };
    ScrollView* v = makeView();
    // The content is as wide as the view, so the smallest x is 0 and the handler lets x take no
    // other value.
    recorder.react = [](ScrollView* view) { clampLikeAScreen(view, Vec2(0, -700)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an offset that the handler leaves alone. This set is logged too,
        // so the log is cleared after it, not before.
        v->setContentOffset(Vec2(0, -350));
        recorder.seen.clear();
        v->setContentOffset(c.set);
        EXPECT_EQ(recorder.seen, c.seen);
        EXPECT_EQ(str(v->getContentOffset()), str(c.final));
    }
}

TEST_F(ScrollViewTest, AHandlerThatClampsADragStopsItAtTheEnd) {
    ScrollView* v = makeView();
    recorder.react = [](ScrollView* view) { clampLikeAScreen(view, Vec2(0, -700)); };
    v->setContentOffset(Vec2(0, -20));
    // Up 80: the content would go 60 past the bottom end.
    drag({{200, 200}, {200, 230}, {200, 280}});
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    // Each move counts from where the content is: back down 30 at once.
    move(Vec2(200, 250));
    // Counted from where the finger went down, the offset would be -20 + 50 = 30 and the handler
    // would hold it at 0. The finger would then have to undo its whole overshoot before the
    // content followed.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -30));
    frames(2);
    up(Vec2(200, 250));
    frames(3 * ScrollView::kRelaxFrames);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -30));
}

TEST_F(ScrollViewTest, TheViewNeverZooms) {
    ScrollView* v = makeView(ScrollView::Direction::Both);
    drag({{150, 150}, {170, 190}, {120, 250}});
    up(Vec2(120, 250));
    frames(3 * ScrollView::kRelaxFrames);
    v->setContentOffset(Vec2(-1, -1), true);
    frames(ScrollView::kRelaxFrames);
    // On an empty log the loop below would pass without having checked anything.
    ASSERT_FALSE(recorder.seen.empty());
    for (const std::string& s : recorder.seen) EXPECT_NE(s, "zoom");
}

// ------------------------------------------------------------------ dragging

TEST_F(ScrollViewTest, AMovePastTheDragDistanceScrollsWithTheFinger) {
    using D = ScrollView::Direction;
    // A drag starts when the finger is more than 10 points from where it went down, measured in a
    // straight line. For (8, 7) that is about 10.6, so it counts although neither axis passes 10,
    // and a vertical view then scrolls by the 7 alone. The points used up in passing the limit are
    // not lost: 11 up scrolls 11. With bouncing the offset may leave the range by one view height,
    // so -20 + 390 stops at 300 and -650 - 400 stops at -700 - 300 = -1000.
    const struct {
        const char* what;
        D direction;
        bool bounce;
        Vec2 start;
        std::vector<Vec2> path;
        Vec2 offset;
        bool dragging;
        // clang-format off
    } cases[] = {
        {"a move of 10 points is still a press", D::Vertical, true, {0, -300}, {{200, 200}, {200, 210}}, {0, -300}, false},
        {"up 11 points scrolls 11 up", D::Vertical, true, {0, -300}, {{200, 200}, {200, 211}}, {0, -289}, true},
        {"a slanted move counts its whole length", D::Vertical, true, {0, -300}, {{200, 200}, {208, 207}}, {0, -293}, true},
        {"later moves add up", D::Vertical, true, {0, -300}, {{200, 200}, {200, 250}, {200, 150}, {200, 120}}, {0, -380}, true},
        {"vertical ignores sideways movement", D::Vertical, true, {0, -300}, {{200, 200}, {260, 240}}, {0, -260}, true},
        {"horizontal ignores upward movement", D::Horizontal, true, {-100, 0}, {{200, 200}, {170, 300}}, {-130, 0}, true},
        {"both directions", D::Both, true, {-100, -300}, {{200, 200}, {170, 300}}, {-130, -200}, true},
        {"with bouncing a drag goes past the end", D::Vertical, true, {0, -20}, {{200, 200}, {200, 300}}, {0, 80}, true},
        {"but not more than one view height", D::Vertical, true, {0, -20}, {{150, 110}, {150, 500}}, {0, 300}, true},
        {"nor past the other end", D::Vertical, true, {0, -650}, {{150, 390}, {150, -10}}, {0, -1000}, true},
        {"without bouncing it stops at the end", D::Vertical, false, {0, -20}, {{200, 200}, {200, 300}}, {0, 0}, true},
        {"and at the other end", D::Vertical, false, {0, -650}, {{200, 300}, {200, 110}}, {0, -700}, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* v = makeView(c.direction);
        // Content 600 wide opens an x range of -400 to 0, so the sideways cases have room to move
        // and the vertical ones show that x is really ignored.
        v->setContentSize(Size(600, kContent));
        v->setBounceable(c.bounce);
        v->setContentOffset(c.start);
        recorder.seen.clear();
        drag(c.path);
        EXPECT_EQ(str(v->getContentOffset()), str(c.offset));
        EXPECT_EQ(v->isDragging(), c.dragging);
        // The delegate must be silent exactly when the offset did not change, as in the case that
        // is still a press.
        EXPECT_EQ(recorder.seen.empty(), c.offset == c.start);
        if (!recorder.seen.empty()) {
            EXPECT_EQ(recorder.seen.back(), str(c.offset));
        }
        // The finger is still down after drag; without this the next case would start a touch
        // whose id is in use.
        EventDispatcher::instance().touchCancelled(1, c.path.back());
        v->removeFromParent();
        frames(1);
    }
}

TEST_F(ScrollViewTest, ADragOverTheEndRelaxesBackAfterRelease) {
    // The pulled offsets are the start plus the finger's way: -20 + 100 = 80 and -650 - 100 =
    // -750. Each settles at the nearer end of the range.
    const struct {
        const char* what;
        Vec2 start;
        std::vector<Vec2> path;
        Vec2 pulled, settled;
    } cases[] = {
        {"past the bottom end", {0, -20}, {{200, 200}, {200, 300}}, {0, 80}, {0, 0}},
        {"past the top end", {0, -650}, {{200, 300}, {200, 200}}, {0, -750}, {0, -700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* v = makeView();
        v->setContentOffset(c.start);
        drag(c.path);
        frames(2);  // the finger rests: no glide
        EXPECT_EQ(str(v->getContentOffset()), str(c.pulled));
        recorder.seen.clear();
        up(c.path.back());
        // Nothing jumps at the release: the way back runs in frame steps.
        EXPECT_EQ(str(v->getContentOffset()), str(c.pulled));
        EXPECT_TRUE(v->isMoving());
        float before = std::fabs(c.pulled.y - c.settled.y);
        // Covers all but the last frame of the way back: each has to come closer to the end
        // without reaching it. Working with distances lets one loop serve both directions.
        for (int f = 1; f < ScrollView::kRelaxFrames; ++f) {
            frames(1);
            const float left = std::fabs(v->getContentOffset().y - c.settled.y);
            EXPECT_LT(left, before) << "frame " << f;
            EXPECT_GT(left, 0.f) << "frame " << f;
            before = left;
        }
        frames(1);
        EXPECT_EQ(str(v->getContentOffset()), str(c.settled));
        EXPECT_FALSE(v->isMoving());
        // One call per frame and none for the release itself, since the log was cleared just
        // before the finger went up.
        ASSERT_EQ(recorder.seen.size(), static_cast<std::size_t>(ScrollView::kRelaxFrames));
        EXPECT_EQ(recorder.seen.back(), str(c.settled));
        frames(ScrollView::kRelaxFrames);
        EXPECT_EQ(str(v->getContentOffset()), str(c.settled));
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AProgramSetStopsTheWayBack) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, -20));
    drag({{200, 200}, {200, 300}});
    frames(2);
    up(Vec2(200, 300));
    frames(3);
    // 150 is outside the range on purpose: the old way back, if it were still running, or a new
    // one would pull the offset to 0 and be noticed.
    v->setContentOffset(Vec2(0, 150));
    frames(3 * ScrollView::kRelaxFrames);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 150));
    EXPECT_FALSE(v->isMoving());
}

TEST_F(ScrollViewTest, AReleasedDragGlidesOnAndSlowsDown) {
    ScrollView* v = makeView();
    // The low start leaves room for the whole glide. It ends near -230, well before the end at 0,
    // so neither stopping nor bouncing there can disturb the speeds.
    v->setContentOffset(Vec2(0, -600));
    drag({{200, 150}, {200, 170}, {200, 190}});
    // Closes the step that holds the first 40 points. Were they counted with the next move, the
    // glide would start at 70 points a frame and not at 30.
    frames(1);
    move(Vec2(200, 220));  // 30 up in the latest frame step
    up(Vec2(200, 220));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -530));
    EXPECT_TRUE(v->isMoving());
    frames(1);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -500.f);  // the full speed first
    float step = 30.f;
    float last = -500.f;
    // The limit of 200 frames turns a glide that never ends into a failed check after the loop,
    // not a test that hangs.
    for (int f = 0; f < 200 && v->isMoving(); ++f) {
        frames(1);
        const float now = v->getContentOffset().y;
        // The small margin allows for float rounding in the difference of two offsets.
        EXPECT_LT(now - last, step + 1e-3f);  // slower every frame
        EXPECT_GE(now, last);                 // never back
        step = now - last;
        last = now;
    }
    EXPECT_FALSE(v->isMoving());
    // 30 points a frame, losing a tenth each frame, come to about ten times 30.
    EXPECT_NEAR(v->getContentOffset().y, -530.f + 300.f, 10.f);
}

TEST_F(ScrollViewTest, TheGlideSpeedIsTheLatestMovingFrameStep) {
    const struct {
        const char* what;
        int restFrames;  // frames between the last move and the release
        bool glides;
    } cases[] = {
        {"released in the step of the last move", 0, true},
        {"released one step later", 1, true},
        {"released after resting two steps", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* v = makeView();
        v->setContentOffset(Vec2(0, -600));
        // This step moves 30 points and the next one 20. A glide that begins with 20 shows that
        // the speed is that of the last step with movement, neither the sum nor an average.
        drag({{200, 150}, {200, 180}});
        frames(1);
        move(Vec2(200, 200));
        frames(c.restFrames);
        const Vec2 released = v->getContentOffset();
        up(Vec2(200, 200));
        EXPECT_EQ(v->isMoving(), c.glides);
        frames(1);
        if (c.glides) {
            EXPECT_FLOAT_EQ(v->getContentOffset().y, released.y + 20.f);
        } else {
            EXPECT_EQ(v->getContentOffset(), released);
        }
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AGlideIntoAnEndStopsThereOrBouncesBack) {
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bouncing" : "not bouncing");
        ScrollView* v = makeView();
        v->setBounceable(bounce);
        v->setContentOffset(Vec2(0, -100));
        drag({{200, 150}, {200, 200}, {200, 240}});
        up(Vec2(200, 240));  // 90 points a frame towards the bottom end, 10 away
        // Starts from the released offset, -100 + 90 = -10. Without bouncing the highest value
        // must then be exactly 0: the glide reached the end and never showed a frame beyond it.
        float highest = v->getContentOffset().y;
        for (int f = 0; f < 200 && v->isMoving(); ++f) {
            frames(1);
            highest = std::max(highest, v->getContentOffset().y);
        }
        EXPECT_FALSE(v->isMoving());
        EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
        if (bounce) {
            EXPECT_GT(highest, 0.f);  // it went past and came back
        } else {
            EXPECT_EQ(highest, 0.f);
        }
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ATouchStopsAGlide) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, -600));
    drag({{200, 150}, {200, 200}});
    up(Vec2(200, 200));
    frames(2);
    ASSERT_TRUE(v->isMoving());
    down(Vec2(200, 300));
    // Putting the finger down is enough to stop the content; no move is needed.
    EXPECT_FALSE(v->isMoving());
    const Vec2 held = v->getContentOffset();
    frames(5);
    EXPECT_EQ(v->getContentOffset(), held);
    // This touch never moved, so lifting it must not bring back the speed of the earlier drag.
    up(Vec2(200, 300));
    frames(5);
    EXPECT_EQ(v->getContentOffset(), held);
}

TEST_F(ScrollViewTest, AnAnimatedSetEasesToItsOffsetAndStaysThere) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, 100), true);  // beyond the end: still not relaxed
    // The call itself moves nothing; the first change comes with the next frame. The easing takes
    // as many frames as a way back does, and its last frame lands exactly on the target.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(v->isMoving());
    frames(ScrollView::kRelaxFrames - 1);
    EXPECT_GT(v->getContentOffset().y, 0.f);
    EXPECT_LT(v->getContentOffset().y, 100.f);
    frames(1);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 100));
    frames(3 * ScrollView::kRelaxFrames);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 100));
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back(), "(0, 100)");
}

// ------------------------------------------------------------------ touches and buttons

TEST_F(ScrollViewTest, ATapPressesAButtonInTheContentAndADragCancelsIt) {
    // The wobble gets at most about 7.8 points away, sqrt(25 + 36), so it stays a tap. In both
    // drag cases the finger lifts over the button again, so only the cancelled touch keeps the
    // press out of the log. The last case has scrolled false because 50 up and 50 down bring the
    // offset back to -300.
    const struct {
        const char* what;
        std::vector<Vec2> path;  // down, moves..., up at the last point
        Log expected;
        bool scrolled;
    } cases[] = {
        {"a tap", {{200, 250}}, {"pressed 1"}, false},
        {"a small wobble is still a tap", {{200, 250}, {205, 256}, {200, 252}}, {"pressed 1"}, false},
        {"a drag", {{200, 250}, {200, 262}}, {}, true},
        {"a drag that comes back onto the button", {{200, 250}, {200, 300}, {200, 250}}, {}, false},
    };
    ScrollView* v = makeView();
    // Content y 450 shows at screen y 250 at offset -300.
    MenuItem* item = buttonIn(v, Vec2(100, 450), 1);
    // The cast holds because buttonIn puts each item straight into a Menu.
    auto* menu = static_cast<Menu*>(item->getParent());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        v->setContentOffset(Vec2(0, -300));
        log.clear();
        EXPECT_TRUE(down(c.path.front()));
        // The button reacts as soon as the finger lands, before anyone knows whether a drag will
        // follow. The view holds the touch as well and takes it away from the menu later if it has
        // to.
        EXPECT_TRUE(item->isSelected());
        for (std::size_t i = 1; i < c.path.size(); ++i) move(c.path[i]);
        const bool dragged = v->isDragging();
        // Checked before the finger lifts: the menu must lose the touch with the move that starts
        // the drag, not at the release.
        if (dragged) {
            EXPECT_FALSE(menu->isTracking());
            EXPECT_FALSE(item->isSelected());
        }
        up(c.path.back());
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(item->isSelected());
        EXPECT_FALSE(menu->isTracking());
        EXPECT_EQ(v->getContentOffset() != Vec2(0, -300), c.scrolled);
        frames(3 * ScrollView::kRelaxFrames);
    }
}

TEST_F(ScrollViewTest, ADragFromAButtonScrollsTheContent) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, -300));
    buttonIn(v, Vec2(100, 450), 1);
    drag({{200, 250}, {200, 300}, {200, 320}});
    // The finger went 70 up, so the button moved with it from screen y 250 to 100 + 450 - 230 =
    // 320. That is where the finger lifts, and still nothing may be pressed.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -230));
    frames(2);
    up(Vec2(200, 320));
    EXPECT_TRUE(log.empty());
    // A tap where the button is now presses it.
    down(Vec2(200, 320));
    up(Vec2(200, 320));
    EXPECT_EQ(log, (Log{"pressed 1"}));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewReachNothingInIt) {
    const struct {
        const char* what;
        bool clipping;
        Log expected;
    } cases[] = {
        {"a clipped button outside the view takes no touch", true, {"below"}},
        {"without clipping the button can be pressed", false, {"pressed 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* v = makeView();
        v->setClippingToBounds(c.clipping);
        v->setContentOffset(Vec2(0, -300));
        // Content y 280 shows at screen y 80, below the view.
        buttonIn(v, Vec2(100, 280), 2);
        recorder.seen.clear();
        log.clear();
        down(Vec2(200, 80));
        up(Vec2(200, 80));
        EXPECT_EQ(log, c.expected);
        // A drag from there scrolls nothing.
        down(Vec2(200, 80));
        // The finger now enters the view, but a touch belongs to whoever took it when it went
        // down, so the view does not pick it up halfway.
        move(Vec2(200, 150));
        move(Vec2(200, 300));
        up(Vec2(200, 300));
        frames(2);
        EXPECT_EQ(v->getContentOffset(), Vec2(0, -300));
        EXPECT_TRUE(recorder.seen.empty());
        v->removeFromParent();
        frames(1);
    }
}

TEST_F(ScrollViewTest, AViewTakesOneTouchAtATimeAndNoneWhileHidden) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, -300));
    EXPECT_TRUE(down(Vec2(200, 200)));
    // A second finger goes on down to what is below.
    log.clear();
    // The first finger still rests on the view here, so the second lands inside the same rectangle
    // and is refused only because the view is busy.
    EventDispatcher::instance().touchBegan(2, Vec2(250, 250));
    EventDispatcher::instance().touchMoved(2, Vec2(250, 350));
    EXPECT_EQ(log, (Log{"below"}));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -300));
    EventDispatcher::instance().touchEnded(2, Vec2(250, 350));
    up(Vec2(200, 200));

    // Only the parent is hidden and the view's own flag stays as it was, so the view has to
    // consider its ancestors before it takes a touch.
    scene->setVisible(false);
    log.clear();
    down(Vec2(200, 200));
    move(Vec2(200, 300));
    up(Vec2(200, 300));
    EXPECT_EQ(log, (Log{"below"}));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, AViewThatLeavesDuringADragTakesTouchesAgainWhenBack) {
    ScrollView* v = makeView();
    // Keeps the view alive between leaving the scene and coming back; the release below gives this
    // reference up once the scene holds the view again.
    v->retain();
    v->setContentOffset(Vec2(0, -20));
    drag({{200, 200}, {200, 300}});
    ASSERT_TRUE(v->isDragging());
    // Leaving has to end the drag by itself, because the finger lifts while the view is out of the
    // scene. A view that still counted itself as holding a touch would refuse the next one.
    v->removeFromParent();
    EXPECT_FALSE(v->isDragging());
    up(Vec2(200, 300));
    scene->addChild(v);
    v->release();
    // The drag left the offset at -20 + 100 = 80. The way back runs once the view is in the scene
    // again and takes its usual number of frames.
    frames(ScrollView::kRelaxFrames);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));  // what it was pulled to went back
    drag({{200, 200}, {200, 150}});
    EXPECT_TRUE(v->isDragging());
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -50));
}

// ------------------------------------------------------------------ drawing

TEST_F(ScrollViewTest, TheContentIsDrawnInsideARectangleClip) {
    ScrollView* v = makeView();
    v->setContentOffset(Vec2(0, -300));
    Shape* shape = Shape::make(Size(10, 10));
    shape->setPosition(20, 330);
    v->addChild(shape);
    frames(1);
    const std::vector<DrawCommand>& drawn = Stage::instance().drawList().commands();
    // The clip begins before the content and ends after it, and the container between them draws
    // nothing of its own. The shape's corner is view corner plus position plus offset: 100 + 20 =
    // 120 and 100 + 330 - 300 = 130.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, DrawCommand::Kind::ClipBegin);
    EXPECT_EQ(drawn[0].node, v);
    EXPECT_EQ(drawn[0].size, Size(kWidth, kHeight));
    EXPECT_EQ(drawn[0].world.apply(Vec2(0, 0)), Vec2(kLeft, kBottom));
    EXPECT_EQ(drawn[1].node, shape);
    EXPECT_EQ(drawn[1].world.apply(Vec2(0, 0)), Vec2(120, 130));  // moved by the offset
    EXPECT_EQ(drawn[2].kind, DrawCommand::Kind::ClipEnd);
    EXPECT_EQ(drawn[2].node, v);

    v->setClippingToBounds(false);
    frames(1);
    ASSERT_EQ(Stage::instance().drawList().size(), 1u);
    EXPECT_EQ(Stage::instance().drawList().commands()[0].node, shape);
    // A hidden view leaves out its content as well, which the empty list shows.
    v->setVisible(false);
    frames(1);
    EXPECT_EQ(Stage::instance().drawList().size(), 0u);
}

TEST_F(ScrollViewTest, ACascadingViewPassesItsOpacityToTheContent) {
    ScrollView* v = makeView();
    Shape* shape = Shape::make(Size(10, 10));
    v->addChild(shape);
    v->setCascadeOpacityEnabled(true);
    v->setOpacity(128);
    frames(1);
    const std::vector<DrawCommand>& drawn = Stage::instance().drawList().commands();
    ASSERT_EQ(drawn.size(), 3u);
    // Index 1 is the shape, between the two clip commands. It is a grandchild of the view, so the
    // opacity only arrives if the container passes it on too.
    EXPECT_EQ(drawn[1].opacity, 128);
    EXPECT_EQ(shape->getDisplayedOpacity(), 128);
}

// ------------------------------------------------------------------ narrowing a touch

class TouchNarrowingTest : public SceneTest {
protected:
    // A non-swallowing listener on node that logs every call with its name.
    TouchListener* watch(Node* node, const std::string& name, bool swallow = false) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name + " began");
            // Returning true claims the touch, which is what makes the moved, ended and cancelled
            // calls follow. As the listener does not swallow, others can hold the same touch at
            // the same time.
            return true;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        EventDispatcher::instance().addWithSceneGraphPriority(l, node);
        // Returned so that a test can replace one of the callbacks after the listener is
        // registered, or name it as the one that keeps a touch.
        return l;
    }
    Node* child(Node* parent) {
        Node* n = Node::create();
        parent->addChild(n);
        return n;
    }
    Log log;
};

TEST_F(TouchNarrowingTest, TheOthersAreCancelledOnceAndTheKeeperGoesOn) {
    Node* back = child(scene);
    Node* middle = child(scene);
    Node* front = child(scene);
    watch(back, "back");
    TouchListener* keeper = watch(middle, "middle");
    watch(front, "front");
    // Narrows the touch in the middle of a delivery and again on the second move. The second call
    // still returns true but has nobody left to cancel, which is why each cancelled line appears
    // once in the log.
    keeper->onTouchMoved = [this, keeper](Touch* t, Event*) {
        log.push_back("middle moved");
        EXPECT_TRUE(EventDispatcher::instance().cancelTouchForOthers(t->getId(), keeper));
    };
    auto& d = EventDispatcher::instance();
    d.touchBegan(1, Vec2(1, 1));
    d.touchMoved(1, Vec2(2, 2));
    d.touchMoved(1, Vec2(3, 3));
    d.touchEnded(1, Vec2(3, 3));
    // Later children are asked first, hence front, middle, back. The back listener never logs a
    // move: it is cancelled before the first one gets to it.
    EXPECT_EQ(
        log, (Log{"front began", "middle began", "back began",
                  // front had this move before the keeper narrowed the touch
                  "front moved", "middle moved", "front cancelled", "back cancelled", "middle moved", "middle ended"}));
}

TEST_F(TouchNarrowingTest, NarrowingIsRefusedForAnUnknownTouchOrAnOutsider) {
    TouchListener* one = watch(child(scene), "one");
    TouchListener* outsider = TouchListener::create();
    // It is registered but has no began callback and so never claims the touch, which is what
    // makes it an outsider below.
    EventDispatcher::instance().addWithFixedPriority(outsider, 5);
    auto& d = EventDispatcher::instance();
    EXPECT_FALSE(d.cancelTouchForOthers(1, one));  // not down
    d.touchBegan(1, Vec2(1, 1));
    EXPECT_FALSE(d.cancelTouchForOthers(2, one));
    EXPECT_FALSE(d.cancelTouchForOthers(1, outsider));
    EXPECT_FALSE(d.cancelTouchForOthers(1, nullptr));
    // Succeeds although nobody else holds the touch; the keeper loses nothing and still hears the
    // end.
    EXPECT_TRUE(d.cancelTouchForOthers(1, one));
    d.touchEnded(1, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"one began", "one ended"}));
}

TEST_F(TouchNarrowingTest, APassedOverSubtreeMissesOnlyThatBegan) {
    Node* holder = child(scene);
    Node* inner = child(holder);
    Node* deeper = child(inner);
    Node* beside = child(scene);
    watch(beside, "beside");
    watch(holder, "holder");
    watch(inner, "inner");
    watch(deeper, "deeper");
    // A listener on the holder that is asked first: the way a scroll view sits above its content.
    Node* lid = Node::create();
    holder->addChild(lid, 10);
    TouchListener* gate = watch(lid, "gate");
    // Captured by reference below, so that the second half can switch the gate's behaviour without
    // a new listener.
    bool passOver = true;
    gate->onTouchBegan = [this, &passOver, inner](Touch*, Event*) {
        log.push_back("gate began");
        if (passOver) EventDispatcher::instance().passOverSubtree(inner);
        // Refusing the touch keeps the gate out of everything that follows, so it logs no end.
        // Passing over takes effect all the same.
        return false;
    };
    auto& d = EventDispatcher::instance();
    d.touchBegan(1, Vec2(1, 1));
    d.touchEnded(1, Vec2(1, 1));
    // Only inner and deeper are left out. The holder is above the passed-over subtree and is still
    // asked, after the gate.
    EXPECT_EQ(log, (Log{"beside began", "gate began", "holder began", "beside ended", "holder ended"}));
    log.clear();
    passOver = false;
    d.touchBegan(1, Vec2(1, 1));
    // The same touch id reaches deeper and inner this time, so the earlier pass did not outlive
    // the touch it was made for.
    EXPECT_EQ(log, (Log{"beside began", "gate began", "deeper began", "inner began", "holder began"}));
}

}  // namespace
