#pragma once
// Turns a group's proportion t into a whole-tick position inside it. Groups step their
// parts by tick differences of these positions, so the parts' time adds up exactly and
// an instant step on a boundary fires in the update that reaches it (positions are
// rounded to the nearest tick, which absorbs the rounding of an eased t).
#include <cmath>

#include "engine/Ticks.h"

namespace eng {

class ActionClock {
public:
    static Ticks position(double t, Ticks duration) {
        if (!(t > 0.0) || duration <= 0) return t >= 1.0 ? duration : 0;
        if (t >= 1.0) return duration;
        const Ticks p = static_cast<Ticks>(std::llround(t * static_cast<double>(duration)));
        return p < duration ? p : duration;
    }
};

}  // namespace eng
