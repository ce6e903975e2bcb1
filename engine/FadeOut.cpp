/*
 * Makes autoreleased fades towards zero opacity; FadeTo interpolates, and a failed allocation
 * gives null instead of throwing.
 */
#include "engine/FadeOut.h"

#include <new>

#include "engine/ActionText.h"

namespace eng {

FadeOut* FadeOut::create(float seconds) {
    FadeOut* action = new (std::nothrow) FadeOut(toTicks(seconds));
    if (action) action->autorelease();
    return action;
}

std::string FadeOut::describe() const { return ActionText::timed("FadeOut", duration()); }

}  // namespace eng
