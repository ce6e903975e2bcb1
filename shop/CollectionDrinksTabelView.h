/*
 * Differs from its base in the tab value and the kind name alone.
 */
#pragma once
// The album's list of drinks.
#include "engine/NodeFactory.h"
#include "shop/CollectionTabelView.h"

class CollectionDrinksTabelView : public CollectionTabelView {
public:
    static CollectionDrinksTabelView* create() { return eng::makeNode<CollectionDrinksTabelView>(); }
    const char* kind() const override { return "CollectionDrinksTabelView"; }

protected:
    // The base receives its tab here, and no setter is offered in this class.
    CollectionDrinksTabelView() : CollectionTabelView(AlbumTab::Drinks) {}
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
