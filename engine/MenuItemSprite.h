#pragma once
// A button made of pictures: a normal one, and optionally a pressed and a disabled one.
//
// Rules:
// - Any node may be a picture (a sprite with children, a colour layer, an empty layer),
//   and one node may serve in several roles (normal and pressed). Pictures become
//   children of the item, centred on it: anchor (0.5, 0.5) at the item's centre.
// - The item's content size is the normal picture's content size when it is set.
// - Exactly one picture shows: the disabled one while disabled (the normal one when
//   there is none), else the pressed one while selected (the normal one when there is
//   none), else the normal one.
// - Replacing a picture removes the old one unless it still serves in another role.
#include "engine/MenuItem.h"

namespace eng {

class MenuItemSprite : public MenuItem {
public:
    // Null without a normal picture.
    static MenuItemSprite* create(Node* normal, Node* pressed, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled, Callback callback);
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* pressed, T* target, void (T::*fn)(Ref*)) {
        return create(normal, pressed, nullptr, bind(target, fn));
    }
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled, T* target, void (T::*fn)(Ref*)) {
        return create(normal, pressed, disabled, bind(target, fn));
    }
    ~MenuItemSprite() override;
    const char* kind() const override { return "MenuItemSprite"; }

    void setNormalImage(Node* picture);
    void setSelectedImage(Node* picture);
    void setDisabledImage(Node* picture);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }
    // The picture now showing.
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    // Puts picture into slot, taking care of the node it replaces.
    void replace(Node*& slot, Node* picture);
    void place(Node* picture);
    void updateShown();

    Node* normal_ = nullptr;  // each picture holds a reference of ours too
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace eng
