#pragma once
// A node that draws one picture of its content size, so the draw list shows where it is,
// how big and how opaque.
#include <cstdint>

#include "engine/DrawList.h"
#include "engine/Node.h"

namespace draw_tests {

class PictureNode : public eng::Node {
public:
    void draw(eng::DrawList& list, const eng::Affine& world, std::uint8_t opacity) override {
        eng::DrawCommand& c = list.add();
        c.node = this;
        c.world = world;
        c.size = getContentSize();
        c.opacity = opacity;
    }
};

}  // namespace draw_tests
