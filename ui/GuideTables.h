#pragma once
// Fixed layout of the tutorial overlay's twenty steps. Data only; values in guide_tables.cpp.

constexpr int GUIDE_FIRST_STEP = 1;
constexpr int GUIDE_LAST_STEP = 20;
constexpr int GUIDE_STEPS = GUIDE_LAST_STEP;

// A point of the visible rectangle: x = fraction of the right edge when fromRight,
// else the centre x plus a fraction of the top y; y = fraction of the top y.
struct GuidePoint {
    bool fromRight;
    float x, y;
};

struct GuideStep {
    GuidePoint character;
    bool flipCharacter;
    float boxWidth, boxHeight;  // factors of the box picture's natural size
    GuidePoint box;
    int entrance;       // motion type of character, box and text; 0 none
    const char* arrow;  // null: the step points at nothing
    GuidePoint arrowAt;
    bool arrowDelayed;  // shown 0.25 s after the build
    int arrowMotion;    // 0: the arrow stays still
    const char* mask;   // null: nothing is dimmed
    GuidePoint maskAt;
    float maskScaleX;
};

// Index step - 1.
extern const GuideStep guideSteps[GUIDE_STEPS];
