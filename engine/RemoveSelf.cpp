/*
 * Creates the action already handed to the release pool; firing it without a target does nothing.
 */
#include "engine/RemoveSelf.h"

#include <new>

#include "engine/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create() {
    RemoveSelf* action = new (std::nothrow) RemoveSelf();
    if (action) action->autorelease();
    return action;
}

void RemoveSelf::fire() {
    if (target_) target_->removeFromParent(true);
}

}  // namespace eng
