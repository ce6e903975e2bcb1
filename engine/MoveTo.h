#pragma once
// Moves the node in a straight line from where it is when the step starts to an
// absolute position. The last frame sets the end position exactly. Each frame writes
// the whole position, so a direct write lasts only until the next frame of the move.
#include <string>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    void start(Node* target) override;
    void update(double t) override;
    std::string describe() const override;

protected:
    MoveTo(Ticks duration, const Vec2& end) : FiniteTimeAction(duration), end_(end) {}

private:
    Vec2 end_;
    Vec2 from_;
};

}  // namespace eng
