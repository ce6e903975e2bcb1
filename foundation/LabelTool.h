#pragma once
// Text labels: a plain one not yet added anywhere, and the embossed two-label text.
// An empty font name means the system font, any other a TrueType file.
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

class LabelTool {
public:
    // The two labels of an embossed text; top lies over base, 2 points left and up.
    struct Label3DPair {
        eng::Label* base = nullptr;
        eng::Label* top = nullptr;
    };

    // Not added to any parent: the caller adds it or lets the engine release it.
    static eng::Label* mLabel(const std::string& text, const std::string& font, float size, const eng::Vec2& pos,
                              const eng::Color3B& colour);
    // Both labels are added to parent (when there is one): base in colour1 at pos and
    // z, top in colour2 at (pos.x - 2, pos.y + 2) and z + 1.
    static Label3DPair Label3D(const std::string& text, const std::string& font, float size, const eng::Vec2& pos,
                               eng::Node* parent, int z, const eng::Vec2& anchor, const eng::Color3B& colour1,
                               const eng::Color3B& colour2);
};
