#pragma once
// Eases a finite action in along a sine curve over the action's whole time: the action
// is updated with 1 - cos(t * pi / 2), exactly 1 at the end. Wrapping a sequence, its
// instant steps fire when the eased time reaches them (the last ones at the end). The
// action is retained; create() returns null for a null action.
#include <string>

#include "engine/Action.h"
#include "engine/DeferredStop.h"

namespace eng {

class EaseSineIn : public FiniteTimeAction {
public:
    static EaseSineIn* create(FiniteTimeAction* action);
    ~EaseSineIn() override;

    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    std::string describe() const override;

    FiniteTimeAction* inner() const { return inner_; }
    static double ease(double t);

protected:
    explicit EaseSineIn(FiniteTimeAction* action);

private:
    FiniteTimeAction* inner_;
    DeferredStop guard_;
};

}  // namespace eng
