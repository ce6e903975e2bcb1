#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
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
        if (log_) log_->push_back("~" + getName());
    }
    void onEnter() override {
        log_->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterSettled() override {
        log_->push_back("settled " + getName());
        Node::onEnterSettled();
    }
    void onExit() override {
        Node::onExit();
        log_->push_back("exit " + getName());
    }
    std::vector<std::string>* log_ = nullptr;
};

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
    ReleasePool::instance().drain();
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit c", "exit p"}));
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);  // still alive, still whole
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit c", "exit p", "~p", "~c"}));
}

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
    EXPECT_FLOAT_EQ(box.minX(), 10.f + s.width * 0.25f);
    EXPECT_FLOAT_EQ(box.minY(), 20.f + s.height * 0.25f);
    Node* plain = Node::create();
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.f, 0.f));
    EXPECT_EQ(plain->getContentSize(), Size(0, 0));
}

}  // namespace
