/*
 * Holds the level tutorial as a table of transitions and looks up the row that fits an event. A
 * caller passes the cue with the present step and the hold and overlay states, and gets back a row
 * that names the next step and the changes to overlay, counter, hold and saved key. The lookup
 * changes no state, so applying the row is up to the caller.
 */
#include "play/LevelTutorial.h"

#include "foundation/GameTags.h"
#include "foundation/SaveKeys.h"

namespace {

using S = TutorialStep;
using C = TutorialCue;
using O = OverlayChange;
using K = CounterChange;
using P = HoldChange;
using H = TutorialHint;
// Both constants fill the table's tag column: opening the recipe enables tag 100, and the first
// ingredient narrows the counter to tag 101.
constexpr int kNoodleBase = 100;
constexpr int kFirstFood = 101;

}  // namespace

// clang-format off
const TutorialTransition kLevelTutorial[] = {
    // cue            from                anyStep overlay hold  to                  overlay           delay  counter           tag              hold        hint        saved key
    {C::AnyTap,       S::FirstCustomer,    false, true,  false, S::OrderBubble,     O::Rebuild,       0.f,   K::Keep,          0,               P::Keep,    H::None,    nullptr},
    {C::RecipeOpened, S::OrderBubble,      false, true,  false, S::FirstIngredient, O::Rebuild,       0.f,   K::Enable,        kNoodleBase,     P::Keep,    H::None,    nullptr},
    {C::IngredientIn, S::FirstIngredient,  false, false, false, S::SecondIngredient,O::ShowLater,     0.25f, K::Narrow,        kFirstFood,      P::Keep,    H::None,    nullptr},
    {C::IngredientIn, S::SecondIngredient, false, false, false, S::Soup,            O::ShowLater,     0.25f, K::Narrow,        TAG_SOUP_YELLOW, P::Keep,    H::None,    nullptr},
    {C::YellowSoupIn, S::Soup,             false, false, false, S::Serve,           O::Remove,        0.f,   K::Keep,          0,               P::Keep,    H::None,    nullptr},
    {C::CookingDone,  S::Serve,            false, false, false, S::Serve,           O::ShowLater,     0.5f,  K::Keep,          0,               P::Keep,    H::None,    nullptr},
    {C::DishEaten,    S::Serve,            false, true,  false, S::Serve,           O::Remove,        0.f,   K::Keep,          0,               P::Keep,    H::None,    nullptr},
    {C::GuestPaid,    S::Serve,            false, false, false, S::CoinPile,        O::Show,          0.f,   K::Keep,          0,               P::Keep,    H::None,    nullptr},
    {C::PileTaken,    S::CoinPile,         false, true,  false, S::CoinPile,        O::Remove,        0.f,   K::EnableAllForget, 0,             P::Release, H::None,    nullptr},
    {C::AnyTap,       S::DrinkIntro,       false, true,  false, S::DrinkMachine,    O::Rebuild,       0.f,   K::EnableDrinks,  0,               P::Keep,    H::None,    &SaveKeys::kDrinkTutorialDone},
    {C::DrinkTaken,   S::DrinkMachine,     false, true,  true,  S::ServeDrink,      O::RemoveShowLater, 0.2f, K::Keep,         0,               P::Keep,    H::None,    nullptr},
    {C::DrinkServed,  S::ServeDrink,       false, false, true,  S::ServeDrink,      O::Remove,        0.f,   K::EnableAllForget, 0,             P::Release, H::None,    nullptr},
    {C::StockOut,     S::None,             true,  false, false, S::Phone,           O::ShowLater,     0.2f,  K::Narrow,        TAG_PHONE,       P::Hold,    H::Phone,   nullptr},
    {C::FailedDish,   S::None,             true,  false, false, S::RubbishBin,      O::ShowLater,     0.2f,  K::Narrow,        TAG_TRASH,       P::Hold,    H::Rubbish, nullptr},
    {C::PatienceLow,  S::None,             true,  false, false, S::SnackButton,     O::Show,          0.f,   K::Narrow,        TAG_SNACK,       P::Hold,    H::Snack,   nullptr},
    {C::PhonePressed, S::Phone,            false, true,  false, S::None,            O::Remove,        0.f,   K::EnableAll,     0,               P::Release, H::Phone,   &SaveKeys::kPhoneTutorialDone},
    {C::BinPressed,   S::RubbishBin,       false, true,  false, S::None,            O::Remove,        0.f,   K::EnableAll,     0,               P::Release, H::Rubbish, &SaveKeys::kRubbishTutorialDone},
    {C::SnackPressed, S::SnackButton,      false, true,  false, S::None,            O::Remove,        0.f,   K::EnableAll,     0,               P::Release, H::Snack,   &SaveKeys::kSnackTutorialDone},
};
// clang-format on

const int kLevelTutorialCount = static_cast<int>(sizeof kLevelTutorial / sizeof kLevelTutorial[0]);

// Returns a pointer into the static table, which the caller must not free. hintSet may be null,
// but the rows for StockOut, FailedDish and PatienceLow then never match, since each of them names
// a hint.
const TutorialTransition* findTutorialTransition(TutorialCue cue, TutorialStep step, bool holding, bool overlayShown,
                                                 bool (*hintSet)(TutorialHint)) {
    // The first fitting row wins. No two rows share both cue and from step, so their order does
    // not decide anything now; a new row that repeats such a pair would make it matter.
    for (int i = 0; i < kLevelTutorialCount; ++i) {
        const TutorialTransition& row = kLevelTutorial[i];
        if (row.cue != cue) continue;
        // An anyStep row ignores its from column, so StockOut can open the phone step from
        // wherever the tutorial stands. PhonePressed, in contrast, counts in the Phone step alone.
        if (!row.anyStep && row.from != step) continue;
        // A tap during FirstCustomer advances the tutorial once the overlay is up. Before that the
        // row is skipped and the tap finds nothing.
        if (row.needsOverlay && !overlayShown) continue;
        // Both drink rows need a hold, so a drink taken or served outside one leaves the tutorial
        // where it is.
        if (row.needsHold && !holding) continue;
        // Opening a held step needs its hint; ending one does not ask.
        if (row.anyStep && row.hint != TutorialHint::None && !(hintSet && hintSet(row.hint))) continue;
        return &row;
    }
    // Null is an ordinary result: the cue means nothing in this state, and the caller must check
    // for it.
    return nullptr;
}
