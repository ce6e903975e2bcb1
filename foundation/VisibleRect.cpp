/*
 * Derives every point from the stage's visible origin and size, so each edge point is the middle
 * of that edge, not a corner. With origin (0, 88) and size 640 x 960, top() is (320, 1048) and
 * right() is (640, 568).
 */
#include "foundation/VisibleRect.h"

#include "engine/Stage.h"

eng::Rect VisibleRect::getVisibleRect() {
    const eng::Stage& stage = eng::Stage::instance();
    const eng::Vec2 origin = stage.getVisibleOrigin();
    const eng::Size size = stage.getVisibleSize();
    return eng::Rect(origin.x, origin.y, size.width, size.height);
}

eng::Vec2 VisibleRect::left() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.minX(), r.midY());
}

eng::Vec2 VisibleRect::right() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.maxX(), r.midY());
}

eng::Vec2 VisibleRect::top() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.midX(), r.maxY());
}

eng::Vec2 VisibleRect::bottom() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.midX(), r.minY());
}

eng::Vec2 VisibleRect::center() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.midX(), r.midY());
}
