#pragma once
// The three balance boxes (cash, coins, energy) along the top of the map and of the top
// bar: each box's picture (the cash box a plain sprite, the coins and energy boxes the
// caller's buttons), a plus at the box's right end and the balance label, tagged
// TAG_BOX_LABEL + box. Pictures are added at z 5, pluses at 6, labels at 7.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng

class BalanceBoxes {
public:
    static constexpr int kCount = 3;

    // The button of a coins or energy box showing frame at `at`, not yet added; its tag
    // is the box's number + 1 (2 coins, 3 energy). Null leaves the box without one.
    using MakeButton = std::function<eng::Menu*(const char* frame, int tag, const eng::Vec2& at)>;

    static void addTo(eng::Node* parent, const MakeButton& makeButton);
    // The label's text of box 0 (cash), 1 (coins) or 2 (energy).
    static std::string text(int box);
};
