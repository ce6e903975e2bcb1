/*
 * Gathers the level's sound paths as named constants, so a mistyped name fails to compile, which a
 * mistyped path in a string would not.
 */
#pragma once
// Every sound the level plays, spelled once.
namespace level_sound {

inline constexpr const char* kClick = "sound/buttondown.mp3";
inline constexpr const char* kWarning = "sound/stagelimitationwarning.mp3";
// The space and the capitals are part of the path and have to match the file's name exactly.
inline constexpr const char* kCustomerAppears = "sound/Customer Appears.mp3";
inline constexpr const char* kRecipeStrip = "sound/cai_pu.mp3";
inline constexpr const char* kPhone = "sound/phone_began.mp3";
inline constexpr const char* kNewBowl = "sound/xin_wan_luo_xia.mp3";
inline constexpr const char* kSoupPour = "sound/audio_drop_water.mp3";
inline constexpr const char* kFailedDish = "sound/destroy.mp3";
inline constexpr const char* kDishCooked = "sound/audio_task_complete.mp3";
inline constexpr const char* kRubbish = "sound/dao_la_ji.mp3";
inline constexpr const char* kDishWaiting = "sound/mian_deng_dai_ti_shi.mp3";

}  // namespace level_sound
