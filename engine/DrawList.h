#pragma once
// What a visit of the tree produces: a flat list of draw commands in draw order. The
// null back end only keeps it; a window back end draws it. Reused frame to frame.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Node;

enum class DrawKind : std::uint8_t { Picture, Rectangle, Text, ClipBegin, ClipEnd };

struct DrawCommand {
    using Kind = DrawKind;
    Kind kind = Kind::Picture;
    const Node* node = nullptr;
    Affine world;
    Size size;  // the node's content size: the quad drawn under `world`
    Color3B color;
    std::uint8_t opacity = 255;
    bool additive = false;
    bool flipX = false;
};

class DrawList {
public:
    void clear() { commands_.clear(); }
    DrawCommand& add() {
        commands_.emplace_back();
        return commands_.back();
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace eng
