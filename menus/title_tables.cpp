/*
 * Holds the constant lists for the title and loading screens: pictures with their coordinates, the
 * background music, the sound effects and the atlas numbers.
 */
#include "menus/TitleTables.h"

#include "foundation/SharedConstants.h"

// The rows are aligned by hand, one table row a line.
// clang-format off

const TitleArt titleArt[TITLE_ART_COUNT] = {
    {"welcome_bg.png", 320, 568, true, true, 0},
    {"welcome_batai.png", 356, 228, false, true, 3},
    {"welcome_zhujue.png", 179, 346, false, false, 2},
    {"welcome_lamian.png", 309, 51, false, false, 4},
    {"welcome_tiaoliao.png", 625, 334, false, false, 4},
};

const char* const loadingMusic = kMusicBackground;

// Keep LOADING_EFFECT_COUNT equal to the rows: one row too many does not compile, while one too
// few leaves a null pointer at the end.
const char* const loadingEffects[LOADING_EFFECT_COUNT] = {
    kSoundClick,
    kSoundWarning,
    kSoundSoupPour,
    kSoundFailedDish,
    kSoundDishCooked,
    kSoundRubbish,
    kSoundNewBowl,
    kSoundCustomerAppears,
    kSoundPayCoin,
    kSoundTaskProgress,
    kSoundBowlFly,
    kSoundSnackDrop,
    kSoundLuckyCat,
    kSoundCoinRoll,
    kSoundStar,
    kSoundDishWaiting,
    kSoundFail,
    kSoundRecipe,
    kSoundPhone,
    kSoundPhoneEnd,
    kSoundRegister,
};

// A shortfall here compiles too and ends the list in zeros.
const int loadingAtlases[LOADING_ATLAS_COUNT] = {
    2,  3,  4,  5,  6,  7,  8,  61, 39, 66, 67, 68, 47, 49, 46, 9,  10,
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
};
