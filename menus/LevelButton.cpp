/*
 * Assembles a map button from a menu, a number and a halo, all children of a node whose own
 * position is left alone. createBtn compares the level with the reached level and the lock, and
 * sets up the blocked state that LevelScene::updataLock later recognises and undoes through
 * setBtnEnabled.
 */
#include "menus/LevelButton.h"

#include <cstdio>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/VisibleRect.h"

namespace {

constexpr const char* kHaloFrame = "levelBtn_0.png";
constexpr const char* kNumberFont = "bmFont/level_num.fnt";
constexpr float kNumberDrop = 0.01f;
// One direction of the pulse; a full cycle takes 0.6 s.
constexpr float kHaloSeconds = 0.3f;
constexpr float kHaloLarge = 1.2f;
constexpr float kHaloSmall = 0.9f;

// Level 190 with 2 stars gives levelBtn_0_2.png, level 191 gives levelBtn_1_2.png.
std::string pictureFor(int level, int stars) {
    return NumberedName::of("levelBtn_%d_%d.png", level < LevelButton::kSecondSetFrom ? 0 : 1, stars);
}

}  // namespace

LevelButton* LevelButton::create() { return eng::makeNode<LevelButton>(); }

void LevelButton::createBtn(eng::MenuItem::Callback callback, int level, eng::Vec2 p) {
    // Stored before any early return, so the map can scroll to this button even if its pictures
    // are missing.
    posY = p.y;
    GameData* data = GameData::getInstance();
    // Changes the shared game data, not a copy. With the cap at 510, the end button (511) stays
    // above the reached level and so disabled.
    if (data->reachedLevel > kLastPlayable) data->reachedLevel = kLastPlayable;

    int stars = 0;
    if (level >= 1 && level <= kLastPlayable && static_cast<std::size_t>(level) <= data->allStarVec.size())
        stars = data->allStarVec[static_cast<std::size_t>(level - 1)];
    // Keeps the picture name within the four star variants, 0 to 3.
    if (stars < 0 || stars > 3) stars = 0;
    const std::string frame = pictureFor(level, stars);

    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(frame);
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return;
    pressed->setColor(pressedTint);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, pressed, std::move(callback));
    if (!item) return;
    // levelCallback reads the level from this tag.
    item->setTag(level);
    eng::Menu* menu = eng::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(p);
    addChild(menu, kMenuZ);

    const int reached = data->reachedLevel;
    if (reached < level) menu->setEnabled(false);
    if (reached == level) {
        halo = eng::Sprite::createWithSpriteFrameName(kHaloFrame);
        if (halo) {
            halo->setAdditiveBlending(true);
            halo->setPosition(p);
            addChild(halo, kHaloZ);
            halo->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::ScaleTo::create(kHaloSeconds, kHaloLarge), eng::ScaleTo::create(kHaloSeconds, kHaloSmall)})));
        }
        // The halo is hidden, not removed: its opacity of 0 is how updataLock finds the blocked
        // button, and the menu's tag is how setBtnEnabled reaches it.
        if (data->lockLevel == level) {
            if (halo) halo->setOpacity(0);
            menu->setEnabled(false);
            menu->setTag(TAG_BLOCKED_MENU);
        }
    }
    if (reached >= level) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", level);
        if (eng::Label* number = eng::Label::createWithBMFont(kNumberFont, text)) {
            number->setPosition(p.x, p.y - kNumberDrop * VisibleRect::top().y);
            addChild(number, kNumberZ);
        }
    }
}

void LevelButton::setBtnEnabled(bool on) {
    if (auto* menu = dynamic_cast<eng::Menu*>(getChildByTag(TAG_BLOCKED_MENU))) menu->setEnabled(on);
}
