/*
 * Searches a node tree and turns what it finds into text. find and inTouchOrder collect nodes by
 * recursive walks, with the with... and ofKind functions supplying ready predicates for find.
 * pathOf names a node by its ancestors and feeds both find's results and describe, which dumpTree
 * repeats for a whole subtree; summary gets its short label from looks. Results hold plain node
 * pointers without a retain, so they are good only while the nodes live.
 */
#include "engine/NodeQuery.h"

#include <cstdio>
#include <sstream>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/NineSliceSprite.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace eng {
namespace {

// A match does not end the descent, so matches nested in one another are all listed. The predicate
// must not add or remove children, since the loop runs over the live child list. Paths start at
// the top of the whole tree, even when the search began lower down.
void walk(Node* node, const NodeQuery::Predicate& pred, std::vector<NodeQuery::Found>& out) {
    if (pred(node)) out.push_back({node, NodeQuery::pathOf(node)});
    for (Node* child : node->getChildren()) walk(child, pred, out);
}

// Children are kept sorted by z, then arrival: the draw order reversed is touch order.
void touchWalk(Node* node, std::vector<Node*>& out) {
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = children.size();
    // The index counts one past the child to visit, so the unsigned value can reach 0 without
    // wrapping. With children at z -1, 0 and 5 the result is 5, 0, the node, then -1.
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) touchWalk(children[i - 1], out);
    out.push_back(node);
    for (; i > 0; --i) touchWalk(children[i - 1], out);
}

}  // namespace

std::vector<NodeQuery::Found> NodeQuery::find(Node* root, const Predicate& pred) {
    std::vector<Found> out;
    if (root) walk(root, pred, out);
    return out;
}

std::vector<Node*> NodeQuery::inTouchOrder(Node* root) {
    std::vector<Node*> out;
    if (root) touchWalk(root, out);
    return out;
}

bool NodeQuery::showsFrame(const Node* node, const std::string& frame) {
    // dynamic_cast of a null pointer gives null, so a null node ends up as false here and in
    // showsText.
    if (auto* s = dynamic_cast<const Sprite*>(node)) return s->getSpriteFrameName() == frame;
    if (auto* s = dynamic_cast<const NineSliceSprite*>(node)) return s->getSpriteFrameName() == frame;
    return false;
}

bool NodeQuery::showsText(const Node* node, const std::string& text) {
    auto* l = dynamic_cast<const Label*>(node);
    return l && l->getString() == text;
}

NodeQuery::Predicate NodeQuery::withTag(int tag) {
    return [tag](Node* n) { return n->getTag() == tag; };
}
NodeQuery::Predicate NodeQuery::withFrame(const std::string& frame) {
    // The string is captured by value, as the predicate may outlive the argument it was made from.
    return [frame](Node* n) { return showsFrame(n, frame); };
}
NodeQuery::Predicate NodeQuery::withText(const std::string& text) {
    return [text](Node* n) { return showsText(n, text); };
}
NodeQuery::Predicate NodeQuery::ofKind(const std::string& kind) {
    // Compares the text of the node's own kind(), so a subclass that reports another kind is not
    // matched by its base's name.
    return [kind](Node* n) { return kind == n->kind(); };
}

// The first reason that applies is returned, so a hidden node that is not running reports "not
// running".
std::string NodeQuery::whyNotTappable(const Node* node) {
    if (!node) return "missing";
    if (!node->isRunning()) return "not running";
    if (!node->isVisibleInTree()) return "hidden";
    const Rect box = node->getWorldBoundingBox();
    // Measured after all transforms, so a node scaled to nothing fails here despite its content
    // size; one flat side is enough.
    if (box.size.width <= 0.f || box.size.height <= 0.f) return "without size";
    return "";
}

// The node must not be null; whyNotTappable can be asked first, as it accepts null. A box at (10,
// 20) of 100x50 gives (60, 45).
Vec2 NodeQuery::tapPoint(const Node* node) {
    const Rect box = node->getWorldBoundingBox();
    return Vec2(box.midX(), box.midY());
}

std::string NodeQuery::pathOf(const Node* node) {
    std::vector<const Node*> chain;
    for (const Node* n = node; n; n = n->getParent()) chain.push_back(n);
    std::string path;
    // The chain was gathered from the node upwards, so it is read backwards to put the root first.
    // A MenuItem with tag 5 and name "play" adds "MenuItem#5(play)"; a null node gives an empty
    // path.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += (*it)->kind();
        if ((*it)->getTag() != Node::kNoTag) path += "#" + std::to_string((*it)->getTag());
        if (!(*it)->getName().empty()) path += "(" + (*it)->getName() + ")";
    }
    return path;
}

