/*
 * Builds autoreleased waits whose length is converted from seconds to ticks once, at creation;
 * update() leaves the node untouched.
 */
#include "engine/DelayTime.h"

#include <new>

#include "engine/ActionText.h"

namespace eng {

DelayTime* DelayTime::create(float seconds) {
    DelayTime* action = new (std::nothrow) DelayTime(toTicks(seconds));
    if (action) action->autorelease();
    return action;
}

std::string DelayTime::describe() const { return ActionText::timed("DelayTime", duration()); }

}  // namespace eng
