#pragma once
// Fixed content of the title and loading screens. Data only; values in title_tables.cpp.

constexpr int TITLE_ART_COUNT = 5;
constexpr int LOADING_EFFECT_COUNT = 21;
constexpr int LOADING_ATLAS_COUNT = 34;

struct TitleArt {
    const char* frame;
    float x, y;     // design point
    bool centred;   // at the visible centre instead of (x, y)
    bool stretchX;  // scaled in x by the visible width over kDesignWidth
    int z;
};
extern const TitleArt titleArt[TITLE_ART_COUNT];

// In load order.
extern const char* const loadingMusic;
extern const char* const loadingEffects[LOADING_EFFECT_COUNT];
extern const int loadingAtlases[LOADING_ATLAS_COUNT];
