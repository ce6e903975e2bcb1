/*
 * Inverts affine transforms and finds the upright box around a transformed rectangle.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace eng {

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.f) return identity();  // a collapsed node (scale 0) maps nowhere useful
    const float inv = 1.f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is the inverted linear part applied to (-tx, -ty): with scale 2 and tx 10,
    // det is 4 and the new tx is -20 / 4 = -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    // Rotation or mirroring can make any corner the extreme one, so all four are compared.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
