/*
 * Pins down how the dispatcher hands touches and keys to listeners. The tests build small node
 * trees under a running scene, register listeners that append to a shared log, feed raw touch or
 * key phases to the dispatcher and compare the whole log, so both order and absence of calls are
 * checked. A touch is offered in priority order at its beginning, and its later phases go to the
 * listeners that accepted it. Much of the rest concerns lifetime: nodes, listeners and scenes that
 * are removed, replaced or blocked while a touch is down or a callback is running. Running a frame
 * or draining the release pool is what lets removed objects be destroyed, so the place of those
 * calls matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyboardListener.h"
#include "engine/Layer.h"
#include "engine/LayerMultiplex.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "support/CaseNames.h"
#include "support/EngineReset.h"
#include "support/MisuseCheck.h"

using namespace eng;
using testing_support::EngineTest;
using testing_support::SceneTest;

namespace {

using Log = std::vector<std::string>;

// Tells the test when it is destroyed.
class Watched : public Node {
public:
    // The flag is written from the destructor, so the bool must outlive the node; tests declare it
    // before they make the node.
    static Watched* make(const std::string& name, bool* destroyed) {
        Watched* n = makeNode<Watched>();
        n->setName(name);
        n->destroyed_ = destroyed;
        return n;
    }
    ~Watched() override {
        // The pointer is null until make sets it, so a node destroyed before that reports nothing.
        if (destroyed_) *destroyed_ = true;
    }
    bool* destroyed_ = nullptr;
};

// A popup that takes every touch at a fixed priority while it is up, like a modal layer;
// its listener's callbacks use the popup's own state.
class ModalPopup : public Layer {
public:
    // Both pointers are used without a null check, the log on each touch and the flag in the
    // destructor, so both must be valid for as long as the popup lives.
    static ModalPopup* make(Log* log, bool* destroyed) {
        ModalPopup* p = makeNode<ModalPopup>();
        p->log_ = log;
        p->destroyed_ = destroyed;
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(true);
        // The closure holds a raw pointer to the popup. That works because the popup is registered
        // as the listener's owner below, so the listener is unregistered when its owner is cleaned
        // up or destroyed.
        l->onTouchBegan = [p](Touch*, Event*) {
            // The counter belongs to the popup and is raised before use, so the first touch logs
            // "began popup 1". No ended callback is set, so a plain tap leaves a single line.
            p->log_->push_back("began popup " + std::to_string(++p->touches_));
            return true;
        };
        p->listener = l;
        // A priority below 0 puts the popup ahead of scene-graph listeners wherever it sits in the
        // tree. The third argument names the owner, which ties the registration to the popup's
        // lifetime.
        EventDispatcher::instance().addWithFixedPriority(l, -2, p);
        return p;
    }
    ~ModalPopup() override { *destroyed_ = true; }
    // A plain pointer that keeps nothing alive; a test that reads the listener after the popup is
    // gone retains it first.
    TouchListener* listener = nullptr;

private:
    Log* log_ = nullptr;
    bool* destroyed_ = nullptr;
    int touches_ = 0;
};

// Base fixture for the dispatcher tests. Its helpers build nodes and recording listeners, and the
// callbacks write to the log member through a captured this, so a listener must not be called
// after its test has ended.
class InputTest : public SceneTest {
protected:
    void SetUp() override {
        // The base set-up has to run first because scene is used right after it. The name appears
        // in the log when a listener sits on the scene itself.
        SceneTest::SetUp();
        scene->setName("scene");
    }

public:
    // Builders, also used by the case tables.
    static EventDispatcher& dispatcher() { return EventDispatcher::instance(); }

    // The returned pointer is not retained for the caller; the parent keeps the node, so it may be
    // gone after a removal followed by a frame.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    // A listener that logs every call it gets as "<phase> <name>".
    TouchListener* recorder(const std::string& name, bool accept, bool swallow) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name and the answer are captured by value because the callbacks run after recorder
        // has returned. A listener that declines logs its began and nothing further for that
        // touch.
        l->onTouchBegan = [this, name, accept](Touch*, Event*) {
            log.push_back("began " + name);
            return accept;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back("moved " + name); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back("ended " + name); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back("cancelled " + name); };
        return l;
    }
    // The log name is read from the node now, so the node must be named first and a later rename
    // does not show. By default the listener declines and does not swallow, which lets a touch
    // visit the listeners behind it.
    TouchListener* listenOn(Node* node, bool accept = false, bool swallow = false) {
        TouchListener* l = recorder(node->getName(), accept, swallow);
        EXPECT_TRUE(dispatcher().addWithSceneGraphPriority(l, node));
        return l;
    }
    TouchListener* listenFixed(int priority, bool accept = false, bool swallow = false) {
        // The number becomes part of the name, so priority -2 logs as "fixed-2".
        TouchListener* l = recorder("fixed" + std::to_string(priority), accept, swallow);
        EXPECT_TRUE(dispatcher().addWithFixedPriority(l, priority));
        return l;
    }
    bool tap(Vec2 p = Vec2(10, 10), int id = 1) {
        const bool taken = dispatcher().touchBegan(id, p);
        // The end is sent even when nobody accepted the beginning, so each tap also checks that
        // such an end reaches no listener.
        dispatcher().touchEnded(id, p);
        return taken;
    }

    Log log;
};

// ------------------------------------------------------------------ order

struct OrderCase {
    const char* what;
    // Builds nodes and listeners under the scene.
    std::function<void(InputTest&, Node* scene)> build;
    // One tap's complete log. The recorders used here all decline, so it lists beginnings only.
    Log expected;
};

// The parameter is an index into orderCases(), and the instantiation takes its range from the
// table's size, so a new row is picked up without further changes.
class TouchOrder : public InputTest, public ::testing::WithParamInterface<int> {};

std::vector<OrderCase> orderCases() {
    return {
        {"a child is asked before its parent, deeper first",
         [](InputTest& t, Node* s) {
             // Listeners are registered in the order a, c, b, scene, yet they are asked c, b, a,
             // scene: depth in the tree decides, not the time of registration.
             Node* a = t.child(s, "a");
             Node* b = t.child(a, "b");
             Node* c = t.child(b, "c");
             t.listenOn(a);
             t.listenOn(c);
             t.listenOn(b);
             t.listenOn(s);
         },
         {"began c", "began b", "began a", "began scene"}},
        {"the later sibling first; higher z before lower whatever the arrival",
         [](InputTest& t, Node* s) {
             // The z values 3 and 1 win over the siblings at 0. Between equal siblings the one
             // added later is on top, so second is asked before first.
             Node* first = t.child(s, "first");
             Node* second = t.child(s, "second");
             Node* high = t.child(s, "high", 3);
             Node* low = t.child(s, "low", 1);
             t.listenOn(first);
             t.listenOn(high);
             t.listenOn(low);
             t.listenOn(second);
         },
         {"began high", "began low", "began second", "began first"}},
        {"children with z below 0 come after their parent",
         [](InputTest& t, Node* s) {
             // The expected order is the drawing order reversed. Drawing goes back, scene, under,
             // underChild, p, over, since children below 0 come before their parent, so the touch
             // starts at over and finishes at back. A negative child takes its whole subtree
             // along.
             Node* p = t.child(s, "p");
             Node* under = t.child(p, "under", -1);
             Node* over = t.child(p, "over", 0);
             Node* underChild = t.child(under, "underChild");
             Node* back = t.child(s, "back", -2);
             t.listenOn(under);
             t.listenOn(back);
             t.listenOn(p);
             t.listenOn(underChild);
             t.listenOn(over);
             t.listenOn(s);
         },
         {"began over", "began p", "began underChild", "began under", "began scene", "began back"}},
        {"reordering a child counts as a new arrival",
         [](InputTest& t, Node* s) {
             Node* x = t.child(s, "x");
             Node* y = t.child(s, "y");
             t.listenOn(x);
             t.listenOn(y);
             // The value was 0 already, but setting it again still moves x behind y in arrival
             // order and so on top. Without this call y would be asked first.
             x->setLocalZOrder(0);
         },
         {"began x", "began y"}},
        {"fixed below 0 first, lowest first; 0 and above after the scene graph",
         [](InputTest& t, Node* s) {
             // Three bands are asked in turn: negative priorities in rising order (-7, -1), then
             // the scene graph, then 0, 1 and 3. Zero belongs to the last band.
             Node* n = t.child(s, "n");
             t.listenFixed(3);
             t.listenOn(n);
             t.listenFixed(-1);
             t.listenFixed(0);
             t.listenFixed(-7);
             t.listenFixed(1);
         },
         {"began fixed-7", "began fixed-1", "began n", "began fixed0", "began fixed1", "began fixed3"}},
        {"equal fixed priorities and listeners of one node in registration order",
         [](InputTest& t, Node* s) {
             // Ties go to the listener registered first. This is the opposite of sibling nodes,
             // where the later arrival is asked first.
             Node* n = t.child(s, "n");
             TouchListener* one = t.recorder("n1", false, false);
             TouchListener* two = t.recorder("n2", false, false);
             InputTest::dispatcher().addWithSceneGraphPriority(one, n);
             InputTest::dispatcher().addWithSceneGraphPriority(two, n);
             TouchListener* f1 = t.recorder("f1", false, false);
             TouchListener* f2 = t.recorder("f2", false, false);
             InputTest::dispatcher().addWithFixedPriority(f1, -2);
             InputTest::dispatcher().addWithFixedPriority(f2, -2);
         },
         {"began f1", "began f2", "began n1", "began n2"}},
        {"a hidden node's plain listener is still asked",
         [](InputTest& t, Node* s) {
             Node* hidden = t.child(s, "hidden");
             Node* inner = t.child(hidden, "inner");
             // Visibility alone does not keep touches away; that takes setBlocksTouches, shown in
             // the next case.
             hidden->setVisible(false);
             t.listenOn(inner);
             t.listenOn(hidden);
         },
         {"began inner", "began hidden"}},
        {"a subtree that blocks touches is skipped",
         [](InputTest& t, Node* s) {
             Node* page = t.child(s, "page");
             Node* inPage = t.child(page, "inPage");
             Node* other = t.child(s, "other", -1);
             t.listenOn(page);
             t.listenOn(inPage);
             t.listenOn(other);
             // The block covers the page itself and its descendants, and it applies although it is
             // set after the listeners were registered. The sibling at -1 is still asked.
             page->setBlocksTouches(true);
         },
         {"began other"}},
    };
}

TEST_P(TouchOrder, DecliningListenersAreAskedInOrder) {
    // Copied by value because orderCases() returns a temporary vector; a reference to one of its
    // elements would dangle after this statement.
    const OrderCase c = orderCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.what);
    c.build(*this, scene);
    // With every listener declining, the touch is offered to the full list and reported as not
    // taken.
    EXPECT_FALSE(tap());
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchOrder, ::testing::Range(0, static_cast<int>(orderCases().size())),
                         [](const auto& info) { return testing_support::caseName(orderCases()[info.param].what); });

TEST_F(InputTest, ASwitcherPageTakesTouchesOnlyWhileShown) {
    Layer* a = Layer::create();
    Layer* b = Layer::create();
    a->setName("a");
    b->setName("b");
    LayerMultiplex* pages = LayerMultiplex::create({a, b});
    scene->addChild(pages);
    // Both pages accept and swallow, so a hidden page that was still asked would put its own name
    // in the log instead of the shown one's.
    listenOn(a, true, true);
    listenOn(b, true, true);
    tap();
    pages->switchTo(1);
    tap();
    EXPECT_EQ(log, (Log{"began a", "ended a", "began b", "ended b"}));
}

TEST_F(InputTest, AListenerOnANodeThatIsNotRunningWaitsUntilItRuns) {
    Node* later = Node::create();
    later->setName("later");
    // The node starts without a parent and later leaves the running tree, so the test keeps a
    // reference of its own for the whole sequence.
    later->retain();
    listenOn(later, true, true);
    EXPECT_FALSE(tap());

    Node* holder = Node::create();  // a tree that is not running yet
    // Having a parent is not enough; the listener wakes only when the tree above it is running.
    holder->addChild(later);
    EXPECT_FALSE(tap());

    scene->addChild(holder);
    EXPECT_TRUE(tap());
    EXPECT_EQ(dispatcher().lastAcceptedNode(), later);

    // Leaving the tree without cleanup keeps the registration; it waits again.
    holder->removeFromParent(false);
    EXPECT_FALSE(tap());
    scene->addChild(holder);
    EXPECT_TRUE(tap());
    later->release();
    // Five taps are sent, and two leave a trace: those made while the node was in the running
    // scene.
    EXPECT_EQ(log, (Log{"began later", "ended later", "began later", "ended later"}));
}

TEST_F(InputTest, ASceneNotYetRunningTakesNoTouchesUntilTheNextFrame) {
    Scene* next = Scene::create();
    next->setName("next");
    listenOn(next, true, true);
    listenOn(scene, true, true);
    Stage::instance().replaceScene(next);
    // The replacement takes effect with the next frame, so this tap still goes to the old scene
    // although the new one has been requested.
    tap();
    frames(1);
    tap();
    EXPECT_EQ(log, (Log{"began scene", "ended scene", "began next", "ended next"}));
}

// ------------------------------------------------------------------ accepting

struct SwallowCase {
    const char* what;
    bool topAccepts;
    bool topSwallows;
    bool belowAccepts;
    Log expected;
    const char* firstTaker;  // null: nobody took it
};

// Each row puts two sibling listeners over each other and varies what the upper one does; the one
// below swallows in every row.
class Swallowing : public InputTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(Swallowing, DecidesWhoSeesTheRestOfTheTouch) {
    const SwallowCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Node* below = child(scene, "below");
    Node* top = child(scene, "top");
    listenOn(top, c.topAccepts, c.topSwallows);
    listenOn(below, c.belowAccepts, true);
    // The phases are sent one by one so that a move is included, which tap does not send.
    const bool taken = dispatcher().touchBegan(1, Vec2(5, 5));
    dispatcher().touchMoved(1, Vec2(6, 6));
    dispatcher().touchEnded(1, Vec2(7, 7));
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(taken, c.firstTaker != nullptr);
    // The dispatcher reports the first listener to accept, not the last: when top accepts without
    // swallowing and below accepts too, this is still top.
    Node* last = dispatcher().lastAcceptedNode();
    EXPECT_EQ(last ? last->getName() : std::string("none"), c.firstTaker ? c.firstTaker : "none");
}

// Swallowing counts only together with accepting. In the third row top has the flag set but
// declines, and the touch goes on to below. When both accept, each later phase reaches both, in
// the order they were asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, Swallowing,
    ::testing::Values(
        SwallowCase{
            "a swallowing taker stops the touch", true, true, true, {"began top", "moved top", "ended top"}, "top"},
        SwallowCase{"a non-swallowing taker lets it go on; both follow it",
                    true,
                    false,
                    true,
                    {"began top", "began below", "moved top", "moved below", "ended top", "ended below"},
                    "top"},
        SwallowCase{"a decline falls through to the next",
                    false,
                    true,
                    true,
                    {"began top", "began below", "moved below", "ended below"},
                    "below"},
        SwallowCase{"a non-swallowing taker alone keeps it",
                    true,
                    false,
                    false,
                    {"began top", "began below", "moved top", "ended top"},
                    "top"},
        SwallowCase{"nobody takes it: no more calls", false, false, false, {"began top", "began below"}, nullptr}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

TEST_F(InputTest, TouchPointsAreInDesignPointsAndFollowTheFinger) {
    Node* n = child(scene, "n");
    std::vector<Vec2> seen;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event* e) {
        seen.push_back(t->getLocation());
        EXPECT_EQ(e->getType(), Event::Type::Touch);
        // The target is the node the listener was registered on, which lets a callback reach its
        // node without capturing it.
        EXPECT_EQ(e->getCurrentTarget(), n);
        return true;
    };
    // Three values are logged per move. From (100, 200) to (110, 190) the previous location is the
    // first point and the delta is current minus previous, (10, -10).
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getDelta());
    };
    l->onTouchEnded = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        // The start location stays at the first point through the moves, so the last logged entry
        // is (100, 200) again.
        seen.push_back(t->getStartLocation());
    };
    dispatcher().addWithSceneGraphPriority(l, n);
    dispatcher().touchBegan(4, Vec2(100, 200));
    dispatcher().touchMoved(4, Vec2(110, 190));
    dispatcher().touchEnded(4, Vec2(120, 180));
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 200}, {110, 190}, {100, 200}, {10, -10}, {120, 180}, {100, 200}}));
}

TEST_F(InputTest, TwoFingersAreFollowedApart) {
    Node* left = child(scene, "left", 1);
    TouchListener* l = listenOn(left, true, true);
    // Replaces only the began callback; the other callbacks made by recorder stay in place and
    // still log "left".
    l->onTouchBegan = [this](Touch* t, Event*) {
        // Splits the fingers by position: x = 10 is taken by left, while x = 100 is declined and
        // falls through to "any". Each listener then sees only its own finger's phases.
        if (t->getLocation().x >= 50) return false;
        log.push_back("began left");
        return true;
    };
    listenOn(child(scene, "any"), true, true);
    dispatcher().touchBegan(1, Vec2(10, 0));
    dispatcher().touchBegan(2, Vec2(100, 0));
    dispatcher().touchMoved(2, Vec2(110, 0));
    dispatcher().touchEnded(1, Vec2(10, 0));
    dispatcher().touchMoved(1, Vec2(10, 0));  // already up
    dispatcher().touchEnded(2, Vec2(110, 0));
    EXPECT_EQ(log, (Log{"began left", "began any", "moved any", "ended left", "ended any"}));
}

TEST_F(InputTest, ANewBeganWithAnIdStillDownCancelsTheOldTouch) {
    listenOn(child(scene, "n"), true, true);
    dispatcher().touchBegan(1, Vec2(1, 1));
    // The id is still down, as if its end had been lost. The old touch is cancelled before the new
    // one is offered, so a taker does not see two beginnings in a row.
    dispatcher().touchBegan(1, Vec2(2, 2));
    dispatcher().touchEnded(1, Vec2(2, 2));
    EXPECT_EQ(log, (Log{"began n", "cancelled n", "began n", "ended n"}));
}

TEST_F(InputTest, PhasesForUnknownTouchesAreIgnored) {
    listenOn(child(scene, "n"), false, true);
    // Id 9 has no beginning, so there is no taker to look up and the three phases do nothing.
    dispatcher().touchMoved(9, Vec2());
    dispatcher().touchEnded(9, Vec2());
    dispatcher().touchCancelled(9, Vec2());
    tap();  // declined: its end goes nowhere
    EXPECT_EQ(log, (Log{"began n"}));
}

TEST_F(InputTest, CancellingAllTouchesTellsEveryTaker) {
    listenOn(child(scene, "a"), true, false);
    listenOn(child(scene, "b"), true, false);
    dispatcher().touchBegan(1, Vec2());
    dispatcher().touchBegan(2, Vec2());
    // Drops the four beginnings so that the expectation shows only what the cancellation causes.
    log.clear();
    dispatcher().cancelAllTouches();
    // The touch was forgotten when it was cancelled, so a late end is ignored.
    dispatcher().touchEnded(1, Vec2());
    // Neither listener swallows, so each of the two touches has two takers, giving four
    // cancellations. Within a touch they come in the order asked, with the later sibling b first.
    EXPECT_EQ(log, (Log{"cancelled b", "cancelled a", "cancelled b", "cancelled a"}));
}

TEST_F(InputTest, DisabledListenersAreSkippedInEveryPhase) {
    TouchListener* top = listenOn(child(scene, "top"), true, false);
    listenOn(child(scene, "below", -1), true, true);
    top->setEnabled(false);
    dispatcher().touchBegan(1, Vec2());
    // Enabling the listener halfway does not bring it into a touch whose beginning it did not see.
    top->setEnabled(true);
    dispatcher().touchEnded(1, Vec2());
    EXPECT_EQ(log, (Log{"began below", "ended below"}));

    log.clear();
    dispatcher().touchBegan(1, Vec2());
    // The reverse case: top accepted and is then disabled, so it gets neither the end nor a
    // cancellation.
    top->setEnabled(false);
    dispatcher().touchEnded(1, Vec2());
    EXPECT_EQ(log, (Log{"began top", "began below", "ended below"}));
}

TEST_F(InputTest, RegistrationRefusesNullsAndDoubles) {
    // The refusals below are reported as misuse, so the expected kind is announced first. The
    // records are counted further down.
    testing_support::expectMisuse(MisuseKind::BadListener);
    Node* n = child(scene, "n");
    TouchListener* l = TouchListener::create();
    EXPECT_FALSE(dispatcher().addWithSceneGraphPriority(nullptr, n));
    EXPECT_FALSE(dispatcher().addWithSceneGraphPriority(l, nullptr));
    EXPECT_FALSE(dispatcher().addWithFixedPriority(nullptr, -1));
    EXPECT_TRUE(dispatcher().addWithSceneGraphPriority(l, n));
    // A registered listener is refused for another node as well, and its first registration stays
    // intact, as getNode() shows.
    EXPECT_FALSE(dispatcher().addWithSceneGraphPriority(l, scene));
    EXPECT_FALSE(dispatcher().addWithFixedPriority(l, -1));
    EXPECT_EQ(l->getNode(), n);
    // Five refusals: two nulls and one double for the scene graph, and one of each for a fixed
    // priority.
    EXPECT_EQ(testing_support::misuseSoFar().size(), 5u);  // one record per refusal
    dispatcher().removeListener(l);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->getNode(), nullptr);
    // Removed, it may be registered again, now fixed.
    EXPECT_TRUE(dispatcher().addWithFixedPriority(l, -1));
    EXPECT_TRUE(l->hasFixedPriority());
    EXPECT_EQ(l->getFixedPriority(), -1);
}

// ------------------------------------------------------------------ node lifetime

TEST_F(InputTest, CleanupRemovesTheListenersOfTheWholeSubtree) {
    Node* parent = child(scene, "parent");
    Node* kid = child(parent, "kid");
    TouchListener* lp = listenOn(parent, true, true);
    TouchListener* lk = listenOn(kid, true, true);
    // The listeners are inspected after the dispatcher has let go of them, so the test holds its
    // own references.
    lp->retain();
    lk->retain();
    // With no argument the removal includes cleanup, which unregisters the listeners of the node
    // and of its descendants.
    parent->removeFromParent();
    EXPECT_FALSE(lp->isRegistered());
    EXPECT_FALSE(lk->isRegistered());
    scene->addChild(parent);  // adopted again: the listeners stay gone
    EXPECT_FALSE(tap());
    lp->release();
    lk->release();
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, ADestroyedNodeTakesItsListenersWithIt) {
    bool destroyed = false;
    Watched* orphan = Watched::make("orphan", &destroyed);  // never added anywhere
    TouchListener* l = listenOn(orphan, true, true);
    // Keeps the listener readable after the node has gone, to check that it is no longer
    // registered.
    l->retain();
    listenOn(scene, true, true);
    // The orphan has no parent to hold it, so draining the pool gives up its last reference and
    // runs the destructor.
    ReleasePool::instance().drain();
    ASSERT_TRUE(destroyed);
    EXPECT_FALSE(l->isRegistered());
    l->release();
    EXPECT_TRUE(tap());
    EXPECT_EQ(log, (Log{"began scene", "ended scene"}));
}

TEST_F(InputTest, ANodeRemovingItselfInBeganStaysAliveAndTheTouchGoesOn) {
    bool destroyed = false;
    Watched* self = Watched::make("self", &destroyed);
    scene->addChild(self);
    Node* below = child(scene, "below", -1);
    Node* inner = child(self, "inner");
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event* e) {
        // The cleanup removes this listener and the one on inner in the middle of the dispatch.
        // The node must stay usable until the callback is done, and the touch must still reach
        // below.
        e->getCurrentTarget()->removeFromParent();
        log.push_back("removed " + self->getName());  // still alive here
        return false;
    };
    dispatcher().addWithSceneGraphPriority(l, self);
    listenOn(below, true, true);
    listenOn(inner, false, false);
    EXPECT_TRUE(tap());
    // Removal only detaches the node; destruction comes with the next frame.
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (Log{"began inner", "removed self", "began below", "ended below"}));
}

TEST_F(InputTest, ANodeRemovedAfterTakingATouchGetsNoMoreOfIt) {
    bool destroyed = false;
    Watched* self = Watched::make("self", &destroyed);
    scene->addChild(self);
    TouchListener* l = listenOn(self, true, true);
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("began self");
        self->removeFromParent();
        // It accepts after having removed itself. Its listener is already unregistered, so the
        // later phases find no taker and must not reach the destroyed node.
        return true;
    };
    dispatcher().touchBegan(1, Vec2());
    dispatcher().touchMoved(1, Vec2());
    frames(1);
    EXPECT_TRUE(destroyed);
    dispatcher().touchEnded(1, Vec2());
    EXPECT_EQ(log, (Log{"began self"}));
    // Null instead of a pointer to the destroyed node: the record of the last taker is cleared as
    // well.
    EXPECT_EQ(dispatcher().lastAcceptedNode(), nullptr);
}

TEST_F(InputTest, ANodeRemovingItselfInEndedIsSafe) {
    bool destroyed = false;
    Watched* popup = Watched::make("popup", &destroyed);
    scene->addChild(popup);
    Node* other = child(popup, "other", -1);  // its listener would come after the popup's
    // Both listeners accept without swallowing, so both are takers and both would normally get the
    // end.
    TouchListener* second = recorder("second", true, false);
    dispatcher().addWithSceneGraphPriority(second, other);
    TouchListener* l = recorder("popup", true, false);
    l->onTouchEnded = [&](Touch*, Event* e) {
        // The target's name is read after the removal, which works because the node is kept at
        // least until the next frame.
        e->getCurrentTarget()->removeFromParent();
        log.push_back("ended " + e->getCurrentTarget()->getName());
    };
    dispatcher().addWithSceneGraphPriority(l, popup);
    EXPECT_TRUE(tap());
    // Reading popup is still valid here because no frame has run since it was removed.
    EXPECT_EQ(popup->getParent(), nullptr);
    frames(1);
    EXPECT_TRUE(destroyed);
    // The child's listener went with the popup's cleanup before its turn came.
    EXPECT_EQ(log, (Log{"began popup", "began second", "ended popup"}));
}

TEST_F(InputTest, AListenerRemovedDuringADispatchIsNotCalledAgain) {
    Node* top = child(scene, "top");
    Node* victim = child(scene, "victim", -1);
    TouchListener* lv = listenOn(victim, true, true);
    TouchListener* lt = listenOn(top, false, false);
    lt->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("began top");
        // The victim's listener is next in line in the dispatch already under way, so the
        // dispatcher has to notice the removal before calling it. Otherwise the log would also
        // hold "began victim".
        dispatcher().removeListener(lv);
        return false;
    };
    EXPECT_FALSE(tap());
    EXPECT_EQ(log, (Log{"began top"}));
}

TEST_F(InputTest, ReplacingTheSceneInACallbackIsSafe) {
    bool oldGone = false;
    Watched* layer = Watched::make("layer", &oldGone);
    scene->addChild(layer);
    Scene* next = Scene::create();
    next->setName("next");
    listenOn(next, true, true);
    // Accepts without swallowing, so the touch goes on through the old scene after the replacement
    // has been requested.
    TouchListener* l = listenOn(layer, true, false);
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("began layer");
        Stage::instance().replaceScene(next);
        return true;
    };
    listenOn(scene, true, true);
    dispatcher().touchBegan(1, Vec2());
    // The frame makes the switch and destroys the old layer while finger 1 is still down.
    frames(1);
    EXPECT_EQ(Stage::instance().getRunningScene(), next);
    EXPECT_TRUE(oldGone);
    dispatcher().touchEnded(1, Vec2());  // its takers are gone with the old scene
    // Uses a fresh id to show that the new scene takes touches although the old one was cut short.
    tap(Vec2(), 2);
    EXPECT_EQ(log, (Log{"began layer", "began scene", "began next", "ended next"}));
}

TEST_F(InputTest, ADispatchInsideACallbackLeavesTheOuterOneIntact) {
    Node* top = child(scene, "top", 1);
    listenOn(child(scene, "below"), true, true);
    KeyboardListener* keys = KeyboardListener::create();
    keys->onKeyReleased = [this](int code, Event*) { log.push_back("key " + std::to_string(code)); };
    dispatcher().addWithSceneGraphPriority(keys, top);
    TouchListener* l = listenOn(top, false, false);
    bool nested = false;
    l->onTouchBegan = [this, &nested](Touch* t, Event*) {
        log.push_back("began top " + std::to_string(t->getId()));
        // Stops the recursion: the nested touch comes back to this same callback, which then
        // declines so that the finger falls through to below.
        if (nested) return false;
        nested = true;
        dispatcher().keyReleased(keycode::kBack);
        // Runs a full dispatch while the outer one is waiting in this callback. The outer loop
        // must find its own position and touch unchanged afterwards.
        dispatcher().touchBegan(2, Vec2(1, 1));  // a second finger, taken below
        return false;
    };
    // True because below accepts finger 1 after the nested work. That is the second "began below"
    // in the log; the first belongs to finger 2.
    EXPECT_TRUE(dispatcher().touchBegan(1, Vec2()));
    dispatcher().touchEnded(2, Vec2(1, 1));
    dispatcher().touchEnded(1, Vec2());
    // The outer dispatch goes on to "below" after the nested ones are done.
    EXPECT_EQ(log,
              (Log{"began top 1", "key 6", "began top 2", "began below", "began below", "ended below", "ended below"}));
}

// ------------------------------------------------------------------ fixed listeners

TEST_F(InputTest, AFixedListenerMayRemoveItselfInItsOwnCallbacks) {
    for (const char* phase : {"began", "ended"}) {
        SCOPED_TRACE(phase);
        log.clear();
        const bool inBegan = std::string(phase) == "began";
        TouchListener* l = TouchListener::create();
        // The callback reads its own captures after the removal.
        const std::string name = std::string("fixed in ") + phase;
        l->onTouchBegan = [this, l, name, inBegan](Touch*, Event*) {
            // Removing the listener gives up the dispatcher's reference, the last one after the
            // drain below. The log line that follows reads the captured name, so the closure has
            // to survive until the callback returns.
            if (inBegan) dispatcher().removeListener(l);
            log.push_back("began " + name);
            return true;
        };
        l->onTouchEnded = [this, l, name](Touch*, Event*) {
            dispatcher().removeListener(l);
            log.push_back("ended " + name);
        };
        dispatcher().addWithFixedPriority(l, -1);
        ReleasePool::instance().drain();  // the dispatcher holds the only reference now
        tap();
        // A second tap adds nothing in either variant, since the listener was removed during the
        // first.
        tap();
        // When removed in began, the listener gets no end although it returned true; when removed
        // in ended, it has seen both phases.
        if (inBegan)
            EXPECT_EQ(log, (Log{"began " + name}));
        else
            EXPECT_EQ(log, (Log{"began " + name, "ended " + name}));
    }
}

TEST_F(InputTest, FixedListenersStayUntilRemoved) {
    TouchListener* l = listenFixed(-2, true, true);
    // The listener has no owner and no node, so neither the frames nor the change of scene that
    // follows takes it away; an explicit removal does.
    frames(3);
    Stage::instance().replaceScene(Scene::create());
    frames(1);
    tap();
    dispatcher().removeListener(l);
    tap();
    EXPECT_EQ(log, (Log{"began fixed-2", "ended fixed-2"}));
}

TEST_F(InputTest, AFixedListenerAheadSwallowsBeforeTheSceneGraph) {
    listenOn(child(scene, "n"), true, true);
    TouchListener* modal = listenFixed(-2, true, true);
    tap();
    EXPECT_EQ(dispatcher().lastAcceptedListener(), modal);
    // A fixed listener is not attached to a node, so a caller who needs to know what took the
    // touch has to ask for the listener.
    EXPECT_EQ(dispatcher().lastAcceptedNode(), nullptr);
    dispatcher().removeListener(modal);
    // Removing the listener also clears the record, so no pointer to it is left behind.
    EXPECT_EQ(dispatcher().lastAcceptedListener(), nullptr);
    tap();
    EXPECT_EQ(log, (Log{"began fixed-2", "ended fixed-2", "began n", "ended n"}));
}

TEST_F(InputTest, AnOwnedFixedListenerGoesWithItsOwnerAndItsScene) {
    bool destroyed = false;
    ModalPopup* popup = ModalPopup::make(&log, &destroyed);
    scene->addChild(popup);
    TouchListener* l = popup->listener;
    // The popup is about to be destroyed with the old scene, and the listener is read after that.
    l->retain();
    EXPECT_TRUE(tap());
    // The level is replaced by its results: the popup goes with the old scene.
    Stage::instance().replaceScene(Scene::create());
    frames(1);
    ASSERT_TRUE(destroyed);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_FALSE(tap());
    l->release();
    EXPECT_EQ(log, (Log{"began popup 1"}));
}

TEST_F(InputTest, AnOwnedFixedListenerGoesWithItsOwnersCleanupNotWithAMereMove) {
    bool destroyed = false;
    ModalPopup* popup = ModalPopup::make(&log, &destroyed);
    TouchListener* l = popup->listener;
    EXPECT_EQ(l->getOwner(), popup);
    // An owner is not a target: it controls how long the registration lasts but gives the listener
    // no place in the scene graph.
    EXPECT_EQ(l->getNode(), nullptr);
    scene->addChild(popup);
    popup->removeFromParent(false);  // taken out to be shown again: keeps its listener
    // Still taken while the popup is outside the tree. This differs from a scene-graph listener,
    // which waits until its node is running again.
    EXPECT_TRUE(tap());
    scene->addChild(popup);
    popup->removeFromParent();  // closed: the cleanup takes the listener
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->getOwner(), nullptr);
    EXPECT_FALSE(tap());
    frames(1);
    EXPECT_TRUE(destroyed);

    // An owner that never joined a tree still takes its listener when destroyed.
    bool orphanGone = false;
    ModalPopup* orphan = ModalPopup::make(&log, &orphanGone);
    TouchListener* kept = orphan->listener;
    kept->retain();
    EXPECT_TRUE(tap());
    // Here there is no cleanup through a parent; the destructor is what ends the registration.
    ReleasePool::instance().drain();
    ASSERT_TRUE(orphanGone);
    EXPECT_FALSE(kept->isRegistered());
    EXPECT_FALSE(tap());
    kept->release();
    // Both lines say 1 because each popup counts its own touches, and each popup received one tap.
    EXPECT_EQ(log, (Log{"began popup 1", "began popup 1"}));
}

TEST_F(InputTest, AFixedListenerMayRemoveItsOwnerInItsCallback) {
    bool destroyed = false;
    ModalPopup* popup = ModalPopup::make(&log, &destroyed);
    scene->addChild(popup);
    listenOn(scene, true, true);
    popup->listener->onTouchEnded = [this, popup](Touch*, Event*) {
        // The callback destroys its own registration by cleaning up the owner. The line after it
        // uses the fixture's log and not the popup.
        popup->removeFromParent();
        log.push_back("ended popup");
    };
    tap();
    frames(1);
    EXPECT_TRUE(destroyed);
    // The popup swallowed the first tap, so the scene sees its first touch here, once the modal
    // listener has gone.
    tap();
    EXPECT_EQ(log, (Log{"began popup 1", "ended popup", "began scene", "ended scene"}));
}

// ------------------------------------------------------------------ cut off by blocking

// Two switcher pages over each other; a finger goes down on the first, the second is
// shown before it comes up.
class CutOff : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        pageA = Layer::create();
        pageB = Layer::create();
        pageA->setName("a");
        pageB->setName("b");
        // Page a is at index 0 and shown first; switching to 1 hides it and shows b.
        pages = LayerMultiplex::create({pageA, pageB});
        scene->addChild(pages);
    }
    // A 100 x 100 button centred at p; a press logs "pressed <name>".
    void buttonAt(Node* parent, Vec2 p, const std::string& name) {
        MenuItem* item = MenuItem::create([this, name](Ref*) { log.push_back("pressed " + name); });
        // A size is set explicitly so that the taps have an area to hit; the menu's position then
        // becomes the centre of the button.
        item->setContentSize(Size(100, 100));
        Menu* menu = Menu::create({item});
        menu->setPosition(p);
        parent->addChild(menu);
    }
    // No move is sent after the switch, so the release is the first phase in which the dispatcher
    // can find the taker's page blocked.
    void pressSwitchRelease(Vec2 p) {
        dispatcher().touchBegan(1, p);
        pages->switchTo(1);
        dispatcher().touchEnded(1, p);
    }
    Layer* pageA = nullptr;
    Layer* pageB = nullptr;
    LayerMultiplex* pages = nullptr;
};

TEST_F(CutOff, AListenerWhoseNodeBecomesBlockedIsCancelledAtTheNextPhase) {
    listenOn(pageA, true, true);
    listenOn(pageB, true, true);
    dispatcher().touchBegan(1, Vec2());
    pages->switchTo(1);
    // The first phase after the switch becomes a cancellation for a. The second move and the end
    // then find no taker, and b gets nothing because the touch began before it was shown.
    dispatcher().touchMoved(1, Vec2(1, 1));
    dispatcher().touchMoved(1, Vec2(2, 2));
    dispatcher().touchEnded(1, Vec2(2, 2));
    pages->switchTo(0);  // shown again: that touch is over for it
    tap();
    EXPECT_EQ(log, (Log{"began a", "cancelled a", "began a", "ended a"}));
}

TEST_F(CutOff, AListenerWhoseNodeLeftTheTreeIsCancelledOnRelease) {
    Node* n = child(scene, "n");
    // Held by the test because the node has no parent between its removal and its return.
    n->retain();
    listenOn(n, true, true);
    dispatcher().touchBegan(1, Vec2());
    n->removeFromParent(false);  // keeps its listener, which waits for it to run again
    // The node is not running, so its listener gets a cancellation in place of the end. The
    // listener stays registered and takes the next tap once the node is back.
    dispatcher().touchEnded(1, Vec2());
    scene->addChild(n);
    tap();
    n->release();
    EXPECT_EQ(log, (Log{"began n", "cancelled n", "began n", "ended n"}));
}

TEST_F(CutOff, AMenuOnAPageHiddenUnderTheFingerTakesTapsAgain) {
    buttonAt(pageA, Vec2(200, 300), "a");
    buttonAt(pageB, Vec2(200, 300), "b");
    // The menu on page a must drop the press it was following when it is cut off. If it kept
    // waiting for that finger, the later tap on page a would not fire.
    pressSwitchRelease(Vec2(200, 300));
    EXPECT_TRUE(log.empty());  // a press fires on release, and this one was cut off
    tap(Vec2(200, 300));
    pages->switchTo(0);
    tap(Vec2(200, 300));
    EXPECT_EQ(log, (Log{"pressed b", "pressed a"}));
}

TEST_F(CutOff, AScrollViewOnAPageHiddenUnderTheFingerScrollsAgain) {
    ScrollView* view = ScrollView::create(Size(200, 300));
    view->setPosition(100, 100);
    view->setDirection(ScrollView::Direction::Vertical);
    // The content is 1000 high in a view of 300, which leaves 700 to scroll, so the 50-point drag
    // at the end is not limited.
    view->setContentSize(Size(200, 1000));
    pageA->addChild(view);
    buttonAt(view, Vec2(100, 150), "in view");  // at (200, 250) on the screen
    buttonAt(pageB, Vec2(200, 250), "b");
    pressSwitchRelease(Vec2(200, 250));
    tap(Vec2(200, 250));
    pages->switchTo(0);
    tap(Vec2(200, 250));
    EXPECT_EQ(log, (Log{"pressed b", "pressed in view"}));
    // And a drag moves the content again.
    dispatcher().touchBegan(1, Vec2(200, 250));
    // The finger goes from y 250 to y 200, and the content follows it by the same amount, hence an
    // offset of (0, -50).
    dispatcher().touchMoved(1, Vec2(200, 200));
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -50));
    // Lifts the finger so that the view is not left in the middle of a drag.
    dispatcher().touchEnded(1, Vec2(200, 200));
}

// ------------------------------------------------------------------ keys

class Keys : public InputTest {
protected:
    KeyboardListener* keysOn(Node* node) {
        KeyboardListener* k = KeyboardListener::create();
        // Copied into both callbacks, so the log shows the name the node had when it was
        // registered.
        const std::string name = node->getName();
        k->onKeyReleased = [this, name](int code, Event* e) {
            EXPECT_EQ(e->getType(), Event::Type::Keyboard);
            log.push_back("released " + std::to_string(code) + " " + name);
        };
        k->onKeyPressed = [this, name](int code, Event*) {
            log.push_back("pressed " + std::to_string(code) + " " + name);
        };
        EXPECT_TRUE(dispatcher().addWithSceneGraphPriority(k, node));
        return k;
    }
    Layer* layer(const std::string& name, int z = 0) {
        Layer* l = Layer::create();
        l->setName(name);
        scene->addChild(l, z);
        return l;
    }
};

TEST_F(Keys, HostKeysMapToTheEngineCodes) {
    // Back and Escape give the same engine code, so one handler serves both keys, while Backspace
    // stays separate.
    const struct {
        HostKey key;
        int code;
    } cases[] = {{HostKey::Back, 6}, {HostKey::Escape, 6}, {HostKey::Backspace, 7}};
    for (const auto& c : cases) EXPECT_EQ(keyCodeOf(c.key), c.code);
    EXPECT_EQ(keycode::kBack, 6);
    EXPECT_EQ(keycode::kBackspace, 7);
}

TEST_F(Keys, AReleaseReachesEveryRunningLayerTopFirst) {
    Layer* map = layer("map");
    Layer* popup = layer("popup", 5);
    keysOn(map);
    keysOn(popup);
    Node* waiting = Node::create();
    waiting->setName("waiting");
    keysOn(waiting);  // not running: gets nothing
    dispatcher().keyReleased(keyCodeOf(HostKey::Escape));
    // A press is independent of the release before it: the dispatcher does not require the two to
    // come as a pair.
    dispatcher().keyPressed(keycode::kBackspace);
    // The popup's z of 5 puts it first, as with touches, but the key goes on to map as well: there
    // is no accepting or swallowing here.
    EXPECT_EQ(log, (Log{"released 6 popup", "released 6 map", "pressed 7 popup", "pressed 7 map"}));
}

TEST_F(Keys, SwallowedTouchesDoNotStopKeys) {
    Layer* map = layer("map");
    Layer* popup = layer("popup", 5);
    keysOn(map);
    listenOn(popup, true, true);
    // This listener swallows the touch ahead of the popup, so "began popup" is absent from the
    // log, while the key released in the middle of the touch still reaches map.
    listenFixed(-5, true, true);
    dispatcher().touchBegan(1, Vec2());
    dispatcher().keyReleased(keycode::kBack);
    dispatcher().touchEnded(1, Vec2());
    EXPECT_EQ(log, (Log{"began fixed-5", "released 6 map", "ended fixed-5"}));
}

TEST_F(Keys, KeysIgnoreTouchBlockingButNotCleanup) {
    Layer* page = layer("page");
    Layer* gone = layer("gone");
    keysOn(page);
    KeyboardListener* k = keysOn(gone);
    // Blocking concerns touches alone, so the page still hears the key. Removal with cleanup takes
    // the keyboard listener away just as it does a touch listener.
    page->setBlocksTouches(true);
    gone->removeFromParent();
    EXPECT_FALSE(k->isRegistered());
    dispatcher().keyReleased(keycode::kBack);
    EXPECT_EQ(log, (Log{"released 6 page"}));
}

TEST_F(Keys, AKeyCallbackMayReplaceTheSceneAndRemoveItsLayer) {
    Layer* map = layer("map");
    Layer* bar = layer("bar", 1);
    keysOn(map);
    KeyboardListener* k = keysOn(bar);
    k->onKeyReleased = [&](int, Event* e) {
        log.push_back("bar");
        e->getCurrentTarget()->removeFromParent();
        // The scene is replaced at the next frame, so map is still running and gets this same key
        // after bar has removed itself.
        Stage::instance().replaceScene(Scene::create());
    };
    dispatcher().keyReleased(keycode::kBack);
    frames(1);
    // By now the old scene has been replaced and the new one has no listeners, so this key adds
    // nothing to the log.
    dispatcher().keyReleased(keycode::kBack);
    EXPECT_EQ(log, (Log{"bar", "released 6 map"}));
}

}  // namespace