std::string NodeQuery::describe(const Node* n) {
    if (!n) return "(null)";
    std::ostringstream out;
    // This is where the anchor point lands in the world, while pos below is the stored position in
    // the parent's space.
    const Vec2 world = n->convertToWorldSpace(n->getAnchorPointInPoints());
    const Rect box = n->getWorldBoundingBox();
    // Opacity is printed as own/displayed. The int() casts on opacity and colour are needed
    // because a stream prints 8-bit values as characters.
    out << pathOf(n) << " pos=(" << n->getPositionX() << "," << n->getPositionY() << ")"
        << " world=(" << world.x << "," << world.y << ")"
        << " anchor=(" << n->getAnchorPoint().x << "," << n->getAnchorPoint().y << ")"
        << " size=(" << n->getContentSize().width << "x" << n->getContentSize().height << ")"
        << " box=(" << box.minX() << "," << box.minY() << " " << box.size.width << "x" << box.size.height << ")"
        << " scale=(" << n->getScaleX() << "," << n->getScaleY() << ") rot=" << n->getRotation()
        << " z=" << n->getLocalZOrder() << " opacity=" << int(n->getOpacity()) << "/" << int(n->getDisplayedOpacity())
        << " color=(" << int(n->getColor().r) << "," << int(n->getColor().g) << "," << int(n->getColor().b) << ")"
        << (n->isVisible() ? "" : " hidden") << (n->isRunning() ? "" : " not-running");
    // These casts are separate tests, not an else chain, so a node that belongs to several of the
    // classes gets the details of each.
    if (auto* s = dynamic_cast<const Sprite*>(n)) {
        out << " frame=" << s->getSpriteFrameName() << (s->isFlippedX() ? " flipped" : "");
    }
    if (auto* l = dynamic_cast<const Label*>(n)) out << " text=\"" << l->getString() << "\"";
    if (auto* m = dynamic_cast<const Menu*>(n)) out << (m->isEnabled() ? "" : " disabled");
    if (auto* i = dynamic_cast<const MenuItem*>(n)) {
        out << (i->isEnabled() ? "" : " disabled") << (i->isSelected() ? " selected" : "");
    }
    if (auto* t = dynamic_cast<const MenuItemToggle*>(n)) out << " index=" << t->getSelectedIndex();
    for (Action* a : ActionManager::instance().actionsOf(n)) out << " [" << a->describe() << "]";
    for (const std::string& t : Scheduler::instance().describe(n)) out << " {" << t << "}";
    return out.str();
}

std::string NodeQuery::dumpTree(const Node* root) {
    if (!root) return "(no scene)\n";
    std::string out;
    // A std::function captured by reference lets the lambda call itself by name.
    std::function<void(const Node*, int)> rec = [&](const Node* n, int depth) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + describe(n) + "\n";
        for (const Node* c : n->getChildren()) rec(c, depth + 1);
    };
    rec(root, 0);
    return out;
}

std::string NodeQuery::looks(const Node* node) {
    // The first class that fits decides: a sprite with an empty frame name returns empty at once.
    if (auto* s = dynamic_cast<const Sprite*>(node)) return s->getSpriteFrameName();
    if (auto* s = dynamic_cast<const NineSliceSprite*>(node)) return s->getSpriteFrameName();
    if (auto* l = dynamic_cast<const Label*>(node)) return "\"" + l->getString() + "\"";
    if (auto* item = dynamic_cast<const MenuItemSprite*>(node)) {
        // If the normal image is null or shows nothing, looks returns empty and the search goes on
        // to the captions.
        const std::string picture = looks(item->getNormalImage());
        if (!picture.empty()) return picture;
    }
    // A button without a picture of its own is named by its caption.
    if (dynamic_cast<const MenuItem*>(node)) {
        // find takes a non-const node, hence the cast; the predicate only reads. Results are in
        // tree order, so the front one is the first label met, parents before children.
        const auto captions = find(const_cast<Node*>(node), [](Node* n) { return dynamic_cast<Label*>(n) != nullptr; });
        if (!captions.empty()) return looks(captions.front().node);
    }
    return "";
}

// The node must not be null, unlike in describe.
std::string NodeQuery::summary(const Node* n) {
    std::string line = n->kind();
    if (n->getTag() != Node::kNoTag) line += " #" + std::to_string(n->getTag());
    const std::string look = looks(n);
    if (!look.empty()) line += " " + look;
    const Vec2 world = n->convertToWorldSpace(n->getAnchorPointInPoints());
    char at[64];
    // snprintf cuts the text to fit the buffer, so extreme coordinates cannot overrun it.
    std::snprintf(at, sizeof at, " (%.1f, %.1f)", static_cast<double>(world.x), static_cast<double>(world.y));
    line += at;
    // Takes the ancestors into account, whereas describe prints "hidden" from the node's own flag
    // alone.
    line += n->isVisibleInTree() ? " visible" : " hidden";
    return line;
}

}  // namespace eng
