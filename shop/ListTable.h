#pragma once
// The parts the shop's list layers share. A list layer fills the visible rectangle,
// anchored at its centre, so the clipping mask it sits in centres it; its table is
// vertical, top-down, centred on the layer, and calls back into the layer; a layer that
// goes unhooks its table, so whoever else holds the table never calls into a dead layer.
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Layer;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace eng

class ListTable {
public:
    // The list layer's own size and anchor.
    static void fitLayer(eng::Layer* list);
    // The table of viewSize added to list at z 1, list its source and delegate. Null
    // when it could not be made.
    template <class L>
    static eng::TableView* addCentred(L* list, const eng::Size& viewSize) {
        return addCentred(list, list, list, viewSize);
    }
    // Clears the table's source and delegate; nothing for a null table.
    static void detach(eng::TableView* table);
    // A sprite frame's original size (the mask or cell picture a list is measured by).
    static eng::Size frameSize(const std::string& name);

private:
    static eng::TableView* addCentred(eng::Layer* list, eng::TableViewDataSource* source,
                                      eng::TableViewDelegate* delegate, const eng::Size& viewSize);
};
