#pragma once
// The animations several screens share: a served bowl flying off to a target, the pop
// of a pressed ingredient and the pop-in of a popup's panel.
#include "engine/Geometry.h"

namespace eng {
class Action;
class FiniteTimeAction;
class Node;
}  // namespace eng

class ActionUtil {
public:
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kFlyEndScale = 0.3f;
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopUpSeconds = 0.1f;
    static constexpr float kPopDownSeconds = 0.07f;
    static constexpr float kPopInScale = 1.1f;

    // Plays kSoundBowlFly, then moves node along a sine-eased curve to
    // target while it shrinks to 0.3 and fades out. The node stays in the tree.
    // Returns the running action, null for a null node.
    static eng::Action* flyBowlAction(const eng::Vec2& target, eng::Node* node);
    // Scale to 1.3, then back to 1.0. Returns the running action, null for a null node.
    static eng::Action* foodAction(eng::Node* node);
    // A popup's panel pops in: scale to 1.1 in growSeconds, back to 1.0 in 0.07 s, then
    // `then` when given (one sequence). Returns the running action, null for a null node.
    static eng::Action* popInAction(eng::Node* node, float growSeconds, eng::FiniteTimeAction* then = nullptr);
};
