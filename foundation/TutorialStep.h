#pragma once
// The twenty tutorial steps held in GameData::guideStep (0: none; never saved). The
// screens that own a step set and advance it; the overlay (ui/GuideLayer) only
// draws the current one. guideStep stays an int, so compare through stepValue().
enum class TutorialStep : int {
    None = 0,
    MapTapToStart = 1,     // map: any tap on the overlay
    MapLevelOne = 2,       // map: the level 1 button
    PanelPlay = 3,         // pre-level panel: Play
    FirstCustomer = 4,     // level 1: any tap
    OrderBubble = 5,       // level 1: the order bubble
    FirstIngredient = 6,   // level 1: an ingredient into the bowl
    SecondIngredient = 7,  // level 1: the next ingredient
    Soup = 8,              // level 1: a soup closes the bowl
    Serve = 9,             // level 1: serve the cooked dish
    CoinPile = 10,         // level 1: tap the coin pile
    AlbumButton = 11,      // results of level 1: the album button
    AlbumReward = 12,      // map with the album: the first reward
    DrinkIntro = 13,       // level 2: any tap
    DrinkMachine = 14,     // level 2: a drink machine
    ServeDrink = 15,       // level 2: give the drink
    Phone = 16,            // a counter button ran out: the phone
    RubbishBin = 17,       // a bowl matched no recipe: the rubbish bin
    SnackButton = 18,      // patience at 36 with snacks on hand: the snack button
    MapButton = 19,        // results of level 15: the map button
    KitchenUpgrade = 20,   // map: the kitchen upgrade button
};

constexpr int stepValue(TutorialStep step) { return static_cast<int>(step); }
constexpr int kTutorialStepCount = 20;
