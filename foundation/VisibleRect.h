#pragma once
// Points of the part of the design that the screen shows. Every call reads the view
// again, so a changed frame size is seen at once.
#include "engine/Geometry.h"

class VisibleRect {
public:
    static eng::Rect getVisibleRect();
    static eng::Vec2 left();
    static eng::Vec2 right();
    static eng::Vec2 top();
    static eng::Vec2 bottom();
    static eng::Vec2 center();
};
