#include "engine/TouchDriver.h"

#include <algorithm>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/Scene.h"
#include "engine/Stage.h"

namespace eng {
namespace {

Node* selectedMenuItem() {
    const auto pressed = NodeQuery::find(Stage::instance().getRunningScene(), [](Node* n) {
        auto* menu = dynamic_cast<Menu*>(n);
        return menu && menu->getSelectedItem();
    });
    return pressed.empty() ? nullptr : static_cast<Menu*>(pressed.front().node)->getSelectedItem();
}

// The target as it stood before the press, whose callbacks may move or remove it. Only
// addresses are kept: a taker is alive and was there before the press, so it matches
// an entry only by being that node.
struct Before {
    std::vector<Node*> order;         // touch order of the scene
    std::vector<const Node*> family;  // the target, its ancestors and what lies inside it
    std::size_t place = 0;            // the target's place in order

    explicit Before(Node* target) : order(NodeQuery::inTouchOrder(Stage::instance().getRunningScene())) {
        Node* parent = target->getParent();
        for (const Node* n = parent; n; n = n->getParent()) family.push_back(n);
        for (const NodeQuery::Found& f : NodeQuery::find(target, [](Node*) { return true; })) family.push_back(f.node);
        // A picture or text beside a menu in one parent is that menu's button's own (a
        // halo under a level button); a button is not another button's.
        if (parent && !dynamic_cast<MenuItem*>(target))
            for (Node* sibling : parent->getChildren())
                if (dynamic_cast<Menu*>(sibling))
                    for (const Node* item : sibling->getChildren()) family.push_back(item);
        place = static_cast<std::size_t>(std::find(order.begin(), order.end(), target) - order.begin());
    }
    // The node itself, one inside it or one around it: a button's picture, a menu's
    // item, a scene that listens for the whole screen.
    bool isFamily(const Node* taker) const {
        return taker && std::find(family.begin(), family.end(), taker) != family.end();
    }
    bool isAbove(const Node* taker) const {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), taker) - order.begin()) < place;
    }
};

bool covers(const TouchDriver::Report& r, const Before& target) {
    if (!r.accepted) return false;
    // The item a menu selected is the one that acts, whoever saw the touch first.
    if (r.menuItem) return !target.isFamily(r.menuItem) && target.isAbove(r.menuItem);
    if (target.isFamily(r.node) || target.isFamily(r.owner)) return false;
    const EventListener* first = EventDispatcher::instance().lastAcceptedListener();
    if (!first) return false;  // gone while it took the touch: nobody left to name
    // Fixed listeners below 0 are asked before the whole scene, the others after it.
    if (first->hasFixedPriority()) return first->getFixedPriority() < 0;
    return target.isAbove(r.node);
}

}  // namespace

std::string TouchDriver::Report::describe() const {
    if (!refused.empty()) return "not sent: the node is " + refused;
    if (!accepted) return "nobody took the touch";
    std::string s = "taken by ";
    if (node)
        s += NodeQuery::pathOf(node);
    else if (owner)
        s += "a fixed listener of " + NodeQuery::pathOf(owner);
    else
        s += "a listener without a node";
    if (menuItem) s += " selecting " + NodeQuery::pathOf(menuItem);
    if (covered) s += ", over the node meant";
    return s;
}

bool TouchDriver::onScreen(Vec2 point) {
    const Stage& stage = Stage::instance();
    const Vec2 origin = stage.getVisibleOrigin();
    const Size size = stage.getVisibleSize();
    return Rect(origin.x, origin.y, size.width, size.height).contains(point);
}

TouchDriver::Report TouchDriver::press(Vec2 point) {
    if (down_) release(last_);
    down_ = true;
    last_ = point;
    Report r;
    EventDispatcher& dispatcher = EventDispatcher::instance();
    r.accepted = dispatcher.touchBegan(kTouchId, point);
    r.node = dispatcher.lastAcceptedNode();
    if (!r.node && dispatcher.lastAcceptedListener()) r.owner = dispatcher.lastAcceptedListener()->getOwner();
    r.menuItem = selectedMenuItem();
    return r;
}

bool TouchDriver::move(Vec2 point) {
    if (!down_) return false;
    last_ = point;
    EventDispatcher::instance().touchMoved(kTouchId, point);
    return true;
}

bool TouchDriver::release(Vec2 point) {
    if (!down_) return false;
    down_ = false;
    EventDispatcher::instance().touchEnded(kTouchId, point);
    return true;
}

bool TouchDriver::cancel() {
    if (!down_) return false;
    down_ = false;
    EventDispatcher::instance().touchCancelled(kTouchId, last_);
    return true;
}

TouchDriver::Report TouchDriver::tapAt(Vec2 point) {
    Report r = press(point);
    release(point);
    return r;
}

TouchDriver::Report TouchDriver::tap(Node* node) {
    const std::string why = NodeQuery::whyNotTappable(node);
    if (!why.empty()) {
        Report r;
        r.refused = why;
        return r;
    }
    return tapAt(NodeQuery::tapPoint(node));
}

TouchDriver::Report TouchDriver::pressOn(Node* node, Vec2 offset) {
    Report r;
    r.refused = NodeQuery::whyNotTappable(node);
    if (r.refused.empty() && !onScreen(NodeQuery::tapPoint(node) + offset)) r.refused = kOffScreen;
    if (!r.refused.empty()) return r;
    const Before before(node);
    r = press(NodeQuery::tapPoint(node) + offset);
    r.covered = covers(r, before);
    return r;
}

}  // namespace eng
