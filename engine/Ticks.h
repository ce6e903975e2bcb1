#pragma once
// Engine time is counted in integer ticks so that repeated frames add up without drift:
// 600,000 ticks a second makes a 1/60 s frame exactly 10,000 ticks, and 0.1 s, 0.25 s
// and 1.0 s whole multiples of it.
#include <cmath>
#include <cstdint>

namespace eng {

using Ticks = std::int64_t;
constexpr Ticks kTicksPerSecond = 600000;
constexpr Ticks kTicksPerFrame60 = kTicksPerSecond / 60;

inline Ticks toTicks(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}
inline float toSeconds(Ticks ticks) {
    return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond));
}

}  // namespace eng
