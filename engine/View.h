#pragma once
// The view: a named surface of a frame size in pixels, with a design resolution. With
// the fixed-height policy the design height fills the screen height and the visible
// width follows the aspect ratio; the visible origin is then (0, 0).
#include <string>

#include "engine/Geometry.h"

namespace eng {

enum class ResolutionPolicy { FixedHeight, ExactFit };

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View {
public:
    explicit View(std::string name, Size frameSize = Size(640, 1136))
        : name_(std::move(name)), frame_(frameSize) {}

    const std::string& name() const { return name_; }
    const Size& getFrameSize() const { return frame_; }
    void setFrameSize(const Size& s) { frame_ = s; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
        design_ = Size(w, h);
        policy_ = policy;
    }
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    // Re-computed on every call so a frame-size change is seen at once.
    Size getVisibleSize() const {
        if (policy_ == ResolutionPolicy::FixedHeight && frame_.height > 0.f)
            return Size(frame_.width * design_.height / frame_.height, design_.height);
        return design_;
    }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }

private:
    std::string name_;
    Size frame_;
    Size design_{640, 1136};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
};

}  // namespace eng
