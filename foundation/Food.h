#pragma once
// Food: one upgradable ingredient. A value type with two text members;
// GameData::initAllFoodVec fills it from foodTable and the save file.
#include <string>

struct Food {
    int id = 0;           // food id, 101 to 183
    int level = 0;        // upgrade level 0 to 4 (save key Game13/game13_<id>)
    float price = 0.0f;   // sale price: base price raised 5 % per level, rounded; a whole number
    std::string name;     // text of key "uf_intro_%03d" with the id
    std::string explain;  // text of key "uf_explain" with its "%s" replaced by name
};
