#pragma once
// A one-by-one touch listener.
//
// onTouchBegan decides: true accepts the touch, false (or no callback) declines it. Only
// a listener that accepted gets that touch's moved, ended and cancelled calls. A
// swallowing listener that accepts ends the search; a non-swallowing one lets the touch
// go on to the next listener, which may accept it too.
#include <functional>

#include "engine/EventListener.h"

namespace eng {

class Event;
class Touch;

class TouchListener : public EventListener {
public:
    using Began = std::function<bool(Touch*, Event*)>;
    using Phase = std::function<void(Touch*, Event*)>;

    // Autoreleased, like nodes.
    static TouchListener* create();
    Kind kind() const override { return Kind::Touch; }

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    Began onTouchBegan;
    Phase onTouchMoved;
    Phase onTouchEnded;
    Phase onTouchCancelled;

private:
    TouchListener() = default;
    bool swallow_ = false;
};

}  // namespace eng
