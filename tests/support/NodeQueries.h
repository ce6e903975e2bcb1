#pragma once
// Small readers of a built screen that popup and screen fixtures share: the pictures
// directly under a node and the frame a node shows, whether a popup is still shown, and
// the one button with a tag.
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace eng

namespace testing_support {

class Harness;

// The direct child of parent showing the frame, or null (also for a null parent).
eng::Sprite* childWithFrame(const eng::Node* parent, const std::string& frame);
// Every direct child of parent showing the frame, in child order.
std::vector<eng::Sprite*> childrenWithFrame(const eng::Node* parent, const std::string& frame);
// Compares pointers only: child may be a popup already gone.
bool isChildOf(const eng::Node* child, const eng::Node* parent);
// The one menu item sprite with the tag under root; a test failure and null otherwise.
eng::MenuItemSprite* buttonWithTag(const Harness& h, eng::Node* root, int tag);

// The frame a sprite node shows; empty for any other node.
std::string frameOf(const eng::Node* node);
// A frame name from a pattern with one number ("level_background%d.png").
std::string fmt(const char* pattern, int n);

// The node's position is at (within a thousandth of a point); what names it in failures.
void expectAt(const eng::Node* node, eng::Vec2 at, const std::string& what);
void expectAt(const eng::Node* node, float x, float y, const std::string& what);

}  // namespace testing_support
