// Refused calls that are always a caller's bug leave one record each, print nothing,
// and fail the test that left them unless it expects them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ClippingNode.h"
#include "engine/Log.h"
#include "engine/Misuse.h"
#include "engine/Node.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"
#include "support/Harness.h"
#include "support/MisuseCheck.h"

using namespace eng;

namespace {

struct RefusalCase {
    const char* name;
    MisuseKind kind;
    // Makes the refused call; returns false when the call was not refused after all.
    std::function<bool(Scene*)> misuse;
};

class Refusals : public testing_support::SceneTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, LeaveOneRecordOfTheirKindAndPrintNothing) {
    testing_support::expectMisuse(GetParam().kind);
    Log::clear();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const bool refused = GetParam().misuse(scene);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(refused);
    EXPECT_EQ(out + err, "");
    EXPECT_TRUE(Log::lines().empty());
    const auto records = testing_support::misuseSoFar();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, GetParam().kind) << Misuse::name(records[0].kind);
    EXPECT_FALSE(records[0].detail.empty());
    frames(2);  // and nothing dangles afterwards
}

Node* inScene(Scene* scene) {
    Node* n = Node::create();
    scene->addChild(n);
    return n;
}

const RefusalCase kRefusals[] = {
    {"ChildThatHasAParent", MisuseKind::ChildHasParent,
     [](Scene* scene) {
         Node* a = inScene(scene);
         Node* b = inScene(scene);
         Node* c = Node::create();
         a->addChild(c);
         b->addChild(c);
         return c->getParent() == a && b->getChildrenCount() == 0;
     }},
    {"NodeAsItsOwnChild", MisuseKind::BadChild,
     [](Scene* scene) {
         Node* a = inScene(scene);
         a->addChild(a);
         return a->getChildrenCount() == 0;
     }},
    {"NullChild", MisuseKind::BadChild,
     [](Scene* scene) {
         scene->addChild(nullptr);
         return scene->getChildrenCount() == 0;
     }},
    // The parent's reference dropped by someone else: the node leaves the parent's
    // list as it goes, so the parent's next draw or destruction touches no freed node.
    {"NodeDestroyedWhileAttached", MisuseKind::DestroyedWhileAttached,
     [](Scene* scene) {
         Node* parent = inScene(scene);
         Node* child = Node::create();
         parent->addChild(child);
         ReleasePool::instance().drain();  // only the parent holds it now
         child->release();
         return parent->getChildrenCount() == 0;
     }},
    {"TimerOnACleanedUpNode", MisuseKind::TimerOnDeadNode,
     [](Scene* scene) {
         Node* n = inScene(scene);
         n->retain();
         n->removeFromParent();  // with cleanup
         const bool accepted = n->scheduleUpdate();
         // Entering again brings it back to life.
         scene->addChild(n);
         const bool acceptedAgain = n->scheduleUpdate();
         n->release();
         return !accepted && acceptedAgain;
     }},
    {"TimerOnNoNode", MisuseKind::TimerOnDeadNode,
     [](Scene*) { return !Scheduler::instance().repeat(nullptr, &Node::update, 1.0f); }},
    {"StencilThatHasAParent", MisuseKind::ChildHasParent,
     [](Scene* scene) {
         ClippingNode* clip = ClippingNode::create();
         scene->addChild(clip);
         return !clip->setStencil(inScene(scene)) && clip->getStencil() == nullptr;
     }},
    {"NullScene", MisuseKind::NullScene,
     [](Scene* scene) {
         Stage::instance().replaceScene(nullptr);
         Stage::instance().step(kTicksPerFrame60);
         return Stage::instance().getRunningScene() == scene;
     }},
    {"NullAction", MisuseKind::BadAction,
     [](Scene* scene) {
         Node* n = inScene(scene);
         n->runAction(nullptr);
         return n->getNumberOfRunningActions() == 0;
     }},
};

INSTANTIATE_TEST_SUITE_P(Engine, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// The check itself: a record nobody expected fails the test, and so does an expected
// misuse that never came.
TEST(MisuseCheck, FailsOnTheUnexpectedAndOnTheExpectedThatNeverCame) {
    EXPECT_NONFATAL_FAILURE(
        {
            Misuse::record(MisuseKind::ChildHasParent, "Sprite added to Layer");
            testing_support::verifyMisuse();
        },
        "unexpected misuse ChildHasParent: Sprite added to Layer");
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::expectMisuse(MisuseKind::WriteFailed);
            testing_support::verifyMisuse();
        },
        "expected misuse WriteFailed never happened");
    // Expected and seen: no failure, and nothing is left for the next test.
    testing_support::expectMisuse(MisuseKind::BadChild);
    Misuse::record(MisuseKind::BadChild, "null added to Node");
    testing_support::verifyMisuse();
    EXPECT_TRUE(testing_support::misuseProblems().empty());
}

// The harness judges when it goes, after the application and its scene are gone.
TEST(MisuseCheck, TheHarnessFailsATestThatLeftMisuse) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::Harness h;
            h.bootPlain();
            h.scene()->addChild(h.scene());
        },
        "unexpected misuse BadChild");
    testing_support::Harness h;
    h.bootPlain();
    h.expectMisuse(MisuseKind::BadChild);
    h.scene()->addChild(h.scene());
    EXPECT_EQ(h.misuse().size(), 1u);
}

}  // namespace
