#pragma once
// Values read from the save file that the map and the panel index tables with. They
// are made valid once, where the title reads them, so a damaged or hand-edited save
// can never index before or past a table.

class SavedValueRules {
public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastButton = 511;  // the end button; the map plays up to 510
    static constexpr int kFirstLock = 31;
    static constexpr int kLockStep = 15;

    // Into 1..511.
    static int reachedLevel(int saved);
    // Onto the grid 31 + 15k (the next one at or above the saved value), never below
    // the lock of the block that holds reached, at most 511.
    static int lockLevel(int saved, int reached);
    // 0, 1 or 22; anything else is English.
    static int language(int saved);
};
