/*
 * Shows one of up to three picture nodes, chosen from the enabled and selected flags that MenuItem
 * keeps. The picture setters run replace() for ownership and parenting, then place() for centring,
 * then updateShown() for visibility. Each slot holds its own reference, so a node serving in two
 * slots is retained twice and released twice.
 */
#include "engine/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Callback callback) {
    return create(normal, pressed, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled, Callback callback) {
    if (!normal) return nullptr;
    MenuItemSprite* item = makeNode<MenuItemSprite>();
    if (!item) return nullptr;
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
    item->setDisabledImage(disabled);
    return item;
}

MenuItemSprite::~MenuItemSprite() {
    for (Node* picture : {normal_, pressed_, disabled_})
        if (picture) picture->release();
}

void MenuItemSprite::replace(Node*& slot, Node* picture) {
    if (slot == picture) return;
    Node* old = slot;
    slot = picture;
    if (picture) {
        // Retained before it leaves its old parent, whose reference may be the last one.
        picture->retain();
        // A picture that already serves in another slot is a child by now and must not be added
        // twice.
        if (picture->getParent() != this) {
            if (picture->getParent()) picture->removeFromParent(false);
            addChild(picture);
        }
    }
    if (old) {
        // The slot was overwritten above, so this sees only the remaining roles: if normal and
        // pressed are both A and normal becomes B, A stays a child for pressed.
        if (old != normal_ && old != pressed_ && old != disabled_) removeChild(old);
        old->release();
    }
}

void MenuItemSprite::place(Node* picture) {
    if (!picture) return;
    // With the flag left on, as layers have it, the picture's lower-left corner would land on the
    // item's centre.
    picture->setIgnoreAnchorForPosition(false);
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void MenuItemSprite::setNormalImage(Node* picture) {
    replace(normal_, picture);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    // The centre moved with the size: re-place every picture.
    place(normal_);
    place(pressed_);
    place(disabled_);
    updateShown();
}

void MenuItemSprite::setSelectedImage(Node* picture) {
    replace(pressed_, picture);
    place(pressed_);
    updateShown();
}

void MenuItemSprite::setDisabledImage(Node* picture) {
    replace(disabled_, picture);
    place(disabled_);
    updateShown();
}

Node* MenuItemSprite::getShownImage() const {
    if (!isEnabled()) return disabled_ ? disabled_ : normal_;
    if (isSelected() && pressed_) return pressed_;
    return normal_;
}

void MenuItemSprite::updateShown() {
    Node* shown = getShownImage();
    // Hide all first: one node may fill several roles.
    for (Node* picture : {normal_, pressed_, disabled_})
        if (picture) picture->setVisible(false);
    if (shown) shown->setVisible(true);
}

void MenuItemSprite::selected() {
    // The base call goes first because getShownImage() reads the flag it sets.
    MenuItem::selected();
    updateShown();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShown();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateShown();
}

}  // namespace eng
