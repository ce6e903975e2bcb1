#pragma once
// A layer that holds pages and shows exactly one of them.
//
// Rules:
// - Pages are children of the switcher, in page order; they stay in the running tree
//   while hidden, so their timers and actions keep running and their state is kept.
// - The shown page is visible and takes touches; every other page is invisible and
//   blocks touches for its whole subtree. A touch taken on a page that is then hidden
//   is cancelled for it (EventDispatcher.h, cut off).
// - A new switcher shows page 0; a page added later is hidden unless it is the first.
// - switchTo with an index out of range changes nothing.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Layer.h"

namespace eng {

class LayerMultiplex : public Layer {
public:
    static constexpr int kNoPage = -1;

    static LayerMultiplex* create();
    // Null entries are skipped.
    static LayerMultiplex* create(std::initializer_list<Node*> pages);
    static LayerMultiplex* createWithArray(const std::vector<Node*>& pages);
    ~LayerMultiplex() override;
    const char* kind() const override { return "LayerMultiplex"; }

    // Appends a page; a null page or one that already has a parent is refused (false)
    // and recorded as misuse.
    bool addPage(Node* page);
    void switchTo(int index);
    int getEnabledIndex() const { return shown_; }
    Node* getPage(int index) const;
    Node* getShownPage() const { return getPage(shown_); }
    std::size_t getPageCount() const { return pages_.size(); }

protected:
    LayerMultiplex() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    static void showPage(Node* page, bool shown);
    std::vector<Node*> pages_;  // retained, besides being children
    int shown_ = kNoPage;
};

}  // namespace eng
