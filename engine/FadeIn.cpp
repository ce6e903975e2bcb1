/*
 * Makes autoreleased fades towards full opacity, leaving the stepping to FadeTo; create returns
 * null when allocation fails.
 */
#include "engine/FadeIn.h"

#include <new>

#include "engine/ActionText.h"

namespace eng {

FadeIn* FadeIn::create(float seconds) {
    FadeIn* action = new (std::nothrow) FadeIn(toTicks(seconds));
    if (action) action->autorelease();
    return action;
}

std::string FadeIn::describe() const { return ActionText::timed("FadeIn", duration()); }

}  // namespace eng
