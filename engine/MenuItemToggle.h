#pragma once
// An item that cycles through sub-items (a switch with an on and an off look).
//
// Rules:
// - Sub-items are children in the order given; only the one at the selected index is
//   visible, centred on the toggle, whose content size is that sub-item's.
// - A new toggle selects index 0. setSelectedIndex changes what shows without a
//   callback; an index out of range changes nothing.
// - activate() (while enabled) advances the index cyclically, then calls the callback,
//   which so reads the new index.
// - Pressing shows the pressed look of the current sub-item; enabling reaches them all.
#include <initializer_list>
#include <vector>

#include "engine/MenuItem.h"

namespace eng {

class MenuItemToggle : public MenuItem {
public:
    // Null sub-items are skipped.
    static MenuItemToggle* create(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithArray(Callback callback, const std::vector<MenuItem*>& items);
    template <class T>
    static MenuItemToggle* create(T* target, void (T::*fn)(Ref*), std::initializer_list<MenuItem*> items) {
        return create(bind(target, fn), items);
    }
    ~MenuItemToggle() override;
    const char* kind() const override { return "MenuItemToggle"; }

    // Refuses (false) a null item or one that already has a parent, recorded as misuse.
    bool addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return items_; }
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return index_; }
    // Null while there are no sub-items.
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    void show();

    std::vector<MenuItem*> items_;  // retained, besides being children
    std::size_t index_ = 0;
};

}  // namespace eng
