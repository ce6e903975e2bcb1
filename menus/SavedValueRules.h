#pragma once
// Values read from the save file, made valid once, where the title reads them: a damaged
// or hand-edited save can never index before or past a table, stick a tutorial, or take
// a counter to where arithmetic on it overflows. Each is brought into the range that the
// game itself ever writes.
#include "foundation/SharedConstants.h"

class SavedValueRules {
public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastButton = 511;  // the end button; the map plays up to 510
    static constexpr int kFirstLock = 31;
    static constexpr int kLockStep = 15;
    static constexpr int kFirstRunEnergyCap = 15;
    static constexpr int kRaisedEnergyCap = 24;         // after the one-time raise by 9
    static constexpr int kMostStars = 3 * kLevelCount;  // three on every playable level

    // Into 1..511.
    static int reachedLevel(int saved);
    // Onto the grid 31 + 15k (the next one at or above the saved value), never below
    // the lock of the block that holds reached, at most 511.
    static int lockLevel(int saved, int reached);
    // 0, 1 or 22; anything else is English.
    static int language(int saved);
    // Into 15..24, before and after the raise.
    static int energyCap(int saved);
    // Into 0..24; the clock's first tick brings energy above a lower cap down to it.
    static int energy(int saved);
    // Seconds toward the next point are never negative; a value past the signed range
    // (a damaged or earlier file) would credit millions of points, so it counts as 0.
    static int energySeconds(unsigned int saved);
    // Into 0..1530: never more than could have been won.
    static int spentStars(int saved);
    // At least 1: a first run has drink machine 1 and nothing takes it away; without it
    // the drink tutorial's customer orders nothing and level 2 never goes on.
    static int firstDrinkMachine(int saved);
};
