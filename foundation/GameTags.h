#pragma once
// Node tags that several screens look up. Kept in one place so that a screen and the
// code that finds its nodes can never disagree.

constexpr int TAG_MAP = 1000;           // the level-map scene and its layer
constexpr int TAG_LEVEL_LAYER = 2000;   // the level layer in its scene
constexpr int TAG_PAUSE_MENU = 777;     // the pause menu on the level layer
constexpr int TAG_FREE_REWARD = 12345;  // the free-reward popup on the running scene
constexpr int TAG_GUIDE = 100;          // the tutorial overlay on the map's scene
constexpr int TAG_BOX_LABEL = 100;      // first of the cash, coins, energy labels (100-102)

// Counter buttons besides ingredients (their id) and drinks (their id).
constexpr int TAG_SOUP_YELLOW = 301;
constexpr int TAG_SOUP_RED = 302;
constexpr int TAG_TRASH = 401;
constexpr int TAG_PHONE = 402;
constexpr int TAG_SNACK = 403;
constexpr int TAG_PAUSE = 501;
