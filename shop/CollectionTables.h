#pragma once
// The album's three tabs: which entries each lists and how its cells show them. Data
// only; the values live in collection_tables.cpp.
#include <vector>

#include "foundation/SaveKey.h"
#include "foundation/Tasks.h"

class GameData;

enum class AlbumTab : int { Ramen = 0, Drinks = 1, Customers = 2 };
constexpr int kAlbumTabCount = 3;

struct AlbumTabData {
    const char* titleKey;  // text of the tab's title
    std::vector<Tasks> GameData::*entries;
    SaveKeyFamily state;      // where a claim is written, by entry id
    const char* placeholder;  // the picture of a locked entry
    float pictureY;           // share of the cell height
    float pictureScale;
    float nameSize;
    float nameAnchorY;  // the name's anchor (0, y)
    float nameX;        // shares of the cell
    float nameY;
    float nameWidth;    // wrapped to this share of the cell width; 0 none
    int tickTagOffset;  // a claim's tick carries entry id + this
};

// By tab number.
extern const AlbumTabData albumTabs[kAlbumTabCount];
