#pragma once
// The level's tutorial steps as one table: what moves a step on, to which step, and
// what the overlay, the counter and the level's hold do at that moment. The level
// looks a cue up here and applies the first row that fits.
#include "foundation/SaveKey.h"
#include "foundation/TutorialStep.h"

// Something that happened in the level that a step may wait for.
enum class TutorialCue {
    AnyTap,        // a tap on the level
    RecipeOpened,  // a bubble's recipe strip opened
    IngredientIn,  // an ingredient went into the bowl
    YellowSoupIn,  // the yellow soup closed the bowl
    CookingDone,   // the cooking bar filled
    DishEaten,     // a served customer started eating and leaves
    GuestPaid,     // a customer paid and left a coin pile
    PileTaken,     // a coin pile was picked up
    DrinkTaken,    // a drink was taken from a machine
    DrinkServed,   // a drink was served
    StockOut,      // a button without stock was pressed
    FailedDish,    // a bowl cooked into the failed dish
    PatienceLow,   // a waiting customer's patience reached 36 with snacks owned
    PhonePressed,
    BinPressed,
    SnackPressed,
};

enum class OverlayChange {
    Keep,
    Remove,          // removed, guide cleared
    Rebuild,         // actions stopped, removed, then the new step's overlay shown
    Show,            // the new step shown at once (the shown overlay is rebuilt)
    ShowLater,       // the new step shown after the row's delay
    RemoveShowLater  // removed now, the new step shown after the row's delay
};

enum class CounterChange {
    Keep,
    Narrow,          // only the menu tagged counterTag stays enabled
    Enable,          // the menu tagged counterTag is enabled as well
    EnableDrinks,    // machine 1's drink menus enabled and drinks may be served
    EnableAll,       // every counter menu enabled
    EnableAllForget  // every counter menu enabled and the list let go
};

enum class HoldChange { Keep, Hold, Release };

// A one-shot hint flag of GameData: a held step opens only while it is set and clears
// it when it ends.
enum class TutorialHint { None, Phone, Rubbish, Snack };

struct TutorialTransition {
    TutorialCue cue;
    TutorialStep from;  // ignored when anyStep
    bool anyStep;
    bool needsOverlay;  // only while an overlay is shown
    bool needsHold;     // only while the level is held
    TutorialStep to;
    OverlayChange overlay;
    float delay;
    CounterChange counter;
    int counterTag;
    HoldChange hold;
    TutorialHint hint;
    const SignedKey* savedKey;  // written as 1 when the step ends; null for none
};

extern const TutorialTransition kLevelTutorial[];
extern const int kLevelTutorialCount;

// The first row for cue at step, or null. hintSet tells whether the row's hint is set.
const TutorialTransition* findTutorialTransition(TutorialCue cue, TutorialStep step, bool holding, bool overlayShown,
                                                 bool (*hintSet)(TutorialHint));
