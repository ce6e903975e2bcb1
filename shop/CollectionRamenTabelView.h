/*
 * Ties the shared album list to the noodle dish tab: the constructor passes the tab to the base
 * class, which does all the list work.
 */
#pragma once
// The album's list of noodle dishes.
#include "engine/NodeFactory.h"
#include "shop/CollectionTabelView.h"

class CollectionRamenTabelView : public CollectionTabelView {
public:
    static CollectionRamenTabelView* create() { return eng::makeNode<CollectionRamenTabelView>(); }
    const char* kind() const override { return "CollectionRamenTabelView"; }

protected:
    CollectionRamenTabelView() : CollectionTabelView(AlbumTab::Ramen) {}
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
