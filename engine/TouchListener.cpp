/*
 * Creates touch listeners already autoreleased, so whoever keeps one must retain it.
 */
#include "engine/TouchListener.h"

#include <new>

namespace eng {

TouchListener* TouchListener::create() {
    auto* listener = new (std::nothrow) TouchListener();
    if (listener) listener->autorelease();
    return listener;
}

}  // namespace eng
