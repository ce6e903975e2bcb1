/*
 * Supplies nothing but a tab value and a kind name; CollectionTabelView does the rest.
 */
#pragma once
// The album's list of customers.
#include "engine/NodeFactory.h"
#include "shop/CollectionTabelView.h"

class CollectionCustomersTabelView : public CollectionTabelView {
public:
    static CollectionCustomersTabelView* create() { return eng::makeNode<CollectionCustomersTabelView>(); }
    const char* kind() const override { return "CollectionCustomersTabelView"; }

protected:
    // The tab is fixed at construction, so create needs no argument.
    CollectionCustomersTabelView() : CollectionTabelView(AlbumTab::Customers) {}
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
