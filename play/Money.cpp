/*
 * Animates a coin pile from its first frame to its arrival at the cash register. The pile loops
 * its frames until moveAction sends it along a curve, shrinks it and removes it; moneyCallFunc
 * then plays the register sound and makes the register bounce. All piles share one static register
 * pointer.
 */
#include "play/Money.h"

#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/BezierTo.h"
#include "engine/CallFunc.h"
#include "engine/EaseSineIn.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"

namespace {

constexpr float kFlightSeconds = 0.4f;
constexpr float kCurveDrop = 100.f;
constexpr float kShrinkSeconds = 0.09f;
constexpr float kShrinkScale = 0.1f;
constexpr float kBounceSeconds = 0.1f;

}  // namespace

// Must be null or point to a living node whenever a pile lands; null skips the bounce but not the
// sound.
eng::Node* Money::cashRegister = nullptr;

Money* Money::create() { return eng::makeNode<Money>(); }

bool Money::init() {
    if (!eng::Sprite::init()) return false;
    setSpriteFrame("money_01.png");
    std::vector<std::string> frames;
    for (int f = 1; f <= 8; ++f) frames.push_back("money_0" + std::to_string(f) + ".png");
    // Eight frames at 0.05 seconds give a loop of 0.4 seconds.
    runAction(eng::RepeatForever::create(eng::Animate::create(frames, 0.05f)));
    return true;
}

void Money::moveAction(eng::Vec2 target) {
    const eng::Vec2 from = getPosition();
    // The second control point lies 100 below the target, so for a target of (300, 900) it is
    // (300, 800) and the pile arrives moving straight up. The easing spans the whole 0.49 seconds,
    // shrinking included.
    runAction(eng::EaseSineIn::create(eng::Sequence::create(
        eng::BezierTo::create(kFlightSeconds, from, eng::Vec2(target.x, target.y - kCurveDrop), target),
        eng::ScaleTo::create(kShrinkSeconds, kShrinkScale), eng::RemoveSelf::create(),
        eng::CallFunc::create(this, &Money::moneyCallFunc))));
}

void Money::moneyCallFunc(eng::Ref*) {
    SoundData::getInstance()->playSound(kSoundRegister, false);
    if (!cashRegister) return;
    // Ends on an absolute scale of 1, so the register returns to normal size after 0.3 seconds.
    cashRegister->runAction(eng::Sequence::create(eng::ScaleTo::create(kBounceSeconds, 0.6f),
                                                  eng::ScaleTo::create(kBounceSeconds, 1.1f),
                                                  eng::ScaleTo::create(kBounceSeconds, 1.0f)));
}
