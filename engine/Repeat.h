#pragma once
// Runs a finite action exactly n times in a row. Each run starts (and takes its start
// values) in the update where the previous one ends, with the time past its end carried
// in, so runs do not drift. Driven through update(t) it moves to t * duration in whole
// ticks. Stopped from inside its own update, it starts no further run (unless the
// action is instant: instants due at that moment still run). The action is retained;
// create() returns null for a null action.
#include <string>

#include "engine/Action.h"
#include "engine/DeferredStop.h"

namespace eng {

class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    std::string describe() const override;

    FiniteTimeAction* inner() const { return inner_; }
    unsigned times() const { return times_; }
    // Runs finished since the start.
    unsigned completedRuns() const { return runs_; }

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned runs_ = 0;
    Ticks position_ = 0;
    bool innerActive_ = false;
    DeferredStop guard_;
};

}  // namespace eng
