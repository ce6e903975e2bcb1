#pragma once
// Moves the node along a cubic Bezier curve: from where it is when the step starts,
// with two absolute control points, to an absolute end point, set exactly on the last
// frame.
#include <string>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class BezierTo : public FiniteTimeAction {
public:
    static BezierTo* create(float seconds, const Vec2& control1, const Vec2& control2, const Vec2& end);
    void start(Node* target) override;
    void update(double t) override;
    std::string describe() const override;

protected:
    BezierTo(Ticks duration, const Vec2& c1, const Vec2& c2, const Vec2& end)
        : FiniteTimeAction(duration), c1_(c1), c2_(c2), end_(end) {}

private:
    Vec2 c1_;
    Vec2 c2_;
    Vec2 end_;
    Vec2 from_;
};

}  // namespace eng
