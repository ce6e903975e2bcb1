#include "engine/TouchDriver.h"

#include "engine/EventDispatcher.h"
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

}  // namespace

std::string TouchDriver::Report::describe() const {
    if (!refused.empty()) return "not sent: the node is " + refused;
    if (!accepted) return "nobody took the touch";
    std::string s = "taken by " + (node ? NodeQuery::pathOf(node) : std::string("a fixed listener"));
    if (menuItem) s += " selecting " + NodeQuery::pathOf(menuItem);
    return s;
}

TouchDriver::Report TouchDriver::press(Vec2 point) {
    if (down_) release(last_);
    down_ = true;
    last_ = point;
    Report r;
    r.accepted = EventDispatcher::instance().touchBegan(kTouchId, point);
    r.node = EventDispatcher::instance().lastAcceptedNode();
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

}  // namespace eng
