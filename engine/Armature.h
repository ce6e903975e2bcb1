#pragma once
// A skeletal animation node, made by armature name. It is an ordinary node (position,
// z, tag, actions, timers) with an animation player. Without loaded data (headless, or
// files missing) it has zero size and its player only records what was asked.
#include <string>
#include <utility>

#include "engine/ArmatureAnimation.h"
#include "engine/Node.h"

namespace eng {

class Armature : public Node {
public:
    // Never fails for want of data; null only when out of memory.
    static Armature* create(const std::string& name);
    const char* kind() const override { return "Armature"; }

    const std::string& getArmatureName() const { return armatureName_; }
    ArmatureAnimation* getAnimation() { return &animation_; }
    const ArmatureAnimation* getAnimation() const { return &animation_; }

protected:
    explicit Armature(std::string name) : armatureName_(std::move(name)) {}
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    std::string armatureName_;
    ArmatureAnimation animation_;
};

}  // namespace eng
