// The map's level buttons, decorations and lock: building, level presses, opening the
// lock.
#include <algorithm>
#include <cstdio>

#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TutorialStep.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/CheckedLayer.h"
#include "menus/LevelButton.h"
#include "menus/LevelPositions.h"
#include "menus/LevelScene.h"
#include "menus/LockLayer.h"
#include "menus/MapTables.h"
#include "ui/GuideLayer.h"

namespace {

constexpr int kButtonZ = 2;
constexpr int kDecorationZ = 2;
constexpr int kLockZ = 5;
// A share of the screen's height: with top at 1136 the lock stands 56.8 below its button's centre.
constexpr float kLockBelow = 0.05f;
// In lock heights, measured from the lock's position.
constexpr float kLockRoom = 1.7f;

}  // namespace

// Works in two passes: the first makes and tags the buttons, the second places them and gives them
// their pictures. Later code finds level L at index L - 1 of levelButtons, so the vector has to
// stay in level order without gaps.
void LevelScene::createBtn(eng::Node* content) {
    ImageControl::initImageResourse(kAtlasButtons);
    levelButtons.clear();
    levelButtons.reserve(LEVEL_BUTTON_COUNT);
    for (int level = 1; level <= LEVEL_BUTTON_COUNT; ++level) {
        LevelButton* button = LevelButton::create();
        if (!button) continue;
        button->setTag(level);
        content->addChild(button, kButtonZ);
        levelButtons.push_back(button);
    }
    GameData* data = GameData::getInstance();
    Utils* u = Utils::getInstance();
    // One handler serves all the buttons, as the pressed item's tag carries the level.
    auto press = [this](eng::Ref* sender) { levelCallback(sender); };
    for (LevelButton* button : levelButtons) {
        const int level = button->getTag();
        const eng::Vec2 design = levelPositions[level - 1];
        const eng::Vec2 p = u->setRelativePos(design.x, design.y);
        // At most one button matches, so there is at most one lock. Once lockLevel has passed the
        // last button none matches, and the scroll view keeps the full height of the map.
        if (data->lockLevel <= LEVEL_BUTTON_COUNT && data->lockLevel == level) {
            lock = LockLayer::create();
            if (lock) {
                lock->setPositionY(p.y - kLockBelow * VisibleRect::top().y);
                lock->initLock(level);
                content->addChild(lock, kLockZ);
                // Comes after initLock, as placeLock works from the lock's content size.
                placeLock(lock->getPositionY());
            }
        }
        button->createBtn(press, level, p);
    }
    if (data->reachedLevel > LevelButton::kLastPlayable) data->reachedLevel = LevelButton::kLastPlayable;

    if (!levelButtons.empty() && scrollView) {
        const int reached = std::clamp(data->reachedLevel, 1, static_cast<int>(levelButtons.size()));
        const float y = levelButtons[static_cast<std::size_t>(reached - 1)]->getPosY();
        // Puts the reached button at mid-screen: y 3000 with top at 1136 gives -2432. Near the
        // foot of the map the result is positive (y 200 gives 368), which is above the limit of 0
        // that scrollViewDidScroll enforces.
        scrollView->setContentOffset(eng::Vec2(0.f, -(y - VisibleRect::top().y / 2.f)));
    }
    for (const MapDecoration& d : mapDecorations) {
        const eng::Vec2 at =
            d.anchor == MapAnchor::AbsoluteRight ? u->setAbsoluteRightPos(d.x, d.y) : u->setAbsolutePos(d.x, d.y);
        u->addSpriteFrame(d.frame, at, content, kDecorationZ, 1.f);
    }
}

// Moves the lock and ends the scrollable height a little above it: y 3000 and a lock 200 high give
// 3340, or the map's height if that is less.
void LevelScene::placeLock(float y) {
    if (!lock || !scrollView) return;
    lock->setPositionY(y);
    scrollLimit = y + kLockRoom * lock->getContentSize().height;
    if (scrollLimit > mapHeight) scrollLimit = mapHeight;
    scrollView->setContentSize(eng::Size(scrollView->getContentSize().width, scrollLimit));
}

void LevelScene::levelCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int level = item->getTag();
    GameData* data = GameData::getInstance();
    // panelOpening swallows the second press of a quick double tap, which would otherwise put two
    // panels on the map.
    if (level > data->reachedLevel || panelOpening) return;
    if (data->guideStep == stepValue(TutorialStep::MapTapToStart) ||
        data->guideStep == stepValue(TutorialStep::KitchenUpgrade))
        return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    // The step has to change before openPanel, since the panel's delayed guide appears only at
    // PanelPlay. The map's own overlay has done its work and goes.
    if (data->guideStep == stepValue(TutorialStep::MapLevelOne) && level == 1) {
        data->guideStep = stepValue(TutorialStep::PanelPlay);
        if (guide) {
            guide->removeFromParent();
            guide = nullptr;
        }
    }
    data->curLevel = level;
    data->gameScore(level);
    data->initDataList(level);
    data->fullHeart = false;
    openPanel();
}

// The flag is cleared by the timer and not by the panel, so a panel that could not be made does
// not leave the map deaf to presses.
void LevelScene::openPanel() {
    panelOpening = true;
    if (CheckedLayer* panel = CheckedLayer::create()) addChild(panel, kPopupZ);
    scheduleOnce(&LevelScene::isCanChecked, kPanelGuard);
}

void LevelScene::isCanChecked(float) { panelOpening = false; }

// Opens the current block and moves the lock on to the next. A halo with opacity 0 marks the
// button that createBtn blocked; it becomes visible again and its menu is enabled.
void LevelScene::updataLock() {
    for (LevelButton* button : levelButtons) {
        if (button->halo && button->halo->getOpacity() == 0) {
            button->halo->setOpacity(255);
            button->setBtnEnabled(true);
        }
    }
    GameData* data = GameData::getInstance();
    // Advanced and stored even when no lock node exists, so progress does not depend on the
    // picture.
    data->lockLevel += LockLayer::kBlockSize;
    ConfigXml::setProp(SaveKeys::kLockLevel, data->lockLevel);
    if (!lock) return;
    // A lockLevel past the last button is held to that button: with 511 buttons, 521 gives index
    // 510.
    const int index = std::clamp(data->lockLevel, 1, static_cast<int>(levelButtons.size())) - 1;
    if (index >= 0 && static_cast<std::size_t>(index) < levelButtons.size())
        placeLock(levelButtons[static_cast<std::size_t>(index)]->getPosY() - kLockBelow * VisibleRect::top().y);
    lock->nextLockLevel();
}
