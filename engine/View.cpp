/*
 * Maps between window pixels, counted down from the top, and design points, counted up from the
 * bottom. visibleFor() picks the design area to show and pixelMap() the scale and the pixel where
 * design (0, 0) falls. Both ask showsAllOf() whether the window is too narrow for the fixed
 * height, so they agree on the case.
 */
#include "engine/View.h"

#include <cmath>

namespace eng {

Vec2 View::PixelMap::toDesign(Vec2 pixel) const {
    if (scale <= 0.f) return Vec2(0, 0);
    return Vec2((pixel.x - origin.x) / scale, (origin.y - pixel.y) / scale);
}

bool View::showsAllOf(const Size& pixels) const {
    if (policy_ != ResolutionPolicy::FixedHeightShowAll || pixels.height <= 0.f) return false;
    // In doubles: the visible width the fixed height would give, against the design's.
    return double(pixels.width) * design_.height < (double(design_.width) - kWidthSlack) * pixels.height;
}

Size View::visibleFor(const Size& pixels) const {
    if (policy_ == ResolutionPolicy::ExactFit || pixels.height <= 0.f || showsAllOf(pixels)) return design_;
    return Size(pixels.width * design_.height / pixels.height, design_.height);
}

View::PixelMap View::pixelMap(const Size& pixels) const {
    PixelMap map;
    if (showsAllOf(pixels)) {
        map.scale = design_.width > 0.f ? pixels.width / design_.width : 1.f;
        // Whole pixels for the bands, so the design's rows stay on the pixel grid.
        const float band = std::floor((pixels.height - design_.height * map.scale) / 2.f);
        // The design's bottom edge lies one band above the window's: a 640 x 960 design in 600 x
        // 1200 pixels has scale 0.9375, height 900, band 150 and origin y 1050.
        map.origin = Vec2(0, pixels.height - band);
        return map;
    }
    const Size visible = visibleFor(pixels);
    map.scale = visible.height > 0.f && pixels.height > 0.f ? pixels.height / visible.height : 1.f;
    map.origin = Vec2(0, pixels.height);
    return map;
}

Rect View::visiblePixels(const Size& pixels) const {
    const PixelMap map = pixelMap(pixels);
    const Size visible = visibleFor(pixels);
    const Vec2 topLeft = map.toPixels(Vec2(0, visible.height));
    return Rect(topLeft.x, topLeft.y, visible.width * map.scale, visible.height * map.scale);
}

}  // namespace eng
