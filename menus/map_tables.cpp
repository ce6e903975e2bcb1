/*
 * Fills the tables of the map and its lock layer with constant rows. The array sizes come from the
 * header, so a missing row still compiles and leaves a zeroed one at the end; change the count and
 * the rows together.
 */
#include "menus/MapTables.h"

// The rows are aligned by hand, one table row a line.
// clang-format off

const MapDecoration mapDecorations[MAP_DECORATION_COUNT] = {
    {"level_ui_budding_1.png", 156, 13341, MapAnchor::Absolute},
    {"level_ui_budding_2.png", 388, 15595, MapAnchor::Absolute},
    {"level_ui_budding_3.png", 466, 20043, MapAnchor::AbsoluteRight},
    {"level_ui_budding_4.png", 209, 22148, MapAnchor::Absolute},
    {"level_ui_budding_5.png", 481, 25568, MapAnchor::Absolute},
    {"level_ui_budding_6.png", 119, 26880, MapAnchor::Absolute},
    {"level_ui_budding_7.png", 571, 29118, MapAnchor::Absolute},
    {"level_ui_budding_8.png", 143, 4675, MapAnchor::Absolute},
    {"level_ui_budding_9.png", 151, 36494, MapAnchor::Absolute},
};

// Ten pictures for eleven places: Y3.png is used twice. These clouds lie at y 114 to 779.
const LockCloud lockNearClouds[LOCK_NEAR_CLOUDS] = {
    {"Y1.png", 258, 464, 4}, {"Y2.png", 425, 680, 3},  {"Y3.png", 422, 114, 1},  {"Y4.png", 157, 670, 1},
    {"Y5.png", 5, 490, 2},   {"Y6.png", 89, 264, 5},   {"Y7.png", 556, 406, 6},  {"Y8.png", 531, 525, 1},
    {"Y9.png", 450, 241, 3}, {"Y10.png", 223, 148, 2}, {"Y3.png", 273, 779, 2},
};

// Y3.png and Y10.png are used twice. These clouds start at y 975, above the near ones.
const LockCloud lockFarClouds[LOCK_FAR_CLOUDS] = {
    {"Y1.png", 263, 1395, 6}, {"Y2.png", 427, 1691, 5},  {"Y3.png", 332, 975, 3},  {"Y4.png", 158, 1625, 3},
    {"Y5.png", 5, 1458, 4},   {"Y6.png", 61, 1196, 7},   {"Y7.png", 556, 1324, 8}, {"Y8.png", 524, 1515, 3},
    {"Y9.png", 488, 1111, 5}, {"Y10.png", 180, 1080, 4}, {"Y3.png", 256, 1794, 4}, {"Y10.png", 350, 1167, 2},
};

// Rows must stay in lock order, as the row number is computed. Lock 46 is row (46 - 31) / 15 = 1:
// finish level 45 and hold 90 stars. A row may ask for at most three stars a level, or its lock
// could never open.
const LockCondition lockConditionTable[LOCK_ROW_COUNT] = {
    {30, 60},    {45, 90},    {60, 140},   {75, 190},   {90, 220},   {105, 255},  {120, 290},
    {135, 330},  {150, 365},  {165, 405},  {180, 500},  {195, 565},  {210, 610},  {225, 650},
    {240, 690},  {255, 740},  {270, 790},  {285, 830},  {300, 870},  {315, 900},  {330, 950},
    {345, 1000}, {360, 1040}, {375, 1080}, {390, 1140}, {405, 1180}, {420, 1200}, {435, 1250},
    {450, 1300}, {465, 1350}, {480, 1400}, {495, 1450}, {510, 1500},
};
