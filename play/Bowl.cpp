/*
 * Builds the chapter's bowl invisible and brings it in through two separate animations. init
 * creates the picture and, for most chapters, a shadow; moveAction then slides and fades the
 * picture in and runs the caller's callback, while shadowAction handles the shadow. Both take
 * their duration from GameData's bowlDelay when called.
 */
#include "play/Bowl.h"

#include <algorithm>
#include <string>

#include "engine/CallFunc.h"
#include "engine/FadeIn.h"
#include "engine/MoveBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/VisibleRect.h"

namespace {

constexpr int kLevelsPerChapter = 30;
constexpr float kSlide = 0.1056f;
constexpr float kShadowDrop = 0.07f;

}  // namespace

int Bowl::chapter() {
    // Clamped so that the division gives a valid chapter: level 30 gives 29 / 30 + 1 = 1, and
    // level 31 gives 30 / 30 + 1 = 2.
    const int level = std::clamp(GameData::getInstance()->curLevel, 1, kLevelCount);
    return (level - 1) / kLevelsPerChapter + 1;
}

Bowl* Bowl::create() { return eng::makeNode<Bowl>(); }

bool Bowl::init() {
    const int c = chapter();
    bowlSprite = eng::Sprite::createWithSpriteFrameName("kw" + std::to_string(c) + ".png");
    if (!bowlSprite) return false;
    bowlSprite->setOpacity(0);
    bowlSprite->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    addChild(bowlSprite, 1);
    // Chapters 11 and 16 get no shadow; the pointer stays null and shadowAction does nothing.
    if (c != 11 && c != 16) {
        shadow = eng::Sprite::createWithSpriteFrameName("bowl_shadow.png");
        if (!shadow) return false;
        shadow->setPosition(0.f, -kShadowDrop * VisibleRect::top().y);
        shadow->setOpacity(0);
        shadow->setScale(0.f);
        addChild(shadow, 0);
    }
    return true;
}

void Bowl::moveAction(eng::CallFunc* endCall) {
    if (!bowlSprite || !endCall) return;
    const float seconds = GameData::getInstance()->bowlDelay;
    bowlSprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(seconds, eng::Vec2(0.f, -kSlide * VisibleRect::top().y)),
                           eng::FadeIn::create(seconds)),
        endCall));
}

void Bowl::shadowAction() {
    if (!shadow) return;
    const float seconds = GameData::getInstance()->bowlDelay;
    // Undoes the zero opacity and zero scale set in init.
    shadow->runAction(eng::Spawn::create(eng::FadeIn::create(seconds), eng::ScaleTo::create(seconds, 1.0f)));
}
