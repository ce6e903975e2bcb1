/*
 * Turns one finger at a time into item presses. The listener built in init() forwards touches to
 * began, moved, ended and cancelled, which find the item under the point with itemAt() and hand it
 * to select(). tracking_ spans one touch, and the later handlers do nothing without it. The
 * selection can be null while tracking goes on, when the finger has slid off the items.
 */
#include "engine/Menu.h"

#include "engine/EventDispatcher.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace eng {

Menu* Menu::create() { return makeNode<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = makeNode<Menu>();
    if (!menu) return nullptr;
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

Menu* Menu::createWithItem(MenuItem* item) { return create({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = makeNode<Menu>();
    if (!menu) return nullptr;
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

// The listener's callbacks hold a plain pointer to this menu, so the listener is taken out of the
// dispatcher before the menu goes.
Menu::~Menu() {
    if (selected_) selected_->release();
    if (listener_) {
        EventDispatcher::instance().removeListener(listener_);
        listener_->release();
    }
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    listener_ = TouchListener::create();
    if (!listener_) return false;
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return began(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { moved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { ended(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { cancelled(t, e); };
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // Cleanup drops the registration; a menu that is added again registers anew.
    if (!listener_->isRegistered()) EventDispatcher::instance().addWithSceneGraphPriority(listener_, this);
}

// Clearing tracking_ turns a later moved or ended of the same touch into a no-op.
void Menu::onExit() {
    if (tracking_) {
        select(nullptr);
        tracking_ = false;
    }
    Layer::onExit();
}

MenuItem* Menu::itemAt(const Vec2& world) const {
    const std::vector<Node*>& children = getChildren();
    // Topmost first: the reverse of draw order.
    for (std::size_t i = children.size(); i-- > 0;) {
        // Children that are not menu items are passed over, so a decoration on top does not block
        // the item below it.
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selected_) return;
    // Held while selected: the game may remove an item under the finger.
    if (MenuItem* old = selected_) {
        // Cleared before the virtual call, so code run by unselected() already finds nothing
        // selected. The release comes last because it may free the item.
        selected_ = nullptr;
        old->unselected();
        old->release();
    }
    if (item) {
        item->retain();
        selected_ = item;
        item->selected();
    }
}

bool Menu::began(Touch* touch, Event*) {
    // Declining a second finger while one is tracked leaves the first finger's selection alone.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::moved(Touch* touch, Event*) {
    if (!tracking_) return;
    select(itemAt(touch->getLocation()));
}

void Menu::ended(Touch*, Event*) {
    if (!tracking_) return;
    // Reset before the callback, so if the press takes the menu off the running tree, onExit()
    // finds no touch to drop.
    tracking_ = false;
    MenuItem* item = selected_;
    if (!item) return;
    // The press may remove this menu or the item; both live until the callback returns.
    retain();
    // select(nullptr) gives up the selection's own reference, so this one keeps the item valid for
    // activate().
    item->retain();
    select(nullptr);
    // An item removed from the menu during the touch is still held as selected; the parent check
    // keeps it from firing.
    if (enabled_ && item->getParent() == this) item->activate();
    item->release();
    release();
}

void Menu::cancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    select(nullptr);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    if (children.empty()) return;
    // Starting at -padding cancels the one gap too many that the loop adds: widths 40 and 60 with
    // padding 10 give -10 + 50 + 70 = 110.
    float width = -padding;
    for (const Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width * 0.5f;
    for (Node* child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        // In that row x starts at -55, so the items are placed at -35 and 25.
        child->setPosition(x + w * 0.5f, 0.f);
        x += w + padding;
    }
}

}  // namespace eng
