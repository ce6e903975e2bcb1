#pragma once
// What a TableView tells its owner: the scroll view's calls, and a touched cell (a tap
// that went down and up inside the view without becoming a drag, on a shown cell).
#include "engine/ScrollViewDelegate.h"

namespace eng {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
};

}  // namespace eng
