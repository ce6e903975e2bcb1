/*
 * Builds one-button menus in two stages. addMenuFrame turns frame names into a normal and a
 * pressed picture, with an optional overlay on each, and passes them to addSpriteMenu, which wraps
 * them in an item and the item in a menu. A null at a required stage ends the build with null,
 * before anything reaches parent.
 */
#include "foundation/Utils.h"

#include <utility>

#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "foundation/SharedConstants.h"

namespace {

void addCentredOverlay(const std::string& frame, eng::Node* parent) {
    if (!parent) return;
    eng::Sprite* overlay = eng::Sprite::createWithSpriteFrameName(frame);
    if (!overlay) return;
    // Half the parent's content size is its middle in its own coordinates: 80 x 60 gives (40, 30).
    const eng::Size& size = parent->getContentSize();
    overlay->setPosition(size.width / 2.f, size.height / 2.f);
    parent->addChild(overlay);
}

}  // namespace

eng::Menu* Utils::addMenuFrame(const std::string& normal, const std::string& pressed, const std::string& overlay,
                               eng::MenuItem::Callback callback, int tag, const eng::Vec2& pos, eng::Node* parent,
                               int z, float scale, std::uint8_t opacity, const eng::Vec2& anchor) {
    eng::Sprite* normalPicture = eng::Sprite::createWithSpriteFrameName(normal);
    eng::Sprite* pressedPicture = eng::Sprite::createWithSpriteFrameName(pressed.empty() ? normal : pressed);
    // Both pictures are required here, although addSpriteMenu accepts a null pressed one: a
    // pressed name that yields no sprite means no button.
    if (!normalPicture || !pressedPicture) return nullptr;
    if (pressed.empty()) pressedPicture->setColor(pressedTint);
    if (!overlay.empty()) {
        addCentredOverlay(overlay, normalPicture);
        addCentredOverlay(overlay, pressedPicture);
    }
    return addSpriteMenu(normalPicture, pressedPicture, std::move(callback), tag, pos, parent, z, scale, opacity,
                         anchor);
}

eng::Menu* Utils::addSpriteMenu(eng::Node* normalNode, eng::Node* pressedNode, eng::MenuItem::Callback callback,
                                int tag, const eng::Vec2& pos, eng::Node* parent, int z, float scale,
                                std::uint8_t opacity, const eng::Vec2& anchor) {
    if (!normalNode) return nullptr;
    // Each level passes its opacity on, so fading the menu fades every picture in it.
    normalNode->setCascadeOpacityEnabled(true);
    if (pressedNode) pressedNode->setCascadeOpacityEnabled(true);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(normalNode, pressedNode, std::move(callback));
    if (!item) return nullptr;
    item->setCascadeOpacityEnabled(true);
    // Scale, opacity and anchor go on the item while the menu takes the position; the tag goes on
    // both, so either can be identified by it.
    item->setTag(tag);
    item->setScale(scale);
    item->setOpacity(opacity);
    item->setAnchorPoint(anchor);
    eng::Menu* menu = eng::Menu::createWithItem(item);
    if (!menu) return nullptr;
    menu->setCascadeOpacityEnabled(true);
    menu->setPosition(pos);
    menu->setTag(tag);
    if (parent) parent->addChild(menu, z);
    return menu;
}
