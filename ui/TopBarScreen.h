#pragma once
// The opening that the screens over the map share (the pre-level panel, the kitchen,
// food and album screens, the store and the not-enough hint):
// - the screen takes every touch (Utils::takeEveryTouch), so nothing below is touched
//   while it is open; when that listener cannot be made nothing is added;
// - a dim backdrop (dimColor) at z 0 covers what is below;
// - a screen with its own top bar gets the bar at z 1 with the screen's origin id; the
//   bar is made before the screen's build timer is set, so in the frame both are due the
//   bar's drop-in runs first;
// - the panel the screen builds fills the visible rectangle, anchored at its centre, and
//   starts small to pop in (ActionUtil::popInAction).
#include "engine/Node.h"

namespace eng {
class ColorLayer;
class Layer;
}  // namespace eng
class TopInformation;

class TopBarScreen {
public:
    // The screen's own top bar.
    struct Bar {
        int originId = 0;           // TopInformation::originId
        bool passesOrigin = false;  // TopInformation::passesOrigin
    };
    // What the opening made; a node that could not be made is null.
    struct Parts {
        bool opened = false;  // false: the touch listener could not be made, nothing added
        eng::ColorLayer* dim = nullptr;
        TopInformation* bar = nullptr;
    };

    // Every touch and the backdrop, without a bar.
    static Parts open(eng::Node* screen);
    // Every touch, the backdrop and the bar.
    static Parts open(eng::Node* screen, const Bar& bar);
    // The same, then build runs once after delay (the screen's panel).
    template <class T>
    static Parts open(T* screen, const Bar& bar, void (T::*build)(float), float delay) {
        const Parts parts = open(screen, bar);
        if (parts.opened) screen->scheduleOnce(build, delay);
        return parts;
    }

    // The screen's panel, put on the screen at z with its origin at `at`: the visible size,
    // anchored at its centre, at startScale. Null when it could not be made.
    static eng::Layer* addPanel(eng::Node* screen, float startScale, int z, const eng::Vec2& at = eng::Vec2(0.f, 0.f));
};
