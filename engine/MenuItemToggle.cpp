/*
 * Shows one of several menu items and steps to the next on each press. index_ names the current
 * one, and show() hides the others and gives the toggle the current one's size. The pressed and
 * enabled states are kept by MenuItem and passed down to the sub-items, but a press runs only the
 * toggle's callback, not theirs.
 */
#include "engine/MenuItemToggle.h"

#include "engine/Misuse.h"

namespace eng {

MenuItemToggle* MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items) {
    return createWithArray(std::move(callback), std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::createWithArray(Callback callback, const std::vector<MenuItem*>& items) {
    MenuItemToggle* toggle = makeNode<MenuItemToggle>();
    if (!toggle) return nullptr;
    toggle->setCallback(std::move(callback));
    for (MenuItem* item : items)
        if (item) toggle->addSubItem(item);  // a list may hold a failed create()
    return toggle;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : items_) item->release();
}

bool MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item || item->getParent()) {
        Misuse::record(item ? MisuseKind::ChildHasParent : MisuseKind::BadChild, "MenuItemToggle item");
        return false;
    }
    item->retain();
    items_.push_back(item);
    addChild(item);
    // A sub-item added late takes over the toggle's enabled state, replacing its own.
    item->setEnabled(isEnabled());
    show();
    return true;
}

// index_ is 0 even while the list is empty, so the range check is what yields null then.
MenuItem* MenuItemToggle::getSelectedItem() const { return index_ < items_.size() ? items_[index_] : nullptr; }

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= items_.size() || index == index_) return;
    // The pressed look belongs to the sub-item that was showing.
    if (MenuItem* old = getSelectedItem()) old->unselected();
    index_ = index;
    show();
    // If the index changes while the toggle is pressed, the pressed look passes to the new
    // sub-item.
    if (isSelected()) items_[index_]->selected();
}

void MenuItemToggle::show() {
    MenuItem* current = getSelectedItem();
    for (MenuItem* item : items_) item->setVisible(item == current);
    if (!current) return;
    // The size is set first because the centre below is computed from it.
    setContentSize(current->getContentSize());
    current->setIgnoreAnchorForPosition(false);
    current->setAnchorPoint(Vec2(0.5f, 0.5f));
    current->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Three sub-items give 0, 1, 2, 0. The empty check avoids a remainder by zero, and a toggle
    // without sub-items still calls its callback.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

}  // namespace eng
