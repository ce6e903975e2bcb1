#pragma once
// Fades the node to fully transparent (0) from its opacity when the step starts.
#include <string>

#include "engine/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    std::string describe() const override;

protected:
    explicit FadeOut(Ticks duration) : FadeTo(duration, 0) {}
};

}  // namespace eng
