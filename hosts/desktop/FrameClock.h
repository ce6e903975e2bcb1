#pragma once
// Turns real time into the engine's fixed 1/60 s steps: elapsed time accumulates and
// each whole step is handed out, at most kMaxSteps for one call, so that a stall (a
// dragged window, a debugger) does not replay seconds of game at once; the time beyond
// the cap is dropped.
#include <cstdint>

class FrameClock {
public:
    static constexpr int kMaxSteps = 4;
    static constexpr std::int64_t kStepMicros = 16667;  // one 1/60 s frame, rounded

    // How many steps are due after elapsedMicros more of real time.
    int advance(std::int64_t elapsedMicros);
    std::int64_t pendingMicros() const { return pending_; }

private:
    std::int64_t pending_ = 0;
};
