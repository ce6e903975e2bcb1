#pragma once
// Moves the node by an offset from where it is when the step starts (each run of a
// repeat starts from where the previous run ended). Duration 0 moves at once. The last
// frame lands on start + offset; an axis with offset 0 keeps its value bit for bit.
#include <string>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float seconds, const Vec2& offset);
    void start(Node* target) override;
    void update(double t) override;
    std::string describe() const override;

protected:
    MoveBy(Ticks duration, const Vec2& offset) : FiniteTimeAction(duration), offset_(offset) {}

private:
    Vec2 offset_;
    Vec2 from_;
};

}  // namespace eng
