#pragma once
// Fades the node to fully opaque (255) from its opacity when the step starts.
#include <string>

#include "engine/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    std::string describe() const override;

protected:
    explicit FadeIn(Ticks duration) : FadeTo(duration, 255) {}
};

}  // namespace eng
