/*
 * Each draw takes the front of its own queue if a value waits there, and otherwise advances the
 * 48-bit state that both kinds share. A queued value therefore leaves the generated sequence where
 * it was, while mixing the two kinds of draw changes what each gets from it.
 */
#include "engine/Random.h"

#include <cmath>

namespace eng {
namespace {
constexpr std::uint64_t kMask48 = (std::uint64_t{1} << 48) - 1;
constexpr std::uint64_t kMul = 0x5DEECE66DULL;
constexpr std::uint64_t kAdd = 0xBULL;
constexpr std::size_t kDrawLogLimit = 1 << 16;  // keeps a long run's log bounded
}  // namespace

Random& Random::instance() {
    static Random random;
    return random;
}

Random::Random() { seed(0); }

// Equal seeds replay equal sequences; seed 1 gives state 0x1330E. Queued values stay queued.
void Random::seed(std::uint32_t s) { state_ = ((static_cast<std::uint64_t>(s) << 16) | 0x330E) & kMask48; }

std::uint64_t Random::step48() {
    state_ = (state_ * kMul + kAdd) & kMask48;
    return state_;
}

double Random::uniform() {
    double v;
    if (!queuedUniform_.empty()) {
        v = queuedUniform_.front();
        queuedUniform_.pop_front();
    } else {
        v = static_cast<double>(step48()) / static_cast<double>(kMask48 + 1);
    }
    if (draws_.size() < kDrawLogLimit) draws_.push_back({true, v});
    return v;
}

std::int32_t Random::nextIndexDraw() {
    std::int32_t v;
    if (!queuedIndex_.empty()) {
        v = queuedIndex_.front();
        queuedIndex_.pop_front();
    } else {
        // Dropping 17 of 48 bits leaves 31, so the result cannot be negative.
        v = static_cast<std::int32_t>(step48() >> 17);
    }
    if (draws_.size() < kDrawLogLimit) draws_.push_back({false, static_cast<double>(v)});
    return v;
}

void Random::queueUniform(double value) {
    // Negated so that NaN fails the test too and becomes 0.
    if (!(value >= 0.0)) value = 0.0;
    if (value >= 1.0) value = std::nextafter(1.0, 0.0);
    queuedUniform_.push_back(value);
}

void Random::queueIndexDraw(std::int32_t value) { queuedIndex_.push_back(value < 0 ? 0 : value); }

void Random::clearQueues() {
    queuedUniform_.clear();
    queuedIndex_.clear();
}

}  // namespace eng
