/*
 * Builds short scale, move and fade animations from engine actions and starts them on the node at
 * once. The node is checked first, so a null one gets neither sound nor action.
 */
#include "foundation/ActionUtil.h"

#include "engine/BezierTo.h"
#include "engine/EaseSineIn.h"
#include "engine/FadeOut.h"
#include "engine/Node.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/VisibleRect.h"

namespace {

// The curve bends through this fraction of the screen height, at its centre.
constexpr float kFlyBendHeight = 0.3f;

}  // namespace

eng::Action* ActionUtil::flyBowlAction(const eng::Vec2& target, eng::Node* node) {
    if (!node) return nullptr;
    SoundData::getInstance()->playSound(kSoundBowlFly, false);
    const eng::Vec2 bend(VisibleRect::center().x, kFlyBendHeight * VisibleRect::top().y);
    // The three parts share one duration and sit under one ease, so moving, shrinking and fading
    // speed up together and end at the same moment.
    eng::Spawn* together =
        eng::Spawn::create(eng::BezierTo::create(kFlySeconds, node->getPosition(), bend, target),
                           eng::ScaleTo::create(kFlySeconds, kFlyEndScale), eng::FadeOut::create(kFlySeconds));
    eng::Action* action = eng::EaseSineIn::create(together);
    return action ? node->runAction(action) : nullptr;
}

eng::Action* ActionUtil::foodAction(eng::Node* node) {
    if (!node) return nullptr;
    // The second target is absolute: the node ends at 1.0 after 0.17 s, whatever its scale was
    // before.
    eng::Action* action = eng::Sequence::create(eng::ScaleTo::create(kPopUpSeconds, kPopScale),
                                                eng::ScaleTo::create(kPopDownSeconds, 1.0f));
    return action ? node->runAction(action) : nullptr;
}

eng::Action* ActionUtil::popInAction(eng::Node* node, float growSeconds, eng::FiniteTimeAction* then) {
    if (!node) return nullptr;
    eng::FiniteTimeAction* grow = eng::ScaleTo::create(growSeconds, kPopInScale);
    eng::FiniteTimeAction* settle = eng::ScaleTo::create(kPopDownSeconds, 1.0f);
    // A null then is left out of the list; a given one starts growSeconds + 0.07 s in.
    eng::Action* action = then ? eng::Sequence::create({grow, settle, then}) : eng::Sequence::create({grow, settle});
    return action ? node->runAction(action) : nullptr;
}
