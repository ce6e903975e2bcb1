#pragma once
// Fonts and colours that every screen shares. Texts in language 0 use one of the two
// TrueType files; the other languages use the system font (an empty font name).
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
