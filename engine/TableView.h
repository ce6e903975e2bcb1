#pragma once
// A scroll view that shows a list of same-sized cells from a data source.
//
// Rules:
// - Vertical by default. A horizontal table lays its cells out left to right (index 0 at
//   the left); any other direction lays them out vertically, index 0 at the top (top-down
//   fill, the default) or at the bottom (bottom-up). Content size: the cells' length along
//   the layout by the view's size across it.
// - Loading asks the data source for the cell size, the number of cells and then each
//   cell in view; it happens when the table first settles in a running tree, and again on
//   every reloadData (also when the direction or fill order changes after a load).
// - reloadData removes every shown cell, asks again for everything, and returns the offset
//   to the start: the top for a vertical table (y = view height - content height), the
//   left for a horizontal one (0). That offset change calls did-scroll like any other.
// - Shown cells follow the offset at once: on every offset change, before did-scroll,
//   cells that no longer overlap the view are removed and released, cells that came into
//   view are asked from the data source. A cell is placed with its lower-left corner at
//   its slot and told its index.
// - A tap on a shown cell inside the view calls the delegate's tableCellTouched (before a
//   button in the cell fires: the view hears the release first). A drag touches no cell;
//   a touch outside the view reaches no cell and no button in one.
// - Cells are not reused: dequeueCell is always null.
#include <vector>

#include "engine/ScrollView.h"

namespace eng {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // The data source is not retained: normally the layer that holds the table.
    static TableView* create(TableViewDataSource* source, Size viewSize);
    ~TableView() override;
    bool init() override;
    const char* kind() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* source) { source_ = source; }
    TableViewDataSource* getDataSource() const { return source_; }
    // Also the scroll view's delegate. Not retained.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setDirection(Direction direction) override;
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    bool isLoaded() const { return loaded_; }
    // The shown cell of this index, or null.
    TableViewCell* cellAtIndex(int idx) const;
    // Shown cells by index.
    const std::vector<TableViewCell*>& getVisibleCells() const { return cells_; }
    TableViewCell* dequeueCell() { return nullptr; }
    // The cell's slot in the container, as loaded.
    Rect cellRect(int idx) const;

    void onEnterSettled() override;

protected:
    TableView(TableViewDataSource* source, Size viewSize) : ScrollView(viewSize, nullptr), source_(source) {}
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

    void offsetChanged() override { syncCells(); }
    void tapped(const Vec2& world) override;

private:
    bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
    void syncCells();
    void syncOnce();
    void dropCell(std::size_t i);

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<TableViewCell*> cells_;  // retained, by index
    Size cellSize_;
    int count_ = 0;
    bool loaded_ = false;
    bool syncing_ = false;
    bool resync_ = false;
};

}  // namespace eng
