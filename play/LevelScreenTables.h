#pragma once
// Places of the level screen: backgrounds by level, counter slots, locks and where
// each ingredient lies on the bowl. Data only; values in level_screen_tables.cpp.

struct LevelBackground {
    int lastLevel;  // the run of levels up to this one
    int picture;    // "levelBg_%d.png"
};
extern const LevelBackground kLevelBackgrounds[];
extern const int kLevelBackgroundCount;

// Design points of counter slots 1 to 16 (index slot - 1): the button's centre, and
// the slot's card in the phone popup.
constexpr int kCounterSlots = 16;
extern const float kSlotPositions[kCounterSlots][2];
extern const float kPhoneCardPositions[kCounterSlots][2];

// Lock k = 1 to 16 at index k - 1: x from the centre and y, both in parts of the top y.
constexpr int kLockCount = 16;
extern const float kLockPositions[kLockCount][2];

// Design point of ingredient id 98 to 183 on the bowl, index id - 98.
constexpr int kBowlPositionCount = 86;
extern const float kBowlPositions[kBowlPositionCount][2];
