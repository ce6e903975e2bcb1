#pragma once
// The save keys and sound files that the level map, its lock, the pre-level panel and
// the top bar use, each spelled once here.

struct MapSaveKey {
    const char* section;
    const char* key;
};

inline constexpr MapSaveKey kSaveLockLevel{"Game9", "game9"};
inline constexpr MapSaveKey kSaveEnergySeconds{"Game8", "game8"};
inline constexpr MapSaveKey kSaveVideoDate{"Game1", "dateAdDate"};
inline constexpr MapSaveKey kSaveVideoCount{"Game1", "dateAdCount"};
inline constexpr MapSaveKey kSaveKitchenStepDone{"Game18", "game18_unlock"};

inline constexpr const char* kSoundClick = "sound/buttondown.mp3";
inline constexpr const char* kMusicMap = "sound/backgroundMusic.mp3";
