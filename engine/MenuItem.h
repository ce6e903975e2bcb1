#pragma once
// A button inside a Menu. Items are nodes; what they show are their children.
//
// Rules:
// - Anchor (0.5, 0.5); opacity cascades to the pictures.
// - activate() calls the callback with the item as sender, only while the item is
//   enabled. The callback is a function or a member function of a target; the target is
//   not retained and must outlive the item (it is normally the layer that holds it).
// - selected()/unselected() are the pressed look while a finger is on the item.
// - The menu hit-tests an item by its content rectangle in the item's own space.
#include <functional>
#include <type_traits>

#include "engine/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = nullptr);
    template <class T>
    static MenuItem* create(T* target, void (T::*fn)(Ref*)) {
        return create(bind(target, fn));
    }
    bool init() override;
    const char* kind() const override { return "MenuItem"; }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    template <class T>
    void setCallback(T* target, void (T::*fn)(Ref*)) {
        callback_ = bind(target, fn);
    }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    // The content rectangle in the item's own space holds this world point.
    bool hitTest(const Vec2& world) const;

protected:
    MenuItem() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

    template <class T>
    static Callback bind(T* target, void (T::*fn)(Ref*)) {
        static_assert(std::is_base_of<Ref, T>::value, "callback targets are engine objects");
        if (!target || !fn) return nullptr;
        return [target, fn](Ref* sender) { (target->*fn)(sender); };
    }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
