#pragma once
// The one source of randomness for game code. uniform() gives a number in [0, 1),
// strictly below 1. next48() is a seeded 48-bit linear congruential generator (the
// classic a = 0x5DEECE66D, c = 11) whose high 31 bits serve index draws. Tests queue
// exact values for either kind, and every draw is recorded for them to read.
#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

class Random {
public:
    static Random& instance();

    double uniform();              // [0, 1)
    std::int32_t nextIndexDraw();  // [0, 2^31), for "draw mod n"
    void seed(std::uint32_t seed);

    // Test control: queued values are returned before the generator is used.
    void queueUniform(double value);  // clamped into [0, 1)
    void queueIndexDraw(std::int32_t value);
    void clearQueues();
    struct Draw {
        bool uniform;
        double value;
    };
    const std::vector<Draw>& draws() const { return draws_; }
    void clearDraws() { draws_.clear(); }

private:
    Random();
    std::uint64_t step48();
    std::uint64_t state_;
    std::deque<double> queuedUniform_;
    std::deque<std::int32_t> queuedIndex_;
    std::vector<Draw> draws_;
};

}  // namespace eng
