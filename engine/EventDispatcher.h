#pragma once
// Delivers touches and keys to listeners. One per process.
//
// Order of the listeners asked about a touch (and of key delivery):
//   1. fixed-priority listeners below 0, lowest first;
//   2. scene-graph listeners, the node drawn on top first: the running scene's tree in
//      reverse draw order (children before their parent, the later of two siblings
//      first, children with z < 0 after their parent); several listeners on one node
//      in registration order;
//   3. fixed-priority listeners at 0 or above, lowest first.
//   Equal fixed priorities go in registration order.
// A scene-graph listener is active only while its node is running; one that is not
// waits until it runs. Visibility does not matter. For touches, a listener whose node
// is in a subtree that blocks touches (Node::isTouchBlockedInTree) is skipped in every
// phase. Disabled listeners are skipped.
//
// Touches: points arrive in design points. began goes down the order until a swallowing
// listener accepts; moved, ended and cancelled go only to the listeners that accepted
// that touch's began, in the same order, while they stay registered and active. A
// began for an id that is still down cancels the old touch first.
//
// Cut off: a taker that stays registered and enabled but is no longer active (its node
// left the running tree, or a subtree above it blocks touches: a switcher hid its page
// under the finger) gets cancelled at that touch's next moved, ended or cancelled, and
// nothing more of it, even if it becomes active again before the finger comes up. So a
// menu or scroll view always hears the end of a touch it took. A disabled taker is only
// skipped; a removed one hears nothing more.
//
// Keys go to every active keyboard listener, whatever any touch listener swallows.
//
// Narrowing: a listener that took a touch may end it for every other listener that
// took it (cancelTouchForOthers): they get cancelled at once and nothing more of that
// touch, while it goes on receiving the touch. During a began, a listener may pass
// over a subtree (passOverSubtree): listeners bound to that node or below it that are
// still to be asked about this began are skipped. A scroll view uses both to see a
// touch before the buttons in it and to take it from them once it becomes a drag.
//
// Safety: the listeners of one dispatch, and the nodes they are bound to or owned by,
// are kept alive until it ends, so a callback may remove listeners, remove its own node
// or owner, or replace the scene. A listener removed during a dispatch gets no further
// calls.
//
// Ownership: the dispatcher holds a reference to every registered listener. Scene-graph
// listeners go when their node is cleaned up or destroyed. A fixed listener may name an
// owner node: it goes when the owner is cleaned up (removed with cleanup, or left with
// its scene) or destroyed, so its callbacks never run after the owner is gone; while
// registered it takes touches whether or not its owner is running. A fixed listener
// without an owner goes only on request.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace eng {

class Node;

class EventDispatcher {
public:
    static EventDispatcher& instance();

    // Both refuse (false) a null listener or one that is already registered; the
    // scene-graph form also a null node.
    bool addWithSceneGraphPriority(EventListener* listener, Node* node);
    // owner (optional): the node whose cleanup or destruction removes the listener.
    bool addWithFixedPriority(EventListener* listener, int priority, Node* owner = nullptr);
    void removeListener(EventListener* listener);
    // Every listener bound to this node or owned by it (not its children's).
    void removeListenersFor(Node* node);
    // Drops every listener and every touch in progress, without calls.
    void clear();

    // --- input from the host; true when some listener accepted the touch ---
    bool touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Cancels every touch that is down (the app goes to the background).
    void cancelAllTouches();
    // Call from keeper's own callback of that touch (or between dispatches). False when
    // the touch is not down or keeper did not take it.
    bool cancelTouchForOthers(int id, EventListener* keeper);
    // Only during a began; a later call replaces the subtree passed over.
    void passOverSubtree(Node* node) { passOver_ = node; }
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    // The first listener that accepted the most recent began, and its node. Cleared by
    // the next began and when that listener or node goes.
    EventListener* lastAcceptedListener() const { return lastListener_; }
    Node* lastAcceptedNode() const { return lastNode_; }

private:
    EventDispatcher() = default;
    ~EventDispatcher() = delete;

    struct Pick {
        EventListener* listener;
        Node* node;   // scene-graph listeners: the node bound to
        Node* owner;  // fixed listeners: the owner, if any
    };
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    struct TouchRecord {
        Touch touch;
        std::vector<EventListener*> claimed;  // each holds a reference
        std::uint64_t serial = 0;
        bool live = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    bool isActive(const EventListener* l) const;
    // Registered and enabled, but its node has left the running tree or blocks touches.
    bool isCutOff(const EventListener* l) const;
    // Appends the active listeners of a kind, in delivery order, to picks_ and keeps
    // them (and their nodes) alive; returns where they start.
    std::size_t collect(EventListener::Kind kind);
    void walk(Node* node, bool pruneBlocked);
    void releasePicks(std::size_t from);
    TouchRecord* findTouch(int id);
    TouchRecord* freeTouch();
    // Calls the claimed listeners; ended and cancelled then let the touch go.
    void deliver(TouchRecord* record, Phase phase, Vec2 location);
    void deliverKey(int keyCode, bool pressed);
    void forget(EventListener* listener);
    static bool isInSubtree(const Node* node, const Node* root);

    std::vector<EventListener*> listeners_;  // registration order, each holds a reference
    std::vector<Pick> picks_;                // a stack: nested dispatches append above
    std::vector<EventListener*> scratch_;    // sorting room while picks are built
    std::size_t boundBegin_ = 0;             // node-bound part of scratch_, by node
    std::size_t boundEnd_ = 0;
    std::vector<Range> hits_;
    std::vector<std::unique_ptr<TouchRecord>> touches_;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t nextTouchSerial_ = 0;
    EventListener* lastListener_ = nullptr;
    Node* lastNode_ = nullptr;
    Node* passOver_ = nullptr;  // subtree skipped for the rest of the current began
};

}  // namespace eng
