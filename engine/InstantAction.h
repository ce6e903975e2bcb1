#pragma once
// An action of no duration: it does its work once per start, on its first update, which
// comes in the same frame as the end of the step before it in a sequence.
#include "engine/Action.h"

namespace eng {

class InstantAction : public FiniteTimeAction {
public:
    void start(Node* target) override {
        FiniteTimeAction::start(target);
        fired_ = false;
    }
    void update(double) override {
        if (fired_) return;
        fired_ = true;
        fire();
    }

protected:
    InstantAction() : FiniteTimeAction(0) {}
    virtual void fire() = 0;

private:
    bool fired_ = false;
};

}  // namespace eng
