/*
 * Gives list layers and their tables one common setup and keeps no state of its own. A list layer
 * calls these in order: fitLayer, frameSize to work out its view, addCentred, and detach when it
 * is destroyed.
 */
#include "shop/ListTable.h"

#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TableView.h"
#include "foundation/VisibleRect.h"

void ListTable::fitLayer(eng::Layer* list) {
    list->setContentSize(VisibleRect::getVisibleRect().size);
    // Needed for the anchor below to count: otherwise a position would place the layer's lower
    // left corner, not its centre.
    list->setIgnoreAnchorForPosition(false);
    list->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
}

eng::TableView* ListTable::addCentred(eng::Layer* list, eng::TableViewDataSource* source,
                                      eng::TableViewDelegate* delegate, const eng::Size& viewSize) {
    eng::TableView* table = eng::TableView::create(source, viewSize);
    // On failure the list has gained no child.
    if (!table) return nullptr;
    table->setDirection(eng::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    table->setIgnoreAnchorForPosition(false);
    table->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    table->setPosition(VisibleRect::center());
    table->setDelegate(delegate);
    list->addChild(table, 1);
    return table;
}

void ListTable::detach(eng::TableView* table) {
    if (!table) return;
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

eng::Size ListTable::frameSize(const std::string& name) {
    return eng::SpriteFrameCache::instance().resolve(name)->originalSize;
}
