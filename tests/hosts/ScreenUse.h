#pragma once
// Whether the buttons of a running screen can be used: every enabled button of the
// screen lies inside the visible rectangle, is not hidden by the clip it is drawn in,
// and a finger put down at its centre selects it. The finger goes down through the
// real dispatcher and is then cancelled, so nothing is pressed.
//
// The screen is the subtree of its top node (a popup over the map or the level, the
// tutorial overlay), else the whole scene. A button outside it belongs to the screen
// under the popup: a tap at its centre must not reach it (the popup takes every touch).
// A button in a list whose centre is scrolled out of the list's view is not counted.
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class MenuItem;
class Node;
}  // namespace eng

class ScreenUse {
public:
    struct Report {
        std::vector<eng::MenuItem*> usable;  // the screen's buttons that passed
        int covered = 0;                     // buttons under the screen, out of reach
        std::vector<std::string> problems;
        std::string describe() const;
    };

    // top: the screen's top node; null for the whole scene.
    ScreenUse(eng::Node* root, eng::Rect visible, const eng::Node* top = nullptr);
    Report check() const;

private:
    // Whether a finger put down at the item's centre selects it, else who took it.
    bool tapCentre(eng::MenuItem* item, std::string& taker) const;
    std::string hiddenByClip(const eng::MenuItem* item) const;
    bool scrolledAway(const eng::MenuItem* item) const;

    eng::Node* root_;
    eng::Rect visible_;
    const eng::Node* top_;
};
