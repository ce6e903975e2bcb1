#pragma once
// Where the level buttons stand on the map: the centre of level L's button at index
// L - 1, in design points (x from the left edge of the 640-wide design, y from the
// bottom of the 40-tile map picture). Generated: see level_positions_tables.cpp.
#include "engine/Geometry.h"

constexpr int LEVEL_BUTTON_COUNT = 511;  // 510 playable levels and the end button
constexpr int LEVEL_POSITION_DIP_COUNT = 9;

extern const eng::Vec2 levelPositions[LEVEL_BUTTON_COUNT];

// The levels a whose successor a + 1 sits a few units lower; every other step rises.
extern const int levelPositionDips[LEVEL_POSITION_DIP_COUNT];
