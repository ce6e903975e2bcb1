/*
 * Checks a table that holds cells only for the part of its content in view, asking the data source
 * for a cell as it enters and dropping it as it leaves. Source acts as data source and delegate
 * and keeps three logs: what it was asked, which touches and presses arrived, and which cells were
 * destroyed. The tests compare these logs with lists made by the index helpers. Touches are sent
 * through the EventDispatcher singleton, and a dropped cell lives until the frame ends, so a test
 * has to run a frame before it reads gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "support/EngineReset.h"

using namespace eng;
using testing_support::EngineTest;
using testing_support::SceneTest;

namespace {

using Log = std::vector<std::string>;
using Indices = std::vector<int>;

// A cell that says when it is destroyed.
class Cell : public TableViewCell {
public:
    // The log isn't owned and must outlive the cell. Null turns the logging off.
    static Cell* make(int shown, Log* gone) {
        Cell* c = makeNode<Cell>();
        c->shown_ = shown;
        c->gone_ = gone;
        return c;
    }
    ~Cell() override {
        // Reports the number the cell was built with, since getIdx is the table's to set and may
        // say something else by now.
        if (gone_) gone_->push_back("~cell " + std::to_string(shown_));
    }

private:
    int shown_ = 0;
    Log* gone_ = nullptr;
};

// A list screen: the table's data source and delegate, building every cell anew.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override {
        asked.push_back("size");
        return cellSize;
    }
    int numberOfCellsInTableView(TableView*) override {
        asked.push_back("count");
        return count;
    }
    TableViewCell* tableCellAtIndex(TableView*, int idx) override {
        asked.push_back("cell " + std::to_string(idx));
        // Both special answers come after the request is logged and before a cell is built, so
        // they count as asked but create nothing.
        if (idx == missing) return nullptr;
        if (idx == 0 && answerForFirst) return answerForFirst;
        Cell* cell = Cell::make(idx, &gone);
        Node* label = Node::create();
        // The layout test looks for tag 102 to see that a cell arrives with its contents.
        cell->addChild(label, 0, 102);
        if (withButtons) {
            // A 30 x 30 button centred at (80, 25) in the cell.
            MenuItem* item =
                MenuItem::create([this, idx](Ref*) { events.push_back("pressed " + std::to_string(idx)); });
            item->setContentSize(Size(30, 30));
            Menu* menu = Menu::create({item});
            // The button covers x 65 to 95 and y 10 to 40 of the cell, which leaves the rest of
            // the 100 x 50 for taps that hit the cell alone.
            menu->setPosition(80, 25);
            // The button test finds the menu again by tag 1.
            cell->addChild(menu, 2, 1);
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        events.push_back("touched " + std::to_string(cell->getIdx()));
    }
    // The cast holds only as long as a Source is the delegate of table views and of no other
    // scroll view.
    void scrollViewDidScroll(ScrollView* view) override {
        if (onScroll) onScroll(static_cast<TableView*>(view));
    }

    Size cellSize{100, 50};
    int count = 10;
    // Matches no index, so no answer is null until a test sets this.
    int missing = -1;
    TableViewCell* answerForFirst = nullptr;
    bool withButtons = false;
    Log asked;
    Log events;
    Log gone;
    std::function<void(TableView*)> onScroll;
};

// Keeps the order in which the table lists its cells. The tests compare with ascending ranges, so
// they check that order as well.
Indices shown(const TableView* t) {
    Indices out;
    for (const TableViewCell* c : t->getVisibleCells()) out.push_back(c->getIdx());
    return out;
}

Log asks(const Indices& idx) {
    Log out;
    for (int i : idx) out.push_back("cell " + std::to_string(i));
    return out;
}

// Lists the lines in the order given, while the tests sort gone before comparing. That sort goes
// by text, so it agrees with ascending indices only while they have one digit: "~cell 10" would
// come before "~cell 2".
Log goneOf(const Indices& idx) {
    Log out;
    for (int i : idx) out.push_back("~cell " + std::to_string(i));
    return out;
}

// Includes both ends: range(0, 3) gives 0, 1, 2 and 3. An end below the start gives an empty list.
Indices range(int from, int to) {
    Indices out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// Called with the new and the previous indices it gives the cells that came in, and with the two
// swapped the cells that left.
Indices minus(const Indices& a, const Indices& b) {
    Indices out;
    for (int i : a)
        if (std::find(b.begin(), b.end(), i) == b.end()) out.push_back(i);
    return out;
}

class TableViewTest : public SceneTest {
protected:
    // Ten cells of 100 x 50 in a view of 100 x 200 at (50, 100): four cells fit, the
    // content is 500 high and starts at offset y -300.

    TableView* makeTable(Size view = Size(100, 200), Node* parent = nullptr) {
        TableView* t = TableView::create(&source, view);
        t->setPosition(50, 100);
        t->setDelegate(&source);
        (parent ? parent : scene)->addChild(t);
        return t;
    }

    static void tap(Vec2 p) {
        EventDispatcher::instance().touchBegan(1, p);
        EventDispatcher::instance().touchEnded(1, p);
    }
    // Scrolled to offset y with no cell events yet: down at the path's first point and
    // moved through the rest, the finger left down.
    void downAlong(TableView* t, float offsetY, const std::vector<Vec2>& path) {
        t->setContentOffset(Vec2(0, offsetY));
        source.events.clear();
        EventDispatcher::instance().touchBegan(1, path.front());
        // A path of one point sends no move, so the caller's touchEnded at that point makes it a
        // plain tap.
        for (std::size_t i = 1; i < path.size(); ++i) EventDispatcher::instance().touchMoved(1, path[i]);
    }

    // Cells write to its gone log as they are destroyed and buttons point back to it, so they must
    // be gone before the fixture's members are.
    Source source;
};

// ------------------------------------------------------------------ loading and order

TEST_F(TableViewTest, ATableLoadsWhenItSettlesInARunningTree) {
    Node* screen = Node::create();
    // Keeps the screen alive while it has no parent. The release after addChild leaves the scene
    // holding it, and the same pair guards the removal below.
    screen->retain();
    TableView* t = makeTable(Size(100, 200), screen);
    EXPECT_TRUE(source.asked.empty());
    EXPECT_FALSE(t->isLoaded());
    scene->addChild(screen);
    screen->release();
    EXPECT_TRUE(t->isLoaded());
    EXPECT_EQ(source.asked, (Log{"size", "count", "cell 0", "cell 1", "cell 2", "cell 3"}));
    EXPECT_EQ(t->getContentSize(), Size(100, 500));
    // A top-down table starts at the view's height less the content's, 200 - 500 = -300, which
    // brings the upper end of the content, where cell 0 lies, to the top of the view.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(t->getDirection(), ScrollView::Direction::Vertical);
    // The table offers no cell for reuse here, so a data source that tries dequeueCell first must
    // be ready to build one.
    EXPECT_EQ(t->dequeueCell(), nullptr);
    // Entering again asks nothing.
    source.asked.clear();
    screen->retain();
    screen->removeFromParent();
    scene->addChild(screen);
    screen->release();
    EXPECT_TRUE(source.asked.empty());
    EXPECT_EQ(shown(t), range(0, 3));
}

TEST_F(TableViewTest, CellsAreLaidOutFromTheStart) {
    using D = ScrollView::Direction;
    using F = TableView::VerticalFillOrder;
    // The vertical starts are view height less content height. Two cells give 200 - 100 = 100, a
    // positive offset that keeps them at the top, and no cells give 200. Bottom-up has the same
    // start of -300 but puts index 0 at y 0, so the view opens on cells 6 to 9, the first of them
    // at 6 * 50 = 300. Top-down, cell 0 sits at 500 - 50 = 450.
    const struct {
        const char* what;
        D direction;
        F fill;
        int count;
        Size view;
        Vec2 start;
        Indices visible;
        Vec2 stepPerIndex;  // from one cell's slot to the next index's
        Vec2 firstSlot;     // slot of the first visible cell in the container
        Size content;
        // clang-format off
    } cases[] = {
        {"vertical top-down: index 0 at the top", D::Vertical, F::TopDown, 10, {100, 200}, {0, -300}, range(0, 3), {0, -50}, {0, 450}, {100, 500}},
        {"vertical bottom-up: index 0 at the bottom", D::Vertical, F::BottomUp, 10, {100, 200}, {0, -300}, range(6, 9), {0, 50}, {0, 300}, {100, 500}},
        {"horizontal: left to right", D::Horizontal, F::TopDown, 10, {250, 50}, {0, 0}, range(0, 2), {100, 0}, {0, 0}, {1000, 50}},
        {"fewer cells than fit stay at the top", D::Vertical, F::TopDown, 2, {100, 200}, {0, 100}, range(0, 1), {0, -50}, {0, 50}, {100, 100}},
        {"no cells", D::Vertical, F::TopDown, 0, {100, 200}, {0, 200}, {}, {0, 0}, {0, 0}, {100, 0}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        source.count = c.count;
        TableView* t = TableView::create(&source, c.view);
        t->setPosition(50, 100);
        t->setDirection(c.direction);
        // Set before the table joins the running scene, so both settings are in place for its
        // first load and don't cause a second one.
        t->setVerticalFillOrder(c.fill);
        scene->addChild(t);
        EXPECT_EQ(t->getContentOffset(), c.start);
        EXPECT_EQ(t->getContentSize(), c.content);
        EXPECT_EQ(shown(t), c.visible);
        EXPECT_EQ(t->getContainer()->getChildrenCount(), c.visible.size());
        for (std::size_t i = 0; i < c.visible.size(); ++i) {
            TableViewCell* cell = t->cellAtIndex(c.visible[i]);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getParent(), t->getContainer());
            // Here i counts visible cells, not indices: bottom-up, i = 1 is cell 7, at 300 + 50 =
            // 350.
            EXPECT_EQ(cell->getPosition(), c.firstSlot + c.stepPerIndex * static_cast<float>(i));
            EXPECT_EQ(cell->getPosition(), t->cellRect(cell->getIdx()).origin);
            EXPECT_NE(cell->getChildByTag(102), nullptr);
        }
        t->removeFromParent();
    }
}

TEST_F(TableViewTest, TheFirstCellsShowAtTheTopOfTheView) {
    TableView* t = makeTable();
    // Cell 0's upper-left corner is the view's upper-left corner on the screen.
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 50)), Vec2(50, 300));
    // Four cells of 50 fill the 200 exactly, so the lower-left corner of cell 3 is also that of
    // the view.
    EXPECT_EQ(t->cellAtIndex(3)->convertToWorldSpace(Vec2(0, 0)), Vec2(50, 100));
}

TEST_F(TableViewTest, AnAnchoredTableIsCentredOnItsPosition) {
    TableView* t = TableView::create(&source, Size(100, 200));
    t->setDelegate(&source);
    // Makes the position mean the centre: the left edge is 320 - 50 = 270, the lower edge 461 -
    // 100 = 361 and the upper edge 561.
    t->setIgnoreAnchorForPosition(false);
    t->setPosition(320, 461);
    scene->addChild(t);
    EXPECT_EQ(t->getWorldBoundingBox(), Rect(270, 361, 100, 200));
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 50)), Vec2(270, 561));
    // Cell 0 covers y 511 to 561 and cell 3 covers 361 to 411, so the first two taps land close to
    // the view's outer edges.
    tap(Vec2(300, 555));
    tap(Vec2(300, 365));
    tap(Vec2(300, 355));  // below the view
    EXPECT_EQ(source.events, (Log{"touched 0", "touched 3"}));
}

TEST_F(TableViewTest, ChangingTheLayoutAfterALoadLoadsAgain) {
    TableView* t = makeTable(Size(250, 200));
    source.asked.clear();
    t->setDirection(ScrollView::Direction::Horizontal);
    // The view is 250 wide, so the third cell shows only by half, and it is asked for all the
    // same.
    EXPECT_EQ(source.asked, (Log{"size", "count", "cell 0", "cell 1", "cell 2"}));
    // Across the scroll direction the content takes the view's 200, not the cell's 50.
    EXPECT_EQ(t->getContentSize(), Size(1000, 200));
    EXPECT_EQ(t->cellAtIndex(2)->getPosition(), Vec2(200, 0));
    source.asked.clear();
    t->setDirection(ScrollView::Direction::Horizontal);  // no change
    EXPECT_TRUE(source.asked.empty());
    t->setDirection(ScrollView::Direction::Vertical);
    t->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(shown(t), range(6, 9));
    EXPECT_EQ(t->cellAtIndex(6)->getPosition(), Vec2(0, 300));
}

// ------------------------------------------------------------------ following the offset

TEST_F(TableViewTest, CellsThatLeaveAreReleasedAndCellsThatEnterAreAsked) {
    // At offset y the view shows the content from -y to -y + 200. At -275 that is 275 to 475,
    // which cuts cell 0 (450 to 500) and cell 4 (250 to 300). At -100 it is 100 to 300, where cell
    // 3 (300 to 350) only touches the edge and doesn't count. At 100 only the 100 above the
    // content's lower end are left, enough for cells 8 and 9.
    const struct {
        const char* what;
        Vec2 offset;
        Indices visible;
    } steps[] = {
        {"half a cell down: five cells overlap", {0, -275}, range(0, 4)},
        {"the middle", {0, -100}, range(4, 7)},
        {"the end", {0, 0}, range(6, 9)},
        {"past the end by a program set", {0, 100}, range(8, 9)},
        {"beyond the top: nothing", {0, -700}, {}},
        {"back to the start", {0, -300}, range(0, 3)},
    };
    // Taken before the table exists, so the comparison at the end shows that neither the table nor
    // any cell it dropped is still alive.
    const std::int64_t before = Ref::liveCount();
    TableView* t = makeTable();
    Indices previous = shown(t);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        source.asked.clear();
        source.gone.clear();
        t->setContentOffset(s.offset);
        EXPECT_EQ(shown(t), s.visible);
        EXPECT_EQ(t->getContainer()->getChildrenCount(), s.visible.size());
        // A cell that is in view both before and after stays as it is. Going from 0-4 to 4-7, the
        // source is asked for 5, 6 and 7 only.
        EXPECT_EQ(source.asked, asks(minus(s.visible, previous)));
        frames(1);  // released cells go at the end of the frame
        Log gone = source.gone;
        std::sort(gone.begin(), gone.end());
        EXPECT_EQ(gone, goneOf(minus(previous, s.visible)));
        previous = s.visible;
    }
    t->removeFromParent();
    frames(1);
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(TableViewTest, CellsFollowTheOffsetBeforeDidScrollAndAfterItsOwnSet) {
    TableView* t = makeTable();
    Log seen;
    source.onScroll = [&seen](TableView* table) {
        const float y = table->getContentOffset().y;
        seen.push_back(std::to_string(static_cast<int>(y)) + ": " + std::to_string(shown(table).front()));
        // The list clamps itself to its end, the way a screen handler might.
        if (y > 0) table->setContentOffset(Vec2(0, 0));
    };
    t->setContentOffset(Vec2(0, -100));
    t->setContentOffset(Vec2(0, 150));
    // At 150 only cell 9 overlaps the view, and the handler already sees it in front, so the cells
    // are updated before the call. The handler's own set to 0 calls it once more from within, now
    // with cell 6 first, and stops there because 0 isn't above 0.
    EXPECT_EQ(seen, (Log{"-100: 4", "150: 9", "0: 6"}));
    EXPECT_EQ(shown(t), range(6, 9));
}

TEST_F(TableViewTest, DraggingTheListBringsInLaterCells) {
    TableView* t = makeTable();
    EventDispatcher::instance().touchBegan(1, Vec2(100, 150));
    EventDispatcher::instance().touchMoved(1, Vec2(100, 200));
    EventDispatcher::instance().touchMoved(1, Vec2(100, 250));
    // The finger went up by 100 in all, so the offset is -300 + 100 = -200 and the view shows the
    // content from 200 to 400, cells 5 to 2.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -200));
    EXPECT_EQ(shown(t), range(2, 5));
    frames(2);
    EventDispatcher::instance().touchEnded(1, Vec2(100, 250));
    // The release ends a drag, so the cell under the finger hears nothing.
    EXPECT_TRUE(source.events.empty());
}

TEST_F(TableViewTest, AnswersThatCannotBeShownAreSkipped) {
    source.missing = 2;
    TableView* t = makeTable();
    // A null answer is passed over without ending the load: cell 3 is still asked for and shown
    // under its own index.
    EXPECT_EQ(shown(t), (Indices{0, 1, 3}));
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 3u);

    // A cell that already has a parent stays where it is.
    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    Cell* taken = Cell::make(99, nullptr);
    elsewhere->addChild(taken);
    source.answerForFirst = taken;
    source.missing = -1;
    t->reloadData();
    EXPECT_EQ(shown(t), (Indices{1, 2, 3}));
    EXPECT_EQ(taken->getParent(), elsewhere);
    // The table doesn't put its index on a cell that it turned down.
    EXPECT_EQ(taken->getIdx(), TableViewCell::kNoIdx);

    // Without a data source a table is empty.
    TableView* other = TableView::create(nullptr, Size(100, 200));
    scene->addChild(other);
    // A table with nobody to ask still counts as loaded.
    EXPECT_TRUE(other->isLoaded());
    EXPECT_TRUE(shown(other).empty());
    EXPECT_EQ(other->getContentSize(), Size(100, 0));
}

// ------------------------------------------------------------------ reloading

TEST_F(TableViewTest, ReloadAsksForEverythingAgainAndGoesBackToTheStart) {
    TableView* t = makeTable();
    t->setContentOffset(Vec2(0, -150));
    ASSERT_EQ(shown(t), range(3, 6));
    // Lets cells 0 to 2, which scrolled out above, be destroyed now. Otherwise they would turn up
    // in gone among the cells that the reload drops.
    frames(1);
    std::vector<TableViewCell*> old = t->getVisibleCells();
    // Keeps the old cells readable after the reload. It also stops a new cell from being built at
    // an old one's address, which would spoil the pointer comparison below.
    for (TableViewCell* c : old) c->retain();
    Log seen;
    source.onScroll = [&seen](TableView* table) {
        seen.push_back(std::to_string(static_cast<int>(table->getContentOffset().y)));
    };
    source.asked.clear();
    source.gone.clear();
    t->reloadData();
    EXPECT_EQ(source.asked, (Log{"size", "count", "cell 0", "cell 1", "cell 2", "cell 3"}));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(seen, (Log{"-300"}));
    EXPECT_EQ(shown(t), range(0, 3));
    for (TableViewCell* c : old) {
        EXPECT_EQ(c->getParent(), nullptr);
        EXPECT_NE(t->cellAtIndex(3), c);  // built anew, even the one that stayed in view
        c->release();
    }
    frames(1);
    Log gone = source.gone;
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, goneOf(range(3, 6)));

    // A reload at the start still rebuilds every shown cell.
    source.asked.clear();
    seen.clear();
    t->reloadData();
    EXPECT_EQ(source.asked, (Log{"size", "count", "cell 0", "cell 1", "cell 2", "cell 3"}));
    // The offset was at -300 already, so the rebuild reports no scrolling.
    EXPECT_TRUE(seen.empty());
}

TEST_F(TableViewTest, AReloadThatKeepsTheOffsetShowsTheSameCellsBuiltAnew) {
    // The reload goes to the start first and builds cells 0 to 3 there. Setting the offset back
    // then asks only for what is missing: at -150 the view needs 3 to 6, and the new cell 3 is
    // kept, so just 4, 5 and 6 follow. At the end all four of 6 to 9 are asked for.
    const struct {
        const char* what;
        Vec2 offset;
        Log asked;
        Indices visible;
        // clang-format off
    } cases[] = {
        {"in the middle", {0, -150}, {"size", "count", "cell 0", "cell 1", "cell 2", "cell 3", "cell 4", "cell 5", "cell 6"}, range(3, 6)},
        {"at the end", {0, 0}, {"size", "count", "cell 0", "cell 1", "cell 2", "cell 3", "cell 6", "cell 7", "cell 8", "cell 9"}, range(6, 9)},
    };
    // clang-format on
    TableView* t = makeTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t->setContentOffset(c.offset);
        source.asked.clear();
        // The screens' pattern after a purchase.
        const Vec2 kept = t->getContentOffset();
        // Moves the offset to the start, which is why it has to be read before this call.
        t->reloadData();
        t->setContentOffset(kept);
        EXPECT_EQ(source.asked, c.asked);
        EXPECT_EQ(t->getContentOffset(), c.offset);
        EXPECT_EQ(shown(t), c.visible);
    }
}

TEST_F(TableViewTest, AReloadFollowsANewNumberOfCells) {
    // The start follows the new content height: 200 - 150 = 50, 200 - 1000 = -800 and 200 - 0 =
    // 200.
    const struct {
        int count;
        Size content;
        Vec2 start;
        Indices visible;
    } cases[] = {
        {3, {100, 150}, {0, 50}, range(0, 2)},
        {20, {100, 1000}, {0, -800}, range(0, 3)},
        {0, {100, 0}, {0, 200}, {}},
    };
    // One table goes through all the cases, so the count changes from 10 to 3, then up to 20 and
    // down to none.
    TableView* t = makeTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        source.count = c.count;
        t->reloadData();
        EXPECT_EQ(t->getContentSize(), c.content);
        EXPECT_EQ(t->getContentOffset(), c.start);
        EXPECT_EQ(shown(t), c.visible);
    }
}

// ------------------------------------------------------------------ touching cells

TEST_F(TableViewTest, ATapTouchesTheCellUnderItAndADragNone) {
    // At offset -275 cell 0 shows at screen y 275-325 (cut at the view's top, 300), cell 1
    // at 225-275, and cell 4 at 75-125 (cut at the bottom, 100).
    const struct {
        const char* what;
        // The wobble strays by 6 each way and still counts as a tap. The drag goes 15 up, and
        // coming back to its first point doesn't make it a tap again. For the release case, cell 2
        // covers 175 to 225, so the finger goes down on cell 1 at 230 and comes up on cell 2 at
        // 222.
        std::vector<Vec2> path;  // down, moves..., up at the last point
        Log events;
    } cases[] = {
        {"a tap on cell 1", {{100, 250}}, {"touched 1"}},
        {"a tap on the visible part of cell 0", {{100, 290}}, {"touched 0"}},
        {"a tap on the visible part of cell 4", {{60, 110}}, {"touched 4"}},
        {"a small wobble is still a tap", {{100, 250}, {106, 256}, {103, 252}}, {"touched 1"}},
        {"the cell under the release counts", {{100, 230}, {100, 222}}, {"touched 2"}},
        {"a drag", {{100, 250}, {100, 265}, {100, 250}}, {}},
        {"above the view, over cell 0", {{100, 310}}, {}},
        {"below the view, over cell 4", {{100, 90}}, {}},
        {"beside the view", {{40, 250}}, {}},
        {"down inside, up just outside", {{100, 296}, {100, 304}}, {}},
    };
    TableView* t = makeTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        downAlong(t, -275, c.path);
        EventDispatcher::instance().touchEnded(1, c.path.back());
        // In the last case the finger moves by 8, no further than from 230 to 222, which does
        // count. So it is leaving the view at 300, not the distance, that loses the tap.
        EXPECT_EQ(source.events, c.events);
        // Gives any movement left over from the release time to die down before the next case sets
        // its offset.
        frames(3 * ScrollView::kRelaxFrames);
    }
}

TEST_F(TableViewTest, AButtonInACellIsPressedByATapAndCancelledByADrag) {
    // At offset -275 the button of cell 1 spans screen (115-145, 235-265); that of cell 4
    // (115-145, 85-115), half of it below the view.
    const struct {
        const char* what;
        // The points 105 and 95 both lie on the button of cell 4, but the view's lower edge is at
        // 100, so clipping alone decides between them.
        std::vector<Vec2> path;
        Log events;
    } cases[] = {
        {"a tap presses it; the cell hears of the tap first", {{130, 250}}, {"touched 1", "pressed 1"}},
        {"a drag from it presses nothing", {{130, 250}, {130, 240}, {130, 230}}, {}},
        {"its visible half works", {{130, 105}}, {"touched 4", "pressed 4"}},
        {"its clipped half takes no touch", {{130, 95}}, {}},
    };
    source.withButtons = true;
    TableView* t = makeTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        downAlong(t, -275, c.path);
        // Looked up again in each case, while the finger is still down. Cell 1 stays in view even
        // after the drag, which ends at offset -295.
        auto* item = static_cast<MenuItem*>(t->cellAtIndex(1)->getChildByTag(1)->getChildren()[0]);
        // Once the table has taken the touch for a drag, the button must already be let go, not
        // only when the finger lifts.
        if (t->isDragging()) {
            EXPECT_FALSE(item->isSelected());
        }
        EventDispatcher::instance().touchEnded(1, c.path.back());
        EXPECT_EQ(source.events, c.events);
        frames(3 * ScrollView::kRelaxFrames);
    }
}

TEST_F(TableViewTest, ACellTouchMayReloadTheTable) {
    TableView* t = makeTable();
    t->setContentOffset(Vec2(0, -200));  // cell 2 shows at screen y 250-300
    struct Reloader : TableViewDelegate {
        void tableCellTouched(TableView* table, TableViewCell* cell) override {
            idx = cell->getIdx();
            // Drops the very cell that was passed in, while the table is still handling its touch.
            table->reloadData();
            stillThere = cell->getIdx() == idx;  // the dropped cell lives until the frame ends
        }
        int idx = -1;
        bool stillThere = false;
    } reloader;
    t->setDelegate(&reloader);
    tap(Vec2(100, 260));
    EXPECT_EQ(reloader.idx, 2);
    EXPECT_TRUE(reloader.stillThere);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(shown(t), range(0, 3));
    // The reloader is a local and the table stays in the scene after it, so the table must not
    // keep pointing to it.
    t->setDelegate(&source);
    frames(1);
}

// ------------------------------------------------------------------ horizontal

TEST_F(TableViewTest, AHorizontalTableRunsLeftToRightAndScrollsSideways) {
    TableView* t = TableView::create(&source, Size(250, 50));
    t->setDelegate(&source);
    t->setDirection(ScrollView::Direction::Horizontal);
    t->setPosition(50, 100);
    scene->addChild(t);
    ASSERT_EQ(shown(t), range(0, 2));
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(t->cellAtIndex(i)->convertToWorldSpace(Vec2(0, 0)).x,
                  t->cellAtIndex(i + 1)->convertToWorldSpace(Vec2(0, 0)).x);
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 0)), Vec2(50, 100));
    // Screen x 260 is 210 inside the table, on cell 2, which starts at 200 and is cut off at 250.
    tap(Vec2(260, 120));
    EXPECT_EQ(source.events, (Log{"touched 2"}));

    // Left by 150, up and down ignored.
    auto& d = EventDispatcher::instance();
    d.touchBegan(1, Vec2(280, 125));
    d.touchMoved(1, Vec2(200, 140));
    d.touchMoved(1, Vec2(130, 110));
    EXPECT_EQ(t->getContentOffset(), Vec2(-150, 0));
    // The view shows the content from x 150 to 400. Cell 4 starts exactly at 400, so it isn't
    // shown.
    EXPECT_EQ(shown(t), range(1, 3));
    frames(2);
    d.touchEnded(1, Vec2(130, 110));

    // Pulled right past the start, it goes back there.
    t->setContentOffset(Vec2(0, 0));
    d.touchBegan(1, Vec2(100, 125));
    d.touchMoved(1, Vec2(160, 125));
    EXPECT_EQ(t->getContentOffset(), Vec2(60, 0));
    frames(2);
    d.touchEnded(1, Vec2(160, 125));
    // The finger could pull the content 60 beyond its start. After the release it comes back
    // within kRelaxFrames frames and stops at exactly 0.
    frames(ScrollView::kRelaxFrames);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shown(t), range(0, 2));
}

}  // namespace
