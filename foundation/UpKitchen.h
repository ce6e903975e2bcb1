#pragma once
// UpKitchen: one kitchen item. A value type with three text members;
// GameData::initUpKitchenVec fills it from kitchenTables and the save file.
#include <string>

struct UpKitchen {
    int id = 0;               // 1-3 drink machines 1-3, 4 lucky cat, 5 snacks, 6 phone, 7 pot
    std::string name;         // text of key "uk_name_%d" with the id
    int level = 0;            // current level, 0 to maxLevel (Game14/game14_<id>)
    int maxLevel = 0;         // top level: 7, 7, 7, 8, 3, 3, 3 for items 1-7
    float cashPrice = 0.0f;   // cash price of the next level; 0 at the top level
    float coinPrice = 0.0f;   // coin price of the next level; 0 at the top level
    std::string picture;      // "upgrade_%d_%d.png" with the id and the level (1 when the level is 0)
    std::string intro;        // text of key "uk_intro_%d" with the id
    float effectNow = 0.0f;   // effect value of the current level; 0 at level 0
    float effectNext = 0.0f;  // effect value of the next level; 0 at the top level
    int unlockLevel = 0;      // level to reach before the next level can be bought
};
