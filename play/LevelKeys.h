#pragma once
// Every save key the level writes, spelled once.
namespace level_key {

// One-shot tutorial markers.
inline constexpr const char* kTutorialSection = "Game18";
inline constexpr const char* kDrinkTutorial = "game18_drink";
inline constexpr const char* kPhoneTutorial = "game18_phone";
inline constexpr const char* kRubbishTutorial = "game18_rubbish";
inline constexpr const char* kSnackTutorial = "game18_snack";

// Customer album entries, by customer id.
inline constexpr const char* kCustomerAlbumSection = "Game17";
inline constexpr const char* kCustomerAlbumPattern = "game17_%d";

}  // namespace level_key
