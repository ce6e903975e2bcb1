#pragma once
// Runs finite steps one after another.
//
// - Each step starts (and takes its start values) when the one before it ends, in the
//   same update; time past the end of a step carries into the next, so a long sequence
//   does not drift. An instant step therefore runs in the frame the step before it ends.
// - The sequence lasts the sum of its steps. Driven through update(t) (by an easing)
//   it moves its position to t * duration in whole ticks and steps its parts by the
//   difference; time only goes forward.
// - Stopped from inside its own update (a remove-self with cleanup, a call-back that
//   stops the node's actions), it still runs the instant steps that follow at that same
//   moment, then stops.
// - The parts are retained; a part runs in one place at a time.
// create() returns null when a part is null.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/DeferredStop.h"

namespace eng {

class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Parts>
    static Sequence* create(Parts*... parts) {
        return create({static_cast<FiniteTimeAction*>(parts)...});
    }
    ~Sequence() override;

    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    std::string describe() const override;

    const std::vector<FiniteTimeAction*>& parts() const { return parts_; }

protected:
    Sequence(std::vector<FiniteTimeAction*> parts, Ticks duration);

private:
    static Sequence* make(FiniteTimeAction* const* parts, std::size_t count);
    void advance(Ticks to);

    std::vector<FiniteTimeAction*> parts_;
    std::size_t current_ = 0;
    Ticks currentStart_ = 0;
    Ticks position_ = 0;
    bool currentActive_ = false;
    DeferredStop guard_;
};

}  // namespace eng
