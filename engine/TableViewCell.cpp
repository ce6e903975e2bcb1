/*
 * Creates cells through makeNode; a new cell has no index yet.
 */
#include "engine/TableViewCell.h"

namespace eng {

TableViewCell* TableViewCell::create() { return makeNode<TableViewCell>(); }

}  // namespace eng
