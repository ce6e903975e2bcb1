/*
 * Checks the node tree: child order, lifetime of reference-counted nodes, and the order in which
 * enter, settled and exit calls pass through a subtree. Probe nodes append their calls to a log
 * owned by the fixture, and a test compares that log with the exact sequence it expects. The
 * harder cases hang a function on a probe's hook that adds or removes nodes while the tree is
 * still walking its children. They run as single tests or as rows of a table, where a row builds a
 * tree and a shared body adds its root to the running scene or removes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "support/CaseNames.h"
#include "support/EngineReset.h"
#include "support/MisuseCheck.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Records its lifecycle calls into a shared log.
class Probe : public Node {
public:
    static Probe* make(std::vector<std::string>* log, std::string name) {
        Probe* p = makeNode<Probe>();
        p->log_ = log;
        p->setName(std::move(name));
        return p;
    }
    ~Probe() override {
        // log_ is set after construction, so a probe not built by make() may still be null here.
        // The enter, settled and exit hooks don't check, so such a probe must not enter a running
        // tree.
        if (log_) log_->push_back("~" + getName());
    }
    // Each hook's extra work runs before the base call, the way screens often do it.
    void onEnter() override {
        log_->push_back("enter " + getName());
        if (atEnter) atEnter(this);
        Node::onEnter();
    }
    void onEnterSettled() override {
        log_->push_back("settled " + getName());
        if (atSettled) atSettled(this);
        Node::onEnterSettled();
    }
    // Logs after the base call, unlike onEnter. The base call takes the children out, so their
    // lines come before the parent's: "exit c", then "exit p".
    void onExit() override {
        if (atExit) atExit(this);
        Node::onExit();
        log_->push_back("exit " + getName());
    }
    // Writes no log line, so the expected logs say nothing about cleanup.
    void cleanup() override {
        if (atCleanup) atCleanup(this);
        Node::cleanup();
    }
    std::vector<std::string>* log_ = nullptr;
    std::function<void(Probe*)> atEnter, atSettled, atExit, atCleanup;
};

// Runs fn the first time only: a hook called twice must not act twice.
std::function<void(Probe*)> once(std::function<void(Probe*)> fn) {
    // std::function copies what it holds, so the flag is shared: a call through one copy also
    // counts for the others.
    auto done = std::make_shared<bool>(false);
    return [fn, done](Probe* p) {
        // The flag is set before fn runs. If fn makes the same hook fire again, for example by
        // removing its own node, the inner call returns here instead of recursing.
        if (*done) return;
        *done = true;
        fn(p);
    };
}

std::vector<int> tagsOf(const Node* n) {
    std::vector<int> out;
    for (const Node* c : n->getChildren()) out.push_back(c->getTag());
    return out;
}

class NodeTree : public EngineTest {
protected:
    // Outlives the nodes, which TearDown destroys.
    std::vector<std::string> log;
};

// Children sort by z, and equal z keeps the order of adding: tags 2 and 5 at z -1, 1 and 4 at z 0,
// 3 at z 5. Setting tag 1 to the z it already has still moves it behind tag 4.
TEST_F(NodeTree, ChildrenKeepZThenArrivalOrder) {
    Node* root = Node::create();
    root->addChild(Node::create(), 0, 1);
    root->addChild(Node::create(), -1, 2);
    root->addChild(Node::create(), 5, 3);
    root->addChild(Node::create(), 0, 4);
    root->addChild(Node::create(), -1, 5);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{2, 5, 1, 4, 3}));
    // Reordering counts as a new arrival among its z.
    root->getChildByTag(1)->setLocalZOrder(0);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{2, 5, 4, 1, 3}));
}

// Both children carry tag 7, and z decides which is found: early (z 1) stands before late (z 3)
// although it was added second. Removing by tag takes out that first match and leaves the other.
TEST_F(NodeTree, GetChildByTagFindsFirstInChildOrder) {
    Node* root = Node::create();
    Node* late = Node::create();
    Node* early = Node::create();
    root->addChild(late, 3, 7);
    root->addChild(early, 1, 7);
    EXPECT_EQ(root->getChildByTag(7), early);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), late);
}

// The pool holds a new node's first reference. After drain() the unnamed node is gone, while kept
// survives on its own retain() until the matching release().
TEST_F(NodeTree, FactoryNodeIsReleasedAtFrameEndUnlessAdopted) {
    const auto before = Ref::liveCount();
    Node* kept = Node::create();
    kept->retain();
    Node::create();
    EXPECT_EQ(Ref::liveCount(), before + 2);
    ReleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTree, RemovedNodeLivesUntilTheSafePointAndTakesItsSubtree) {
    Scene* scene = Scene::create();
    Stage::instance().runWithScene(scene);
    frames(1);
    Probe* parent = Probe::make(&log, "p");
    parent->addChild(Probe::make(&log, "c"));
    scene->addChild(parent);
    // Drops the pool's references now, so from here on the tree alone keeps the two probes alive.
    // Otherwise the pool could be what keeps them alive after the removal below.
    ReleasePool::instance().drain();
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit c", "exit p"}));
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);  // still alive, still whole
    frames(1);
    // "~p" comes first because a derived destructor body runs before the base class lets go of the
    // children.
    EXPECT_EQ(log, (std::vector<std::string>{"exit c", "exit p", "~p", "~c"}));
}

// The subtree is walked twice: first everything enters, then everything settles. A settled hook
// can therefore count on the whole added subtree having entered.
TEST_F(NodeTree, AddingUnderRunningParentEntersAtOnceParentsFirst) {
    Scene* scene = Scene::create();
    Stage::instance().runWithScene(scene);
    frames(1);
    Probe* p = Probe::make(&log, "p");
    p->addChild(Probe::make(&log, "c"));
    EXPECT_TRUE(log.empty());  // not running yet
    scene->addChild(p);
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "settled p", "settled c"}));
    EXPECT_TRUE(p->isRunning());
    EXPECT_TRUE(p->getChildren()[0]->isRunning());
}

// ------------------------------------------------------------------ hooks that change the tree

using Log = std::vector<std::string>;

class NodeHooks : public testing_support::SceneTest {
public:
    // The builders in hookCases() are plain lambdas that hold a NodeHooks reference, so they reach
    // the running scene through this.
    Scene* running() const { return scene; }
    // Under a running parent the new probe enters before this returns, too early for the caller to
    // set atEnter or atSettled. Cases that test those hooks build the root without a parent and
    // add it to the scene later.
    Probe* probe(const std::string& name, Node* parent = nullptr) {
        Probe* p = Probe::make(&log, name);
        if (parent) parent->addChild(p);
        return p;
    }
    static std::vector<std::string> namesOf(const Node* n) {
        std::vector<std::string> out;
        for (const Node* c : n->getChildren()) out.push_back(c->getName());
        return out;
    }
    // Every node of the subtree agrees with its root on whether it runs.
    static void expectRunningAs(const Node* n, bool running) {
        // Traces stack up through the recursion, so a failure prints the names from the root down
        // to the offending node.
        SCOPED_TRACE(n->getName());
        EXPECT_EQ(n->isRunning(), running);
        for (const Node* c : n->getChildren()) expectRunningAs(c, running);
    }
    Log log;  // outlives the nodes, which TearDown destroys
};

TEST_F(NodeHooks, AnExitHookThatAddsSiblingsDoesNotUpsetTheRemoval) {
    Probe* parent = probe("p", scene);
    Probe* leaving = probe("leaving", parent);
    probe("stays", parent);
    // Enough additions to move the parent's child list in memory.
    leaving->atExit = once([parent](Probe*) {
        // A removal that kept an iterator or reference into the child list across this hook would
        // be left with a dangling one. The final count is 64 newcomers plus "stays".
        for (int i = 0; i < 64; ++i) parent->addChild(Node::create());
    });
    leaving->removeFromParent();
    EXPECT_EQ(leaving->getParent(), nullptr);
    ASSERT_EQ(parent->getChildrenCount(), 65u);
    EXPECT_EQ(parent->getChildren()[0]->getName(), "stays");
    frames(2);  // released, then a frame draws the parent's children
    EXPECT_EQ(std::count(log.begin(), log.end(), "~leaving"), 1);
}

// The list starts as first, leaving, last, with leaving at index 1. Once the hook has removed
// first, index 1 is last, so a position found before the hook would erase the wrong child.
TEST_F(NodeHooks, ACleanupHookThatRemovesAnEarlierSiblingRemovesTheRightChild) {
    Probe* parent = probe("p", scene);
    Probe* first = probe("first", parent);
    Probe* leaving = probe("leaving", parent);
    probe("last", parent);
    leaving->atCleanup = once([first](Probe*) { first->removeFromParent(); });
    leaving->removeFromParent();
    EXPECT_EQ(namesOf(parent), (Log{"last"}));
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    frames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~leaving"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~first"), 1);
}

// The hook fires inside leaving's exit, before its base call and log line. The nested removal of
// the parent logs "exit stays" and "exit p" and must pass over leaving, whose own exit is still
// under way and logs last.
TEST_F(NodeHooks, AnExitHookThatRemovesTheParentLeavesBothDetachedAndExitedOnce) {
    Probe* parent = probe("p", scene);
    Probe* leaving = probe("leaving", parent);
    probe("stays", parent);
    leaving->atExit = once([parent](Probe*) { parent->removeFromParent(); });
    log.clear();
    leaving->removeFromParent();
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(namesOf(parent), (Log{"stays"}));
    EXPECT_TRUE(scene->getChildren().empty());
    // The leaving node's own exit finishes after its hook took the parent away.
    EXPECT_EQ(log, (Log{"exit stays", "exit p", "exit leaving"}));
    expectRunningAs(parent, false);
    frames(2);
    for (const char* gone : {"~p", "~leaving", "~stays"})
        EXPECT_EQ(std::count(log.begin(), log.end(), gone), 1) << gone;
}

struct HookCase {
    const char* what;
    // Builds the tree and returns its root; the root is in the scene when `leaves`.
    std::function<Probe*(NodeHooks&)> build;
    bool leaves;  // the step removes the root from the scene, else it adds it
    // Holds just what the step itself logs; entries made while building the tree are cleared
    // first.
    Log expected;
};

// The parameter is an index into hookCases(), which builds the table anew on each call.
// WithParamInterface is used because NodeHooks already brings the gtest fixture base.
class HooksOncePerEntry : public NodeHooks, public ::testing::WithParamInterface<int> {};

std::vector<HookCase> hookCases() {
    return {
        {"a child's settled hook adds a sibling: it enters and settles at once, and only then",
         [](NodeHooks& t) {
             Probe* p = t.probe("p");
             Probe* a = t.probe("a", p);
             // When this runs, s is added to a parent whose settled pass is already going. It must
             // settle at once, and that pass must not settle it a second time.
             a->atSettled = once([&t, p](Probe*) { t.probe("s", p); });
             return p;
         },
         false,
         {"enter p", "enter a", "settled p", "settled a", "enter s", "settled s"}},
        {"a child's entered hook adds a sibling: it enters at once and settles in its parent's pass",
         [](NodeHooks& t) {
             Probe* p = t.probe("p");
             Probe* a = t.probe("a", p);
             // Here the parent is still entering, so s enters at once but its settled call waits
             // for the parent's pass.
             a->atEnter = once([&t, p](Probe*) { t.probe("s", p); });
             return p;
         },
         false,
         {"enter p", "enter a", "enter s", "settled p", "settled a", "settled s"}},
        {"a layer's own settled hook adds a child before calling the base",
         [](NodeHooks& t) {
             Probe* p = t.probe("p");
             // Runs before p's base call walks the children. By then c has already settled, and
             // the walk must not repeat it.
             p->atSettled = once([&t](Probe* self) { t.probe("c", self); });
             return p;
         },
         false,
         {"enter p", "settled p", "enter c", "settled c"}},
        {"an entered hook that removes an earlier sibling leaves no later sibling out",
         [](NodeHooks& t) {
             Probe* p = t.probe("p");
             Probe* a = t.probe("a", p);
             Probe* b = t.probe("b", p);
             t.probe("c", p);
             // Removing a shifts c from index 2 to 1, so a walk that simply went on to index 2
             // would miss it. Having entered, a gets its exit but no settled call.
             b->atEnter = once([a](Probe*) { a->removeFromParent(); });
             return p;
         },
         false,
         {"enter p", "enter a", "enter b", "exit a", "enter c", "settled p", "settled b", "settled c"}},
        {"an exit hook that removes its own node: it exits once and its sibling still exits",
         [](NodeHooks& t) {
             Probe* p = t.probe("p", t.running());
             Probe* a = t.probe("a", p);
             t.probe("b", p);
             // The node is already exiting as part of its parent's pass when it asks to be
             // removed, so the removal must not send a second exit.
             a->atExit = once([](Probe* self) { self->removeFromParent(); });
             return p;
         },
         true,
         {"exit a", "exit b", "exit p"}},
        {"an exit hook that adds a sibling to the leaving parent: the newcomer never enters",
         [](NodeHooks& t) {
             Probe* p = t.probe("p", t.running());
             Probe* a = t.probe("a", p);
             // The parent still counts as a tree being left, so "late" joins it without any log
             // line; expectRunningAs then confirms that it isn't running.
             a->atExit = once([&t, p](Probe*) { t.probe("late", p); });
             return p;
         },
         true,
         {"exit a", "exit p"}},
    };
}

TEST_P(HooksOncePerEntry, EachHookRunsOnceInTheDocumentedOrder) {
    const HookCase c = hookCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.what);
    Probe* root = c.build(*this);
    log.clear();
    if (c.leaves)
        root->removeFromParent();
    else
        scene->addChild(root);
    EXPECT_EQ(log, c.expected);
    expectRunningAs(root, !c.leaves);
    // A root taken out of the scene may be released during this frame, so root must not be used
    // after it.
    frames(1);
}

// gtest wants unique names made of letters, digits and underscores, so the sentence in what goes
// through caseName. Two rows must not share a description.
INSTANTIATE_TEST_SUITE_P(Cases, HooksOncePerEntry, ::testing::Range(0, static_cast<int>(hookCases().size())),
                         [](const auto& info) { return testing_support::caseName(hookCases()[info.param].what); });

// Two kinds of misuse are announced, but three calls are refused: a second parent for c, a as its
// own child, and null. A refused call leaves both parents' lists as they were.
TEST_F(NodeTree, ANodeHasOneParent) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    testing_support::expectMisuse(MisuseKind::ChildHasParent);
    testing_support::expectMisuse(MisuseKind::BadChild);
    a->addChild(c);
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    a->addChild(a);
    a->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(testing_support::misuseSoFar().size(), 3u);  // one record per refusal
}

TEST_F(NodeTree, LayerAndSceneSpanTheVisibleSizeWithCornerAtPosition) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Stage::instance().getVisibleSize());
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    layer->setPosition(10, 20);
    Rect box = layer->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 10.f);
    EXPECT_FLOAT_EQ(box.minY(), 20.f);
    // The anchor is still the pivot of scale.
    layer->setScale(0.5f);
    box = layer->getBoundingBox();
    const Size s = layer->getContentSize();
    // Scaling about the centre by 0.5 takes a quarter of the size off either side. With a width of
    // 400 the left edge would move from 10 to 110.
    EXPECT_FLOAT_EQ(box.minX(), 10.f + s.width * 0.25f);
    EXPECT_FLOAT_EQ(box.minY(), 20.f + s.height * 0.25f);
    Node* plain = Node::create();
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.f, 0.f));
    EXPECT_EQ(plain->getContentSize(), Size(0, 0));
}

}  // namespace
