#pragma once
// Runs a finite action again and again until stopped. Each run starts (and takes its
// start values) in the step where the previous one ends, with the time past its end
// carried in. An instant action runs at most once a frame, so it cannot spin within
// one step. Stopped from inside its own step, it starts no further run. The action is
// retained; create() returns null for a null action.
#include <string>

#include "engine/Action.h"
#include "engine/DeferredStop.h"

namespace eng {

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void start(Node* target) override;
    void stop() override;
    void step(Ticks dt) override;
    bool isDone() const override { return false; }
    std::string describe() const override;

    FiniteTimeAction* inner() const { return inner_; }

protected:
    explicit RepeatForever(FiniteTimeAction* action);

private:
    FiniteTimeAction* inner_;
    bool innerActive_ = false;
    DeferredStop guard_;
};

}  // namespace eng
