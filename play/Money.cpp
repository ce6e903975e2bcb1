#include "play/Money.h"

#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/RepeatForever.h"

eng::Node* Money::cashRegister = nullptr;

Money* Money::create() { return eng::makeNode<Money>(); }

bool Money::init() {
    if (!eng::Sprite::init()) return false;
    setSpriteFrame("money_01.png");
    std::vector<std::string> frames;
    for (int f = 1; f <= 8; ++f) frames.push_back("money_0" + std::to_string(f) + ".png");
    runAction(eng::RepeatForever::create(eng::Animate::create(frames, 0.05f)));
    return true;
}
