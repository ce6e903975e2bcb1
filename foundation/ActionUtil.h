#pragma once
// The two animations the level scene shares: a served bowl flying off to a target and
// the pop of a pressed ingredient.
#include "engine/Geometry.h"

namespace eng {
class Action;
class Node;
}  // namespace eng

class ActionUtil {
public:
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kFlyEndScale = 0.3f;
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopUpSeconds = 0.1f;
    static constexpr float kPopDownSeconds = 0.07f;

    // Plays kSoundBowlFly, then moves node along a sine-eased curve to
    // target while it shrinks to 0.3 and fades out. The node stays in the tree.
    // Returns the running action, null for a null node.
    static eng::Action* flyBowlAction(const eng::Vec2& target, eng::Node* node);
    // Scale to 1.3, then back to 1.0. Returns the running action, null for a null node.
    static eng::Action* foodAction(eng::Node* node);
};
