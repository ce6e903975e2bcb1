/*
 * Holds several pages as children and shows one at a time. Switching changes flags on the pages
 * and leaves the child list alone. pages_ keeps its own reference to each page, and shown_ is an
 * index into it.
 */
#include "engine/LayerMultiplex.h"

#include "engine/Misuse.h"

namespace eng {

LayerMultiplex* LayerMultiplex::create() { return makeNode<LayerMultiplex>(); }

LayerMultiplex* LayerMultiplex::create(std::initializer_list<Node*> pages) {
    LayerMultiplex* m = create();
    if (m)
        for (Node* page : pages)
            if (page) m->addPage(page);  // a list may hold a failed create()
    return m;
}

LayerMultiplex* LayerMultiplex::createWithArray(const std::vector<Node*>& pages) {
    LayerMultiplex* m = create();
    if (m)
        for (Node* page : pages)
            if (page) m->addPage(page);  // a list may hold a failed create()
    return m;
}

LayerMultiplex::~LayerMultiplex() {
    // Balances the retain() in addPage().
    for (Node* page : pages_) page->release();
}

bool LayerMultiplex::addPage(Node* page) {
    // Adding a page twice is refused too, because the first addPage() gave it a parent.
    if (!page || page == this || page->getParent()) {
        Misuse::record(page && page != this ? MisuseKind::ChildHasParent : MisuseKind::BadChild, "LayerMultiplex page");
        return false;
    }
    page->retain();
    pages_.push_back(page);
    // Same z for all pages keeps child order equal to page order.
    addChild(page, 0);
    // The first page becomes the shown one. A third page has index 2, not 0, so it starts hidden.
    if (shown_ == kNoPage) shown_ = 0;
    showPage(page, static_cast<int>(pages_.size()) - 1 == shown_);
    return true;
}

void LayerMultiplex::switchTo(int index) {
    // A bad index leaves the current page showing.
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    shown_ = index;
    for (std::size_t i = 0; i < pages_.size(); ++i) showPage(pages_[i], static_cast<int>(i) == index);
}

Node* LayerMultiplex::getPage(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<std::size_t>(index)];
}

void LayerMultiplex::showPage(Node* page, bool shown) {
    page->setVisible(shown);
    page->setBlocksTouches(!shown);
}

}  // namespace eng
