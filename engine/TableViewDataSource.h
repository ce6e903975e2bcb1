#pragma once
// What a TableView asks its owner for. Every cell is of one size. The table asks for the
// size and the number of cells when it loads, and for a cell whenever that cell comes
// into view; a cell that leaves the view is removed and released, so the answer is
// normally a new TableViewCell (one that already has a parent is not shown).
#include "engine/Geometry.h"

namespace eng {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace eng
