/*
 * Exercises a container of pages of which one at a time is visible and open to touches. The tests
 * fill it with pages that count timer calls and add a draw command, switch by index, and compare
 * the shown index with each page's visibility and touch blocking. Where drawing, timers or
 * lifetime matter, the switcher is first put into a running scene and frames are stepped before
 * anything is read. The helper that checks the shown page is shared by the tests, so a change to
 * what "hidden" means belongs there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/DrawList.h"
#include "engine/Layer.h"
#include "engine/LayerMultiplex.h"
#include "engine/MoveBy.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"
#include "support/MisuseCheck.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// A page that counts its timer calls and draws one picture so the draw list shows it.
class Page : public Layer {
public:
    static Page* make(const std::string& name) {
        Page* p = makeNode<Page>();
        p->setName(name);
        return p;
    }
    void tick(float) { ++ticks; }
    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override {
        DrawCommand& c = list.add();
        c.node = this;
        c.world = world;
        c.opacity = opacity;
    }
    int ticks = 0;
};

class LayerSwitcher : public EngineTest {
protected:
    // Names run from "page0" up to n - 1, so a page's name matches its index in the switcher.
    std::vector<Page*> makePages(int n) {
        std::vector<Page*> pages;
        for (int i = 0; i < n; ++i) pages.push_back(Page::make("page" + std::to_string(i)));
        return pages;
    }
    // The pointers are copied into a second vector because a vector of Page pointers does not
    // convert to a vector of Node pointers.
    static LayerMultiplex* makeSwitcher(const std::vector<Page*>& pages) {
        std::vector<Node*> nodes(pages.begin(), pages.end());
        return LayerMultiplex::createWithArray(nodes);
    }
    // Runs a scene holding the switcher and steps into its first frame.
    static Scene* runWith(Node* content) {
        Scene* scene = Scene::create();
        scene->addChild(content);
        Stage::instance().runWithScene(scene);
        frames(1);
        return scene;
    }
    // Only nodes that add a command appear here, in the order the draw list holds them.
    static std::vector<const Node*> drawnNodes() {
        std::vector<const Node*> out;
        for (const DrawCommand& c : Stage::instance().drawList().commands()) out.push_back(c.node);
        return out;
    }
    // Exactly `shown` is visible and takes touches; every other page is hidden and blocked.
    static void expectShown(const LayerMultiplex* m, int shown) {
        // This has to be an ASSERT, since the lines below use `shown` as a page index. It ends
        // only this helper, so the calling test carries on after a failure.
        ASSERT_EQ(m->getEnabledIndex(), shown);
        EXPECT_EQ(m->getShownPage(), m->getPage(shown));
        for (int i = 0; i < static_cast<int>(m->getPageCount()); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            EXPECT_EQ(m->getPage(i)->isVisible(), i == shown);
            EXPECT_EQ(m->getPage(i)->blocksTouches(), i != shown);
        }
    }
};

TEST_F(LayerSwitcher, ANewSwitcherHoldsItsPagesInOrderAndShowsTheFirst) {
    for (int n : {1, 2, 3, 5}) {
        SCOPED_TRACE("pages " + std::to_string(n));
        std::vector<Page*> pages = makePages(n);
        LayerMultiplex* m = makeSwitcher(pages);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->getPageCount(), static_cast<std::size_t>(n));
        ASSERT_EQ(m->getChildrenCount(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(m->getPage(i), pages[static_cast<std::size_t>(i)]);
            EXPECT_EQ(m->getChildren()[static_cast<std::size_t>(i)], pages[static_cast<std::size_t>(i)]);
            EXPECT_EQ(pages[static_cast<std::size_t>(i)]->getParent(), m);
        }
        expectShown(m, 0);
    }
    // With no pages there is no index to show: the index is kNoPage and the shown page is null.
    LayerMultiplex* empty = LayerMultiplex::create();
    EXPECT_EQ(empty->getEnabledIndex(), LayerMultiplex::kNoPage);
    EXPECT_EQ(empty->getShownPage(), nullptr);
}

TEST_F(LayerSwitcher, SwitchingShowsExactlyTheChosenPage) {
    struct Case {
        const char* name;
        std::vector<int> switches;
        int shown;
    };
    // Each case starts from four pages with page 0 shown, so valid indices are 0 to 3 and 4 is the
    // first one past the end. For {2, -1}, the first switch shows page 2 and the second changes
    // nothing, which leaves 2.
    const Case cases[] = {
        {"to the last", {3}, 3},
        {"there and back", {2, 0}, 0},
        {"same page twice", {1, 1}, 1},
        {"negative index ignored", {2, -1}, 2},
        {"index past the end ignored", {1, 4}, 1},
        {"far past the end ignored", {100}, 0},
        {"through every page", {1, 2, 3, 0, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerMultiplex* m = makeSwitcher(makePages(4));
        for (int index : c.switches) m->switchTo(index);
        expectShown(m, c.shown);
    }
}

TEST_F(LayerSwitcher, PagesAddedLaterStayHiddenUnlessTheyAreTheFirst) {
    LayerMultiplex* m = LayerMultiplex::create();
    Page* first = Page::make("first");
    ASSERT_TRUE(m->addPage(first));
    expectShown(m, 0);
    m->addPage(Page::make("second"));
    m->switchTo(1);
    // Page 1 is shown when this one arrives, so it must come in hidden and leave the index at 1.
    m->addPage(Page::make("third"));
    expectShown(m, 1);
    m->switchTo(2);
    expectShown(m, 2);
}

TEST_F(LayerSwitcher, RefusesPagesItCannotOwn) {
    LayerMultiplex* m = makeSwitcher(makePages(2));
    Node* owned = Node::create();
    Layer::create()->addChild(owned);
    // Two kinds are announced for four refusals, so one announcement covers several records of its
    // kind.
    testing_support::expectMisuse(MisuseKind::BadChild);
    testing_support::expectMisuse(MisuseKind::ChildHasParent);
    EXPECT_FALSE(m->addPage(nullptr));
    EXPECT_FALSE(m->addPage(owned));
    EXPECT_FALSE(m->addPage(m));
    EXPECT_FALSE(m->addPage(m->getPage(1)));               // already a page
    EXPECT_EQ(testing_support::misuseSoFar().size(), 4u);  // one record per refusal
    EXPECT_EQ(m->getPageCount(), 2u);
    EXPECT_EQ(m->getChildrenCount(), 2u);
    EXPECT_NE(owned->getParent(), static_cast<Node*>(m));
    expectShown(m, 0);
    // Null entries of a page list are skipped.
    LayerMultiplex* listed = LayerMultiplex::create({Page::make("a"), nullptr, Page::make("b")});
    EXPECT_EQ(listed->getPageCount(), 2u);
}

TEST_F(LayerSwitcher, HiddenPagesKeepRunningTheirTimersAndActions) {
    std::vector<Page*> pages = makePages(3);
    LayerMultiplex* m = makeSwitcher(pages);
    // Timers and the move are set up before the scene runs, and nothing sets them up again after
    // the switch.
    for (Page* p : pages) p->schedule(&Page::tick, 0.1f);
    pages[2]->runAction(MoveBy::create(0.5, Vec2(100.f, 0)));
    runWith(m);
    m->switchTo(1);  // pages 0 and 2 are now hidden
    // Sixty frames make one second, so the 0.5 s move on hidden page 2 has ended well before the
    // position is read.
    frames(60);
    for (Page* p : pages) {
        SCOPED_TRACE(p->getName());
        EXPECT_TRUE(p->isRunning());
        // 1 s of 0.1 s timers: hidden or not, each page's timer fired all ten times.
        EXPECT_EQ(p->ticks, 10);
    }
    EXPECT_FLOAT_EQ(pages[2]->getPositionX(), 100.f);
    // State kept across switches: nothing is rebuilt or reset.
    m->switchTo(2);
    // The extra frame would let a restarted move or a reset position show itself.
    frames(1);
    EXPECT_FLOAT_EQ(pages[2]->getPositionX(), 100.f);
    EXPECT_EQ(pages[2]->getParent(), m);
}

TEST_F(LayerSwitcher, OnlyTheShownPageIsDrawnAndTakesTouches) {
    std::vector<Page*> pages = makePages(3);
    // Plain nodes add no draw command, so the expected draw lists name pages only.
    Node* deep = Node::create();
    Node* deeper = Node::create();
    pages[0]->addChild(deep);
    deep->addChild(deeper);
    LayerMultiplex* m = makeSwitcher(pages);
    runWith(m);
    EXPECT_EQ(drawnNodes(), (std::vector<const Node*>{pages[0]}));
    EXPECT_FALSE(deeper->isTouchBlockedInTree());

    m->switchTo(2);
    frames(1);
    EXPECT_EQ(drawnNodes(), (std::vector<const Node*>{pages[2]}));
    // The whole subtree of a hidden page is blocked, not only its root.
    EXPECT_TRUE(deeper->isTouchBlockedInTree());
    EXPECT_TRUE(pages[1]->isTouchBlockedInTree());
    EXPECT_FALSE(pages[2]->isTouchBlockedInTree());
}

TEST_F(LayerSwitcher, PagesLiveAsLongAsTheSwitcher) {
    // Taken before this test makes its pages, so the last line compares like with like.
    const std::int64_t before = Ref::liveCount();
    Scene* scene = runWith(makeSwitcher(makePages(3)));
    // The unchecked cast relies on the switcher being the scene's first child.
    auto* m = static_cast<LayerMultiplex*>(scene->getChildren().front());
    // A page taken out of the tree by someone else is still safe to switch to.
    Node* page1 = m->getPage(1);
    // The page leaves the child list but keeps its place in the page list, so index 1 still finds
    // it a frame later.
    page1->removeFromParent();
    frames(1);
    m->switchTo(1);
    EXPECT_EQ(m->getShownPage(), page1);
    EXPECT_TRUE(page1->isVisible());
    m->removeFromParent();
    frames(1);
    // The stage still has the scene it was told to run, so it is reset before the objects are
    // counted.
    Stage::instance().reset();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
