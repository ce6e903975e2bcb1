#pragma once
// The view: a named surface of a frame size in pixels, with a design resolution.
//
// Policies (what part of the design the frame shows, and how big):
// - FixedHeight: the design height fills the frame height and the visible width follows
//   the aspect ratio;
// - FixedHeightShowAll: the same, except on a frame too narrow for the design's width
//   (the fixed height would cut more than one design point off it, kWidthSlack): there
//   the design's width fills the frame's and the whole design is visible, centred, with
//   bands above and below. Within that point (a 9:16 frame for a 640 x 1136 design) the
//   fixed height holds unchanged;
// - ExactFit: the design, stretched (points map to pixels by the height).
// The visible origin is (0, 0) under every policy; the visible rectangle is what layers
// fill and what the screens place their nodes against.
//
// Pixels: pixelMap() maps design points to the pixels of a surface (origin at the top
// left, y down) and back, with one scale for both axes; a host draws with it and maps
// its touches through it, bands included (a touch in a band lies outside the visible
// rectangle).
#include <string>

#include "engine/Geometry.h"

namespace eng {

enum class ResolutionPolicy { FixedHeight, FixedHeightShowAll, ExactFit };

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View {
public:
    // Design points a fixed height may cut off the width before the whole design is shown.
    static constexpr float kWidthSlack = 1.f;

    struct PixelMap {
        float scale = 1.f;  // pixels per design point
        Vec2 origin;        // the pixel where design point (0, 0) lies
        Vec2 toPixels(Vec2 design) const { return Vec2(origin.x + design.x * scale, origin.y - design.y * scale); }
        Vec2 toDesign(Vec2 pixel) const;
    };

    explicit View(std::string name, Size frameSize = Size(640, 1136)) : name_(std::move(name)), frame_(frameSize) {}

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
    Size getVisibleSize() const { return visibleFor(frame_); }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    PixelMap pixelMap() const { return pixelMap(frame_); }
    // For a surface of that size in pixels (a renderer's, which may differ from the frame).
    PixelMap pixelMap(const Size& pixels) const;
    // The pixels of that surface that the visible rectangle covers (x, y: its top left).
    Rect visiblePixels(const Size& pixels) const;

private:
    Size visibleFor(const Size& pixels) const;
    bool showsAllOf(const Size& pixels) const;

    std::string name_;
    Size frame_;
    Size design_{640, 1136};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
};

}  // namespace eng
