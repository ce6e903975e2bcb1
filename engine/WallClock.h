#pragma once
// Wall-clock time and the local date, separate from frame time. The system clock is
// the default source; tests and scripted runs set and advance a manual one.
#include <cstdint>

namespace eng {

struct LocalDate {
    int yearsSince1900 = 0;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
};

class WallClock {
public:
    static WallClock& instance();

    std::int64_t seconds() const;       // seconds since the epoch
    std::int64_t microseconds() const;  // microseconds since the epoch
    LocalDate localDate() const;

    // Manual mode: time and date stop following the system and change only on request.
    void setManual(std::int64_t seconds, LocalDate date);
    void advance(std::int64_t seconds);  // manual mode only
    void setDate(LocalDate date);        // manual mode only
    void useSystem();
    bool manual() const { return manual_; }

private:
    WallClock() = default;
    bool manual_ = false;
    std::int64_t manualMicros_ = 0;
    LocalDate manualDate_;
};

}  // namespace eng
