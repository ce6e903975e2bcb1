#include "play/Snacks.h"

#include <cstdio>

#include "foundation/GameData.h"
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
    level = GameData::getInstance()->snackLevel;
    char name[24];
    std::snprintf(name, sizeof name, "snack_0%d.png", level);
    setSpriteFrame(name);
    delayTime = 0;
    return true;
}
