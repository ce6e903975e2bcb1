/*
 * Sets up a snack's picture and level, eases it towards a target one call at a time and plays its
 * exit.
 */
#include "play/Snacks.h"

#include <algorithm>

#include "engine/FadeOut.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"

#include "foundation/GameData.h"
#include "foundation/NumberedName.h"
#include "foundation/VisibleRect.h"

namespace {

constexpr float kStep = 0.022f;

}  // namespace

Snacks* Snacks::create() { return eng::makeNode<Snacks>(); }

bool Snacks::init() {
    if (!eng::Sprite::init()) return false;
    const float top = VisibleRect::top().y;
    stepX = kStep * top;
    stepY = kStep * top;
    // The level is copied once, so a later change of snackLevel leaves this snack alone.
    level = GameData::getInstance()->snackLevel;
    setSpriteFrame(NumberedName::of("snack_0%d.png", level));
    delayTime = 0;
    return true;
}

void Snacks::move(eng::Vec2 target) {
    const eng::Vec2 at = getPosition();
    // With stepX at 22, a gap of 200 asks for 40 and moves 22, while a gap of 50 moves 10.
    const float dx = std::clamp((target.x - at.x) / 5.f, -stepX, stepX);
    const float dy = std::clamp((target.y - at.y) / 5.f, -stepY, stepY);
    setPosition(at.x + dx, at.y + dy);
}

void Snacks::snacksAction() {
    runAction(eng::Sequence::create(eng::Spawn::create(eng::FadeOut::create(0.1f), eng::ScaleTo::create(0.1f, 0.3f)),
                                    eng::RemoveSelf::create()));
}
