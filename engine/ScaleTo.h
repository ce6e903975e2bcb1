#pragma once
// Scales the node from its scale when the step starts to an absolute scale, uniform or
// per axis; the last frame sets the end scale exactly.
#include <string>

#include "engine/Action.h"

namespace eng {

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(double t) override;
    std::string describe() const override;

protected:
    ScaleTo(Ticks duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}

private:
    float endX_;
    float endY_;
    float fromX_ = 1.f;
    float fromY_ = 1.f;
};

}  // namespace eng
