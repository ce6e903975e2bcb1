#pragma once
// Does nothing for a while: the wait between the steps of a sequence.
#include <string>

#include "engine/Action.h"

namespace eng {

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);
    void update(double) override {}
    std::string describe() const override;

protected:
    explicit DelayTime(Ticks duration) : FiniteTimeAction(duration) {}
};

}  // namespace eng
