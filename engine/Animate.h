#pragma once
// Shows a list of sprite frames in turn on the acting sprite, a fixed time per frame:
// frame k from k * perFrame on, the first one as the step starts. After a single run
// the last frame stays. The acting node must be a Sprite; on any other node the step
// only passes its time. The frame is set only when it changes.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Action.h"

namespace eng {

class Sprite;

class Animate : public FiniteTimeAction {
public:
    static Animate* create(const std::vector<std::string>& frameNames, float secondsPerFrame);

    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    std::string describe() const override;

    const std::vector<std::string>& frameNames() const { return frames_; }
    Ticks ticksPerFrame() const { return perFrame_; }

protected:
    Animate(std::vector<std::string> frames, Ticks perFrame);

private:
    std::vector<std::string> frames_;
    Ticks perFrame_;
    Sprite* sprite_ = nullptr;
    std::size_t shown_ = 0;
    bool anyShown_ = false;
};

}  // namespace eng
