// InGameScene: applying the tutorial transitions of the level.
#include "engine/Menu.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "play/InGameScene.h"
#include "play/RefList.h"
#include "ui/GuideLayer.h"

namespace {

// Both ends are included, so the range covers seven menu tags.
constexpr int kFirstMachineDrink = 2011;
constexpr int kLastMachineDrink = 2017;

// Handed to findTutorialTransition as a plain function pointer, so the table lookup reads the hint
// flags through it. None counts as not set.
bool hintSet(TutorialHint hint) {
    const GameData* data = GameData::getInstance();
    switch (hint) {
        case TutorialHint::Phone: return data->phoneHint;
        case TutorialHint::Rubbish: return data->rubbishHint;
        case TutorialHint::Snack: return data->snackHint;
        case TutorialHint::None: break;
    }
    return false;
}

void clearHint(TutorialHint hint) {
    GameData* data = GameData::getInstance();
    switch (hint) {
        case TutorialHint::Phone: data->phoneHint = false; break;
        case TutorialHint::Rubbish: data->rubbishHint = false; break;
        case TutorialHint::Snack: data->snackHint = false; break;
        case TutorialHint::None: break;
    }
}

}  // namespace

// Returns true only when a row was applied. onTouchBegan relies on this to decide whether the
// tutorial used up the tap.
bool InGameScene::tutorialCue(TutorialCue cue) {
    const auto step = static_cast<TutorialStep>(GameData::getInstance()->guideStep);
    const TutorialTransition* row = findTutorialTransition(cue, step, tutorialPause, guide != nullptr, &hintSet);
    if (!row) return false;
    // A held step opened now would lie over the results, or hold them back for good.
    if (row->anyStep && closingStarted()) return false;
    applyTransition(*row);
    return true;
}

void InGameScene::removeGuide() {
    // A step that ends before its overlay came must not see it come afterwards.
    unschedule(&InGameScene::guideStep);
    if (!guide) return;
    guide->stopAllActions();
    guide->removeFromParent();
    // A null guide is how tutorialCue tells the lookup that no overlay is shown.
    guide = nullptr;
}

void InGameScene::applyTransition(const TutorialTransition& row) {
    GameData* data = GameData::getInstance();
    const bool opensHeldStep = row.anyStep;
    // Stored before anything else, so the guideStep calls below already run with the new step in
    // place.
    data->guideStep = stepValue(row.to);

    if (row.hold == HoldChange::Hold) tutorialPause = true;
    if (row.hold == HoldChange::Release) tutorialPause = false;
    // Opening a held step leaves its hint set; the hint is cleared by the row that ends the step.
    // Clearing it on opening would lose the flag while the step is still running.
    if (!opensHeldStep && row.hint != TutorialHint::None) clearHint(row.hint);
    if (row.savedKey) ConfigXml::setProp(*row.savedKey, 1);

    switch (row.counter) {
        case CounterChange::Keep: break;
        case CounterChange::Narrow: narrowCounter(row.counterTag); break;
        case CounterChange::Enable:
            // Adds to what is already enabled; menus with other tags are not touched.
            for (eng::Menu* menu : counterMenus)
                if (menu->getTag() == row.counterTag) menu->setEnabled(true);
            break;
        case CounterChange::EnableDrinks:
            // Every variety of the first machine, so that a well upgraded one is not left shut.
            for (eng::Menu* menu : counterMenus)
                if (menu->getTag() >= kFirstMachineDrink && menu->getTag() <= kLastMachineDrink) menu->setEnabled(true);
            drinksEnabled = true;
            break;
        case CounterChange::EnableAll: setCounterEnabled(true); break;
        // The menus are enabled before the list is emptied. Afterwards the loops over counterMenus
        // find nothing, so later rows can no longer enable single menus through it.
        case CounterChange::EnableAllForget:
            setCounterEnabled(true);
            ref_list::clear(counterMenus);
            break;
    }

    switch (row.overlay) {
        case OverlayChange::Keep: break;
        case OverlayChange::Remove: removeGuide(); break;
        case OverlayChange::Rebuild:
            removeGuide();
            guideStep(0.f);
            break;
        case OverlayChange::Show: guideStep(0.f); break;
        // Leaves an overlay that is already up in place during the delay.
        case OverlayChange::ShowLater: scheduleOnce(&InGameScene::guideStep, row.delay); break;
        case OverlayChange::RemoveShowLater:
            // Must come before the scheduling: removeGuide also unschedules guideStep, so in the
            // reverse order it would cancel the very call that shows the new step.
            removeGuide();
            scheduleOnce(&InGameScene::guideStep, row.delay);
            break;
    }
}
