/*
 * Serves time and date from the system clock or from values set by hand; one flag picks the source
 * for both, so they switch together.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <ctime>

namespace eng {

WallClock& WallClock::instance() {
    static WallClock clock;
    return clock;
}

std::int64_t WallClock::microseconds() const {
    if (manual_) return manualMicros_;
    using namespace std::chrono;
    return duration_cast<std::chrono::microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::seconds() const { return microseconds() / 1000000; }

LocalDate WallClock::localDate() const {
    if (manual_) return manualDate_;
    std::time_t now = static_cast<std::time_t>(seconds());
    // tm_mon counts from 0, hence the + 1 below; tm_year is already years since 1900.
    std::tm parts{};
    localtime_r(&now, &parts);
    return LocalDate{parts.tm_year, parts.tm_mon + 1, parts.tm_mday};
}

void WallClock::setManual(std::int64_t secs, LocalDate date) {
    manual_ = true;
    manualMicros_ = secs * 1000000;
    manualDate_ = date;
}

// The manual date stays put even when the added seconds cross midnight; only setDate or setManual
// changes it.
void WallClock::advance(std::int64_t secs) {
    if (manual_) manualMicros_ += secs * 1000000;
}

void WallClock::setDate(LocalDate date) {
    if (manual_) manualDate_ = date;
}

void WallClock::useSystem() { manual_ = false; }

}  // namespace eng
