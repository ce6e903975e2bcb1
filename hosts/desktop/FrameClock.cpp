/*
 * Carries the remainder of elapsed time between calls: 40000 microseconds give 2 steps and leave
 * 6666 pending.
 */
#include "FrameClock.h"

int FrameClock::advance(std::int64_t elapsedMicros) {
    if (elapsedMicros > 0) pending_ += elapsedMicros;
    int steps = 0;
    while (pending_ >= kStepMicros && steps < kMaxSteps) {
        pending_ -= kStepMicros;
        ++steps;
    }
    if (steps == kMaxSteps && pending_ >= kStepMicros) pending_ %= kStepMicros;
    return steps;
}
