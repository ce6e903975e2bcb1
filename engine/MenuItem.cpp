#include "engine/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = makeNode<MenuItem>();
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this item or replace itself.
    retain();
    Callback callback = callback_;
    callback(this);
    release();
}

bool MenuItem::hitTest(const Vec2& world) const {
    const Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).contains(local);
}

}  // namespace eng
