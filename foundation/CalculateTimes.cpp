/*
 * Turns elapsed seconds into energy through the counters in GameData. Each tick first cashes in
 * the seconds already collected, then either collects one more or, at the cap, resets the count
 * and countdown.
 */
#include "foundation/CalculateTimes.h"

#include <algorithm>
#include <climits>

#include "foundation/GameData.h"

namespace {
constexpr int kSecondsPerPoint = 300;
}

CalculateTimes* CalculateTimes::create() { return eng::makeNode<CalculateTimes>(); }

void CalculateTimes::calculate() {
    updateTimes(0.f);
    schedule(&CalculateTimes::updateTimes, 1.0f);
}

void CalculateTimes::updateTimes(float) {
    GameData* data = GameData::getInstance();
    if (data->videoCooldown > 0)
        data->videoCooldown -= 1;
    else
        data->videoCooldown = 0;

    // 650 collected seconds give 2 points and leave 50 towards the next.
    const int points = data->energySeconds / kSecondsPerPoint;
    if (points > 0) {
        data->energySeconds -= points * kSecondsPerPoint;
        // Saturating: whatever lies above the cap is cut to it below.
        data->energy = static_cast<int>(std::min<long long>(static_cast<long long>(data->energy) + points, INT_MAX));
        data->savePowerData();  // once, however many points arrived
    }

    if (data->energy < data->energyMax) {
        data->energySeconds += 1;
        data->countdownMin = 4 - data->energySeconds / 60;
        // Runs from 60 down to 1, never 0: 75 collected seconds show 3 and 45, while 120 show 2
        // and 60, meaning three minutes.
        data->countdownSec = 60 - data->energySeconds % 60;
    } else {
        data->energy = data->energyMax;
        data->energySeconds = 0;
        data->countdownMin = 4;
        data->countdownSec = 60;
    }
}
