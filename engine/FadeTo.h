#pragma once
// Fades the node's own opacity from its value when the step starts to a given opacity.
// Between the ends the opacity is from + (to - from) * t rounded to
// the nearest whole number; the last
// frame sets the end value exactly.
#include <cstdint>
#include <string>

#include "engine/Action.h"

namespace eng {

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void start(Node* target) override;
    void update(double t) override;
    std::string describe() const override;

protected:
    FadeTo(Ticks duration, std::uint8_t to) : FiniteTimeAction(duration), to_(to) {}

private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

}  // namespace eng
