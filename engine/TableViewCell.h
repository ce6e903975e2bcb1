#pragma once
// One cell of a TableView: a plain node placed by the table with its lower-left corner at
// the cell's slot, so its children use the cell's local coordinates. The table sets its
// index when it shows it.
#include "engine/Node.h"

namespace eng {

class TableViewCell : public Node {
public:
    static constexpr int kNoIdx = -1;

    static TableViewCell* create();
    const char* kind() const override { return "TableViewCell"; }

    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }

protected:
    TableViewCell() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    int idx_ = kNoIdx;
};

}  // namespace eng
