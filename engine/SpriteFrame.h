#pragma once
// One named picture inside an atlas texture, as a frame list describes it. Frames are
// shared read-only between the cache and the nodes that show them.
#include <string>

#include "engine/Geometry.h"

namespace eng {

struct SpriteFrame {
    std::string name;
    // The picture's untrimmed size: the content size of a node that shows it.
    Size originalSize;
    // Asset-relative texture file (empty for frames registered without one).
    std::string textureFile;
    // Where the (possibly trimmed) picture sits in the texture, in texture pixels, as
    // drawn unrotated; a rotated frame occupies height x width there, turned 90 degrees.
    Rect textureRect;
    // Offset of the trimmed picture's centre from the original picture's centre.
    Vec2 offset;
    bool rotated = false;
    // Stands in for a picture that was asked for but never registered.
    bool placeholder = false;
};

}  // namespace eng
