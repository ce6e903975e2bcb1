#pragma once
// Names that every screen shares: fonts, colours, sounds, the design size, language
// codes and the level count. Texts in language 0 use one of the two TrueType files; the
// other languages use the system font (an empty font name).
#include "engine/Geometry.h"

inline constexpr const char* fontSystem = "";
inline constexpr const char* fontMain = "fonts/BRLNSDB.TTF";
inline constexpr const char* fontSecond = "fonts/corbelb.ttf";

// The backdrop that dims the screen under a popup.
inline constexpr eng::Color4B dimColor{0, 0, 0, 127};
// A button without a pressed picture of its own shows its normal one in this grey.
inline constexpr eng::Color3B pressedTint{125, 125, 125};

inline constexpr int kSharedPaletteSize = 8;
// Text colours the screens pick from by index; 1 and 3 are the same on purpose.
inline constexpr eng::Color3B sharedPalette[kSharedPaletteSize] = {
    {154, 62, 1}, {142, 77, 15}, {97, 67, 38},  {142, 77, 15},
    {217, 50, 31}, {157, 89, 12}, {254, 248, 194}, {147, 30, 9},
};

// Sounds that more than one file plays or preloads. A sound used by one screen only is
// named in that screen.
inline constexpr const char* kSoundClick = "sound/buttondown.mp3";  // an accepted press
// A refused buy, upgrade or other action.
inline constexpr const char* kSoundWarning = "sound/stagelimitationwarning.mp3";
// The looping background music of the map and the menus.
inline constexpr const char* kMusicBackground = "sound/backgroundMusic.mp3";
// A served bowl flying to its target (ActionUtil::flyBowlAction).
inline constexpr const char* kSoundBowlFly = "sound/target_board_gone.mp3";
// A star lit or a prize shown.
inline constexpr const char* kSoundStar = "sound/tong_guan_xing_xing.mp3";
// A recipe opened in the recipe list.
inline constexpr const char* kSoundRecipe = "sound/cai_pu.mp3";

// The portrait design in points. The full design height fills the screen height and the
// visible width follows the screen's aspect, so only kDesignHeight is fixed on screen.
inline constexpr float kDesignWidth = 640.f;
inline constexpr float kDesignHeight = 1136.f;

// Language codes: the saved `language`, the string table "language/Config_<code>.xml"
// and the code in the names of pictures that hold text. The first run uses English.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageSimplifiedChinese = 1;
inline constexpr int kLanguageTraditionalChinese = 22;

// Playable levels 1..kLevelCount. The map carries one more button, the end (511),
// which never opens.
inline constexpr int kLevelCount = 510;
