#include "foundation/ImageControl.h"

// The rows are aligned by hand, one table row a line.
// clang-format off

// Base names of the sprite atlases by number; 36 has none.
const char* const ImageControl::atlasNames[ImageControl::kAtlasCount] = {
    "welcome",            // 0
    "loading",            // 1
    "public_1",           // 2
    "public_food_btn",    // 3
    "public_upgrade_img", // 4
    "public_ramen",       // 5
    "public_ramen_1",     // 6
    "public_ramen_2",     // 7
    "public_ramen_3",     // 8
    "public_guest_1",     // 9
    "public_guest_2",     // 10
    "public_guest_3",     // 11
    "public_guest_4",     // 12
    "level_1",            // 13
    "level_2",            // 14
    "level_3",            // 15
    "level_4",            // 16
    "level_5",            // 17
    "level_6",            // 18
    "level_7",            // 19
    "level_8",            // 20
    "level_9",            // 21
    "level_10",           // 22
    "level_11",           // 23
    "level_12",           // 24
    "level_13",           // 25
    "level_14",           // 26
    "level_ui",           // 27
    "level_btn",          // 28
    "lock",               // 29
    "lock_poup",          // 30
    "setting",            // 31
    "upgrade_food",       // 32
    "upgrade_kitchen",    // 33
    "collection",         // 34
    "store",              // 35
    nullptr,              // 36
    "store_coin",         // 37
    "store_power",        // 38
    "hints_box",          // 39
    "checked",            // 40
    "noodle_box",         // 41
    "guide",              // 42
    "game_table_1",       // 43
    "game_table_2",       // 44
    "game_table_3",       // 45
    "game_bg_1",          // 46
    "game_1",             // 47
    "game_box",           // 48
    "game_food",          // 49
    "soup_yellow",        // 50
    "soup_red",           // 51
    "game_smoke",         // 52
    "star_action",        // 53
    "pause",              // 54
    "phone",              // 55
    "closing",            // 56
    "add_snack",          // 57
    "estimate",           // 58
    "top",                // 59
    "level_free",         // 60
    "more_game",          // 61
    "sj_level",           // 62
    "sj_close",           // 63
    "reward",             // 64
    "selfeAd",            // 65
    "nd",                 // 66
    "ndtj",               // 67
    "ndtjc",              // 68
};
