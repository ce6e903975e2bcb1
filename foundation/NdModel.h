#pragma once
// NdModel: one capsule prize. A value type with two text members;
// GameData::initNdVec fills it from ndSeriesTable and the save file.
#include <string>

struct NdModel {
    int id = 0;           // prize id (series 1: 1001-1036, 2: 2001-2015, 3: 3001-3008, with gaps)
    int grade = 0;        // 1 to 7; decides the draw pool and the badge on the prize card
    int stars = 0;        // 1 to 4, shown on the prize card
    int owned = 0;        // 1 once the prize has been drawn (Game2/game1_<id>), else 0
    std::string name;     // text of key "nd_name_%d" with the id
    std::string picture;  // "nd_ui_%d.png" with the id
};
