/*
 * Clamps or rounds each saved number without touching the save or any shared state, so the
 * functions can be called in any order.
 */
#include "menus/SavedValueRules.h"

#include <algorithm>
#include <climits>

int SavedValueRules::reachedLevel(int saved) { return std::clamp(saved, kFirstLevel, kLastButton); }

int SavedValueRules::lockLevel(int saved, int reached) {
    // Works for an unclamped reached as well. With saved 47 and reached 80, saved rounds up to 61,
    // the block lock is 31 + 49 / 15 * 15 = 76, and the larger one, 76, is returned.
    reached = reachedLevel(reached);
    // The block of reached: levels below 31 have none, so their lock is 31.
    const int blockLock =
        reached < kFirstLock ? kFirstLock : kFirstLock + (reached - kFirstLock) / kLockStep * kLockStep;
    int lock = kFirstLock;
    if (saved > kFirstLock) {
        const long long steps = (static_cast<long long>(saved) - kFirstLock + kLockStep - 1) / kLockStep;
        // Rounding up near INT_MAX can pass the int range, so the cut to 511 is made in 64 bits
        // before the cast.
        lock = static_cast<int>(std::min<long long>(kFirstLock + steps * kLockStep, kLastButton));
    }
    return std::min(std::max(lock, blockLock), kLastButton);
}

int SavedValueRules::language(int saved) { return saved == 1 || saved == 22 ? saved : 0; }

int SavedValueRules::energyCap(int saved) { return std::clamp(saved, kFirstRunEnergyCap, kRaisedEnergyCap); }

int SavedValueRules::energy(int saved) { return std::clamp(saved, 0, kRaisedEnergyCap); }

int SavedValueRules::energySeconds(unsigned int saved) {
    return saved > static_cast<unsigned int>(INT_MAX) ? 0 : static_cast<int>(saved);
}

int SavedValueRules::spentStars(int saved) { return std::clamp(saved, 0, kMostStars); }

int SavedValueRules::firstDrinkMachine(int saved) { return std::max(saved, 1); }
