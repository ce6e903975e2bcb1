#pragma once
// Every key of the save file, each spelled once. The texts are the file's own and never
// change: a renamed key loses that value for every existing player. A key that reads 0
// until first written says so; "first run" is what a new save starts with.
#include "foundation/SaveKey.h"

namespace SaveKeys {

// Game1
// Highest unlocked level, 1..511 (511 once level 510 is won). First run 1.
inline constexpr SignedKey kReachedLevel{"Game1", "game1"};
// Day of the last video count: "%d%02d%02d" of years since 1900, month 1-12, day.
inline constexpr SignedKey kVideoDate{"Game1", "dateAdDate"};
// Rewarded videos counted on that day.
inline constexpr SignedKey kVideoCount{"Game1", "dateAdCount"};

// Game2
// Coin balance. Older saves may hold its "%d" image; the unsigned reader maps it back.
inline constexpr UnsignedKey kCoins{"Game2", "game2"};
// game1_<prize id>: "1" once that capsule prize has been drawn.
inline constexpr SaveKeyFamily kPrizeDrawn{"Game2", "game1"};

// Game3
// Cash balance; like the coins, unsigned.
inline constexpr UnsignedKey kCash{"Game3", "game3"};

// Game4, Game5, Game6
// Energy points. First run 15.
inline constexpr SignedKey kEnergy{"Game4", "game4"};
// Energy cap. First run 15, raised by 9 once per save.
inline constexpr SignedKey kEnergyMax{"Game5", "game5"};
// "1" once the cap has been raised; written together with kEnergyMax.
inline constexpr SignedKey kEnergyCapRaised{"Game5", "addPowerMax"};
// Stars spent on food upgrades.
inline constexpr SignedKey kSpentStars{"Game6", "game6"};

// Game7, Game8
// Wall-clock seconds modulo 10,000,000 at the last save. First run: time of creation.
inline constexpr UnsignedKey kTimeStamp{"Game7", "game7"};
// Seconds collected toward the next energy point; never negative, 300 make a point.
inline constexpr UnsignedKey kEnergySeconds{"Game8", "game8"};

// Game9
// Level of the next lock on the map. First run 31, then +15 per opened lock.
inline constexpr SignedKey kLockLevel{"Game9", "game9"};

// Game10, Game11, Game12: game10_<level> etc., levels from 1.
// Best stars of the level, 0..3.
inline constexpr SaveKeyFamily kLevelStars{"Game10", "game10"};
// Cash already awarded for the level's stars.
inline constexpr SaveKeyFamily kLevelCashAward{"Game11", "game11"};
// Energy already awarded for the level's stars.
inline constexpr SaveKeyFamily kLevelEnergyAward{"Game12", "game12"};

// Game13
// game13_<food id 101..183>: food upgrade level 0..4. Older saves used game13_0..82
// (food index); those keys are moved once and left in place.
inline constexpr SaveKeyFamily kFoodLevel{"Game13", "game13"};
// "1" once the old food keys have been moved; written with the moved levels.
inline constexpr SignedKey kFoodKeysMoved{"Game13", "gFoodUpReset"};

// Game14: game14_<item id 1..7>: kitchen item level. First run 1 for items 1, 6 and 7.
inline constexpr SaveKeyFamily kKitchenLevel{"Game14", "game14"};

// Game15, Game16, Game17: album state 0 locked, 1 claimable, 2 claimed.
// game15_<noodle id 1..236>
inline constexpr SaveKeyFamily kRamenState{"Game15", "game15"};
// game16_<drink id>, as in game16_2013
inline constexpr SaveKeyFamily kDrinkState{"Game16", "game16"};
// game17_<customer id 1..8>
inline constexpr SaveKeyFamily kCustomerState{"Game17", "game17"};

// Game18: "1" once that tutorial has run.
inline constexpr SignedKey kPhoneTutorialDone{"Game18", "game18_phone"};
inline constexpr SignedKey kRubbishTutorialDone{"Game18", "game18_rubbish"};
inline constexpr SignedKey kSnackTutorialDone{"Game18", "game18_snack"};
inline constexpr SignedKey kUnlockTutorialDone{"Game18", "game18_unlock"};
inline constexpr SignedKey kDrinkTutorialDone{"Game18", "game18_drink"};

// Game19, Game20
// Music switch, "1" on or "0" off. First run 1.
inline constexpr SignedKey kMusicOn{"Game19", "game19"};
// Sound-effect switch, "1" or "0". First run 1.
inline constexpr SignedKey kEffectsOn{"Game20", "game20"};
// Language code 0, 1 or 22; reads 0 until first chosen.
inline constexpr SignedKey kLanguage{"Game20", "language"};

}  // namespace SaveKeys
