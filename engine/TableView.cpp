/*
 * Keeps the cells that overlap the view as children of the container and exchanges them as the
 * offset moves. reloadData fetches size and count, then sets the content size and offset; offset
 * changes lead to syncCells, which repeats syncOnce until no new request came in meanwhile. cells_
 * stays sorted by index, and each entry carries a reference of the table's own, given back in
 * dropCell or the destructor.
 */
#include "engine/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace eng {

TableView* TableView::create(TableViewDataSource* source, Size viewSize) {
    return makeNode<TableView>(source, viewSize);
}

TableView::~TableView() {
    for (TableViewCell* cell : cells_) cell->release();
}

bool TableView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    // The base class keeps its own pointer for the scrolling calls; tableDelegate_ serves the
    // touched-cell call.
    ScrollView::setDelegate(delegate);
}

void TableView::setDirection(Direction direction) {
    if (direction == getDirection()) return;
    ScrollView::setDirection(direction);
    if (loaded_) reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (loaded_) reloadData();
}

// loaded_ stays set after the first load, so entering a tree again keeps the cells and the offset.
void TableView::onEnterSettled() {
    ScrollView::onEnterSettled();
    // Here rather than in onEnter: cells added now enter and settle once.
    if (!loaded_) reloadData();
}

// ---------------------------------------------------------------- loading

void TableView::reloadData() {
    // Set before anything else because syncCells ignores a table that is not loaded.
    loaded_ = true;
    while (!cells_.empty()) dropCell(cells_.size() - 1);
    cellSize_ = source_ ? source_->cellSizeForTable(this) : Size();
    // A negative count is taken as an empty table, as is a missing data source.
    count_ = source_ ? std::max(0, source_->numberOfCellsInTableView(this)) : 0;
    const Size& view = getViewSize();
    const float n = static_cast<float>(count_);
    const Size content =
        isHorizontal() ? Size(n * cellSize_.width, view.height) : Size(view.width, n * cellSize_.height);
    setContentSize(content);
    // With a view 300 high and 10 cells of 50, the content is 500 high and y = -200, which brings
    // the top 300 of the container into view.
    setContentOffset(isHorizontal() ? Vec2(0, 0) : Vec2(0, view.height - content.height));
    // The offset may not have changed.
    syncCells();
}

Rect TableView::cellRect(int idx) const {
    const float w = cellSize_.width;
    const float h = cellSize_.height;
    if (isHorizontal()) return Rect(static_cast<float>(idx) * w, 0, w, h);
    // y grows upwards, so top-down index 0 takes the highest slot: with 10 cells of height 50 it
    // is slot 9, at y = 450.
    const int slot = fillOrder_ == VerticalFillOrder::TopDown ? count_ - 1 - idx : idx;
    return Rect(0, static_cast<float>(slot) * h, w, h);
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    for (TableViewCell* cell : cells_)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

// The cell leaves cells_ first, so code run by its removal no longer finds it there. The table's
// reference is released last and keeps the cell alive until then.
void TableView::dropCell(std::size_t i) {
    TableViewCell* cell = cells_[i];
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(i));
    cell->removeFromParent();
    cell->release();
}

// ---------------------------------------------------------------- following the offset

void TableView::syncCells() {
    if (!loaded_) return;
    // A data source may move or reload the table while it is asked for a cell.
    if (syncing_) {
        resync_ = true;
        return;
    }
    syncing_ = true;
    do {
        // Cleared before the pass, so a request made during it leads to another one.
        resync_ = false;
        syncOnce();
    } while (resync_);
    syncing_ = false;
}

void TableView::syncOnce() {
    // An empty range: with no cells or no cell length, every shown cell is dropped and none is
    // asked for. The length test also guards the divisions below.
    int first = 0;
    int last = -1;
    const float along = isHorizontal() ? cellSize_.width : cellSize_.height;
    if (count_ > 0 && along > 0.f) {
        // The view's span in the container, in slots from the container's origin.
        const Vec2 offset = getContentOffset();
        const float from = isHorizontal() ? -offset.x : -offset.y;
        const float to = from + (isHorizontal() ? getViewSize().width : getViewSize().height);
        // Offset -120, view 300 and cells of 50 span 120 to 420: slots floor(2.4) = 2 to ceil(8.4)
        // - 1 = 8. The -1 leaves out a cell that merely touches the far edge: a span ending at 400
        // stops at slot 7.
        int lowSlot = static_cast<int>(std::floor(from / along));
        int highSlot = static_cast<int>(std::ceil(to / along)) - 1;
        lowSlot = std::max(lowSlot, 0);
        highSlot = std::min(highSlot, count_ - 1);
        if (lowSlot <= highSlot) {
            const bool flipped = !isHorizontal() && fillOrder_ == VerticalFillOrder::TopDown;
            // Flipping also swaps the ends: slots 2 to 8 of 10 become indexes 1 to 7.
            first = flipped ? count_ - 1 - highSlot : lowSlot;
            last = flipped ? count_ - 1 - lowSlot : highSlot;
        }
    }
    // Runs backwards so that erasing an entry does not shift those still to be checked.
    for (std::size_t i = cells_.size(); i-- > 0;) {
        if (i >= cells_.size()) continue;  // a removal below may have taken several
        const int idx = cells_[i]->getIdx();
        if (idx < first || idx > last) dropCell(i);
    }
    // count_ is tested on each pass because the data source may reload to fewer cells and answer
    // null, which continues the loop.
    for (int idx = first; idx <= last && idx < count_; ++idx) {
        if (cellAtIndex(idx) || !source_) continue;
        TableViewCell* cell = source_->tableCellAtIndex(this, idx);
        if (!cell || cell->getParent()) continue;
        // The answer may have come with a reload or a move of its own: check again.
        if (resync_) break;
        if (cellAtIndex(idx)) continue;
        cell->setIdx(idx);
        cell->setPosition(cellRect(idx).origin);
        cell->retain();
        // Finds the place that keeps the order: index 5 goes between 4 and 6. The cell is listed
        // before addChild, so a lookup made while it enters already finds it.
        const auto at = std::lower_bound(cells_.begin(), cells_.end(), idx,
                                         [](const TableViewCell* c, int i) { return c->getIdx() < i; });
        cells_.insert(at, cell);
        getContainer()->addChild(cell);
    }
}

// ---------------------------------------------------------------- touches

void TableView::tapped(const Vec2& world) {
    if (!tableDelegate_) return;
    // Slots are in container coordinates, so the conversion accounts for the scroll offset.
    const Vec2 local = getContainer()->convertToNodeSpace(world);
    for (TableViewCell* cell : cells_) {
        if (!cellRect(cell->getIdx()).contains(local)) continue;
        // The delegate may reload, which drops the cell.
        cell->retain();
        tableDelegate_->tableCellTouched(this, cell);
        // Returns straight after the call, since a reload would have changed cells_ under the
        // loop.
        cell->release();
        return;
    }
}

}  // namespace eng
