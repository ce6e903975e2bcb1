#pragma once
// The bowl on the counter: its picture, which slides in, and its shadow.
#include "engine/Node.h"

namespace eng {
class CallFunc;
class Sprite;
}  // namespace eng

class Bowl : public eng::Node {
public:
    static Bowl* create();
    bool init() override;
    const char* kind() const override { return "Bowl"; }

    // Slides the picture in over bowlDelay, then runs endCall.
    void moveAction(eng::CallFunc* endCall);
    void shadowAction();

    // The chapter of the running level, 1 to 17.
    static int chapter();

    eng::Sprite* bowlSprite = nullptr;
    eng::Sprite* shadow = nullptr;

protected:
    Bowl() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
