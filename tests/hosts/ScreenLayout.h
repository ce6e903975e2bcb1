#pragma once
// What a screen's layout says about its pictures, checked on the running scene: a
// list lies on its panel, a card on its cell, a ribbon is smaller than the box it sits
// on, a full-screen picture covers the visible rectangle. A side of a rule names the
// nodes showing a frame ("pane.png") or of a class ("TableView"); "screen" is the
// visible rectangle. Only nodes that are running and visible count.
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class ClippingNode;
class Node;
}  // namespace eng

class ScreenLayout {
public:
    enum class Kind {
        Inside,         // every a lies inside some b
        Apart,          // no a overlaps any b
        Smaller,        // every a is narrower and lower than every b
        CentredOn,      // every a has its centre on the centre of some other b
        CoversScreen,   // some a covers the whole visible rectangle
        InsideItsClip,  // every a inside a clip lies within the clip's stencil
    };
    struct Rule {
        Kind kind;
        const char* a;
        const char* b = "";
        std::string describe() const;
    };

    ScreenLayout(eng::Node* root, eng::Rect visible);
    // Empty when the rule holds, else one line for each node that breaks it.
    std::vector<std::string> broken(const Rule& rule) const;
    // The nodes a side of a rule names.
    std::vector<eng::Node*> nodes(const std::string& side) const;

    // Inner lies inside outer, give or take a point (layouts are in design points).
    static bool within(const eng::Rect& inner, const eng::Rect& outer);
    // What a clip lets show: its stencil's box, in world space.
    static eng::Rect shapeOf(const eng::ClippingNode* clip);

private:
    std::vector<eng::Rect> boxes(const std::string& side) const;

    eng::Node* root_;
    eng::Rect visible_;
};
