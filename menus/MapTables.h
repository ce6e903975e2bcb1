#pragma once
// Fixed content of the level map and its lock. Data only; values in map_tables.cpp.

constexpr int MAP_TILE_COUNT = 40;
constexpr int MAP_TILE_PICTURES = 28;  // tiles 28 to 39 repeat pictures 0 to 11
constexpr int MAP_DECORATION_COUNT = 9;
constexpr int LOCK_NEAR_CLOUDS = 11;
constexpr int LOCK_FAR_CLOUDS = 12;
constexpr int LOCK_ROW_COUNT = 33;  // lock levels 31, 46, ..., 511

enum class MapAnchor { Absolute, AbsoluteRight };

struct MapDecoration {
    const char* frame;
    float x, y;  // design point
    MapAnchor anchor;
};
extern const MapDecoration mapDecorations[MAP_DECORATION_COUNT];

struct LockCloud {
    const char* frame;
    float x, y;  // design point in the lock layer
    int z;
};
extern const LockCloud lockNearClouds[LOCK_NEAR_CLOUDS];
extern const LockCloud lockFarClouds[LOCK_FAR_CLOUDS];

// Row (L - 31) / 15 of lock level L: the level to finish and the total stars needed.
struct LockCondition {
    int level;
    int stars;
};
extern const LockCondition lockConditionTable[LOCK_ROW_COUNT];
