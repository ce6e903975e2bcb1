#pragma once
// One finger driven through the real dispatcher, in design points: press, move,
// release, and taps on a point or on a node. Shared by the headless harness of tests
// and the scripted runner.
//
// Rules:
// - a press while the finger is down releases it first, where it last was;
// - move, release and cancel without a press do nothing and return false;
// - a tap is a press and a release at one point; a tap on a node goes to the centre of
//   its world bounding box and is refused (nothing sent) when the node cannot be
//   tapped (NodeQuery::whyNotTappable);
// - the screen is the stage's visible rectangle, edges included;
// - pressOn is a finger's press meant for one node, at its centre moved by an offset:
//   refused (nothing sent) when the node cannot be tapped or the point is off the
//   screen; it is covered when the press was taken above the node by something that is
//   neither the node, inside it nor around it (a popup over it). The caller then ends
//   the touch: release, or cancel so that a covering button does not activate;
// - the report of a press says which listener's node (or, for a fixed listener, its
//   owner) took it and, when a menu took it, the item it selected (the taker may be a
//   scroll view that lets the touch on to a menu in its content).
#include <string>

#include "engine/Geometry.h"

namespace eng {

class Node;

class TouchDriver {
public:
    struct Report {
        bool accepted = false;
        Node* node = nullptr;      // the node of the first listener that took it
        Node* owner = nullptr;     // that listener's owner, when it has a fixed priority
        Node* menuItem = nullptr;  // the item a menu selected, when a menu took it
        bool covered = false;      // pressOn: taken above the node by another one
        std::string refused;       // a tap on a node that was not sent: why
        std::string describe() const;
    };
    static constexpr const char* kOffScreen = "off the screen";

    Report press(Vec2 point);
    bool move(Vec2 point);
    bool release(Vec2 point);
    bool release() { return release(last_); }
    // Ends the touch as the platform does when it takes the finger away.
    bool cancel();
    Report tapAt(Vec2 point);
    Report tap(Node* node);
    Report pressOn(Node* node, Vec2 offset = Vec2());

    static bool onScreen(Vec2 point);
    bool isDown() const { return down_; }
    Vec2 lastPoint() const { return last_; }
    // Forgets the finger without telling the dispatcher (a reset or a cancel did).
    void forget() { down_ = false; }

private:
    static constexpr int kTouchId = 0;
    bool down_ = false;
    Vec2 last_;
};

}  // namespace eng
