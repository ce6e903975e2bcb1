#pragma once
// Finding and describing the nodes of a tree, for the headless harness of tests and the
// scripted runner alike, so that both see a screen the same way.
//
// Rules:
// - find walks the tree in child order, a parent before its children (tree order);
// - inTouchOrder lists the same nodes topmost first, the order in which the event
//   dispatcher asks their listeners: children with z >= 0 from the last down, then the
//   node, then its children with z < 0 (the reverse of draw order);
// - a node shows a frame when it is a sprite or a nine-slice sprite with that frame
//   name; a menu item's pictures are sprites under it, so they are found too;
// - a node can be tapped when it is running, visible with all its ancestors and has a
//   world bounding box of some size; the tap goes to the box's centre.
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Node;

class NodeQuery {
public:
    struct Found {
        Node* node;
        std::string path;  // "Scene/Layer#2000/Menu/MenuItemSprite#5"
    };
    using Predicate = std::function<bool(Node*)>;

    static std::vector<Found> find(Node* root, const Predicate& pred);
    static std::vector<Node*> inTouchOrder(Node* root);

    static bool showsFrame(const Node* node, const std::string& frame);
    static bool showsText(const Node* node, const std::string& text);
    static Predicate withTag(int tag);
    static Predicate withFrame(const std::string& frame);
    static Predicate withText(const std::string& text);
    static Predicate ofKind(const std::string& kind);

    // Empty when the node can be tapped, else why not.
    static std::string whyNotTappable(const Node* node);
    static Vec2 tapPoint(const Node* node);

    // Kind, #tag and (name) of the node and its ancestors, from the root down.
    static std::string pathOf(const Node* node);
    // One line with everything a test may look at.
    static std::string describe(const Node* node);
    // Every node under root, one describe line each, indented by depth.
    static std::string dumpTree(const Node* root);
    // One short line: kind, tag, frame or text, world position, visible.
    static std::string summary(const Node* node);
    // The frame a node shows, or its label text in quotes; for a menu item its normal
    // picture's, else its first caption's; empty when it shows neither.
    static std::string looks(const Node* node);
};

}  // namespace eng
