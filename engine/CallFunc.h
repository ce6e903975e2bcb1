#pragma once
// An instant step that calls a function with the acting node.
//
// The bound object of create(target, fn) is kept as a plain pointer, not retained: the
// caller keeps it alive for as long as the action may still run (usually it is the
// acting node or one of its ancestors, whose removal with cleanup stops the action).
// A call that comes after a remove-self step in the same sequence still runs; the node
// is then detached but alive until the frame ends.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/InstantAction.h"
#include "engine/Node.h"

namespace eng {

class CallFunc : public InstantAction {
public:
    using Function = std::function<void(Node*)>;

    // Null when fn is empty or allocation fails.
    static CallFunc* create(Function fn);
    // A member function of target's class (or of a base of it) that takes the acting
    // node; null when target or fn is null.
    template <class T, class C>
    static CallFunc* create(T* target, void (C::*fn)(Node*)) {
        static_assert(std::is_base_of<C, T>::value, "fn must be a member of target's class");
        if (!target || !fn) return nullptr;
        C* object = target;
        return create(Function([object, fn](Node* node) { (object->*fn)(node); }));
    }
    // The same for a call-back that takes the acting node as a plain Ref.
    template <class T, class C>
    static CallFunc* create(T* target, void (C::*fn)(Ref*)) {
        static_assert(std::is_base_of<C, T>::value, "fn must be a member of target's class");
        if (!target || !fn) return nullptr;
        C* object = target;
        return create(Function([object, fn](Node* node) { (object->*fn)(node); }));
    }

    std::string describe() const override { return "CallFunc"; }

protected:
    explicit CallFunc(Function fn) : fn_(std::move(fn)) {}
    void fire() override;

private:
    Function fn_;
};

}  // namespace eng
