#pragma once
// One page of the capsule book: the prizes of one series as cards, two to a row, in a
// vertical table two rows high. Cards are built anew for every row asked for.
#include "engine/Layer.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace eng {
class TableView;
class TableViewCell;
}  // namespace eng

struct NdModel;

class TableViewGashapo : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int TAG_LEFT_CARD = 1;
    static constexpr int TAG_RIGHT_CARD = 2;

    static TableViewGashapo* create();
    bool init() override;
    const char* kind() const override { return "TableViewGashapo"; }

    void createTableView(int series);
    // The card of entry index of the series, placed in its half of a row.
    eng::Node* oneCell(int index);
    // 1001 -> 101, 2015 -> 215, 3008 -> 308.
    static int prizeNumber(int id);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    int numberOfCellsInTableView(eng::TableView* table) override;

    eng::TableView* tableView = nullptr;
    eng::Size cellSize;
    int seriesIndex = 0;
    int rowCount = 0;

protected:
    TableViewGashapo() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    // Null when the series or the entry is missing.
    const NdModel* entry(int index) const;
    int seriesSize() const;
};
