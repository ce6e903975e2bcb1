#include "engine/CallFunc.h"

#include <new>

namespace eng {

CallFunc* CallFunc::create(Function fn) {
    if (!fn) return nullptr;
    CallFunc* action = new (std::nothrow) CallFunc(std::move(fn));
    if (action) action->autorelease();
    return action;
}

void CallFunc::fire() {
    // The call may stop this action (target_ is cleared then): take the node first.
    Node* node = target_;
    fn_(node);
}

}  // namespace eng
