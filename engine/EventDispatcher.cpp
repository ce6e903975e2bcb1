/*
 * Keeps the registered input listeners and delivers touches and keys to them. For a new touch or a
 * key, collect() builds a retained run of picks in calling order, the caller asks isActive() again
 * before each call, and releasePicks() lets the run go. touchBegan() records which listeners
 * claimed the touch, and later phases reach those claimants through deliver(). Callbacks may
 * re-enter the dispatcher, so a touch record carries a live flag and a serial to compare after a
 * callback, and picks_ works as a stack shared by nested dispatches.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/Event.h"
#include "engine/KeyboardListener.h"
#include "engine/Misuse.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TouchListener.h"

namespace eng {

EventDispatcher& EventDispatcher::instance() {
    // Never destroyed: nodes destroyed during static destruction still unregister here.
    static EventDispatcher* dispatcher = new EventDispatcher();
    return *dispatcher;
}

// ---------------------------------------------------------------- registration

bool EventDispatcher::addWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) {
        Misuse::record(MisuseKind::BadListener, listener && node ? "registered twice" : "null");
        return false;
    }
    // The registration owns one reference to the listener but none to the node: node_ is a plain
    // pointer, so removeListenersFor() has to run before the node is gone.
    listener->retain();
    listener->registered_ = true;
    listener->fixed_ = false;
    listener->priority_ = 0;
    listener->node_ = node;
    // Serials grow with each registration and break ties when collect() sorts, since std::sort
    // does not keep equal elements in order.
    listener->serial_ = ++nextSerial_;
    listeners_.push_back(listener);
    return true;
}

bool EventDispatcher::addWithFixedPriority(EventListener* listener, int priority, Node* owner) {
    if (!listener || listener->registered_) {
        Misuse::record(MisuseKind::BadListener, listener ? "registered twice" : "null");
        return false;
    }
    listener->retain();
    listener->registered_ = true;
    listener->fixed_ = true;
    listener->priority_ = priority;
    listener->node_ = nullptr;
    // The owner does not affect order or activity. It ties the listener's registration to a node,
    // so removeListenersFor(owner) drops it, and it is kept alive during callbacks.
    listener->owner_ = owner;
    listener->serial_ = ++nextSerial_;
    listeners_.push_back(listener);
    return true;
}

// Clears the listener's links back to nodes. Callers run it before their release(), which may
// destroy the listener.
void EventDispatcher::forget(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->owner_ = nullptr;
    if (lastListener_ == listener) {
        lastListener_ = nullptr;
        lastNode_ = nullptr;
    }
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    forget(listener);
    listener->release();
}

void EventDispatcher::removeListenersFor(Node* node) {
    if (!node) return;
    if (lastNode_ == node) {
        lastNode_ = nullptr;
        lastListener_ = nullptr;
    }
    // The index stays put after an erase because the next listener slides into the freed slot:
    // removing index 1 of 3 puts the old index 2 at 1.
    for (std::size_t i = 0; i < listeners_.size();) {
        EventListener* listener = listeners_[i];
        if (listener->node_ != node && listener->owner_ != node) {
            ++i;
            continue;
        }
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        forget(listener);
        listener->release();
    }
}

void EventDispatcher::clear() {
    // Records are marked dead rather than deleted, so a touchBegan() or deliver() further up the
    // call stack can still read its record and see that the touch is over.
    for (auto& record : touches_) {
        record->live = false;
        while (!record->claimed.empty()) {
            EventListener* l = record->claimed.back();
            record->claimed.pop_back();
            l->release();
        }
    }
    while (!listeners_.empty()) {
        EventListener* l = listeners_.back();
        listeners_.pop_back();
        forget(l);
        l->release();
    }
    lastListener_ = nullptr;
    lastNode_ = nullptr;
}

// ---------------------------------------------------------------- order

bool EventDispatcher::isActive(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_) return false;
    if (l->fixed_) return true;
    const Node* node = l->node_;
    if (!node || !node->isRunning()) return false;
    // A blocked subtree silences touch listeners only; keyboard listeners on the same node stay
    // active.
    return l->kind() != EventListener::Kind::Touch || !node->isTouchBlockedInTree();
}

// True for a bound listener that is registered and enabled but whose node is not running or, for
// touch, is blocked. A disabled listener is not cut off: it keeps its claim and is merely skipped
// while disabled.
bool EventDispatcher::isCutOff(const EventListener* l) const {
    return l->registered_ && l->enabled_ && !l->fixed_ && !isActive(l);
}

namespace {
// One phase callback, with the listener, its node and its owner kept alive around it.
void call(TouchListener* listener, const TouchListener::Phase& callback, Touch* touch) {
    // Read before the callback, which may unregister the listener and so clear both fields; the
    // locals keep each release matched to its retain.
    Node* node = listener->getNode();
    Node* owner = listener->getOwner();
    listener->retain();
    if (node) node->retain();
    if (owner) owner->retain();
    Event event(Event::Type::Touch, node);
    callback(touch, &event);
    if (owner) owner->release();
    if (node) node->release();
    listener->release();
}
}  // namespace

// Visits the tree in draw order and appends to hits_, for each node with bound listeners, their
// index range in scratch_. With pruneBlocked set, a node that blocks touches is skipped along with
// everything below it.
void EventDispatcher::walk(Node* node, bool pruneBlocked) {
    if (pruneBlocked && node->blocksTouches()) return;
    // The two loops rely on children being ordered by z: the first stops at the first child with z
    // >= 0 and the second draws on from there.
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], pruneBlocked);
    // The node's own place in draw order: between its z < 0 children and the rest.
    const auto first = scratch_.begin() + static_cast<std::ptrdiff_t>(boundBegin_);
    const auto last = scratch_.begin() + static_cast<std::ptrdiff_t>(boundEnd_);
    // The binary search needs the same std::less pointer order that collect() sorted the bound
    // range by.
    const auto lo = std::lower_bound(
        first, last, node, [](const EventListener* l, const Node* n) { return std::less<const Node*>()(l->node_, n); });
    auto hi = lo;
    while (hi != last && (*hi)->node_ == node) ++hi;
    if (lo != hi)
        hits_.push_back(
            {static_cast<std::size_t>(lo - scratch_.begin()), static_cast<std::size_t>(hi - scratch_.begin())});
    for (; i < children.size(); ++i) walk(children[i], pruneBlocked);
}

// Appends the active listeners of one kind to picks_ and returns where they start; the caller must
// give that index to releasePicks(). The order is fixed priorities below 0, then bound listeners
// from the topmost node down, then the other fixed ones. With fixed priorities -5, 0 and 3 and
// nodes A and B, B drawn last, the picks are -5, B, A, 0, 3.
std::size_t EventDispatcher::collect(EventListener::Kind kind) {
    const std::size_t base = picks_.size();
    scratch_.clear();
    for (EventListener* l : listeners_)
        if (l->kind() == kind && l->fixed_ && isActive(l)) scratch_.push_back(l);
    std::sort(scratch_.begin(), scratch_.end(), [](const EventListener* a, const EventListener* b) {
        return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->serial_ < b->serial_;
    });
    const std::size_t fixedCount = scratch_.size();
    std::size_t split = 0;
    while (split < fixedCount && scratch_[split]->priority_ < 0) ++split;
    for (std::size_t i = 0; i < split; ++i) picks_.push_back({scratch_[i], nullptr, scratch_[i]->owner_});

    boundBegin_ = scratch_.size();
    for (EventListener* l : listeners_)
        if (l->kind() == kind && !l->fixed_ && isActive(l)) scratch_.push_back(l);
    boundEnd_ = scratch_.size();
    // Without a running scene there is no tree to walk, so just the fixed listeners are picked.
    Scene* scene = Stage::instance().getRunningScene();
    if (scene && boundEnd_ > boundBegin_) {
        std::sort(scratch_.begin() + static_cast<std::ptrdiff_t>(boundBegin_), scratch_.end(),
                  [](const EventListener* a, const EventListener* b) {
                      if (a->node_ != b->node_) return std::less<const Node*>()(a->node_, b->node_);
                      return a->serial_ < b->serial_;
                  });
        hits_.clear();
        walk(scene, kind == EventListener::Kind::Touch);
        // Reverse draw order by node; one node's listeners stay in registration order.
        for (std::size_t h = hits_.size(); h-- > 0;)
            for (std::size_t i = hits_[h].begin; i < hits_[h].end; ++i)
                picks_.push_back({scratch_[i], scratch_[i]->node_, nullptr});
    }

    for (std::size_t i = split; i < fixedCount; ++i) picks_.push_back({scratch_[i], nullptr, scratch_[i]->owner_});
    // Held until releasePicks(), so a callback may remove listeners or nodes that are still
    // waiting for their turn.
    for (std::size_t i = base; i < picks_.size(); ++i) {
        picks_[i].listener->retain();
        if (picks_[i].node) picks_[i].node->retain();
        if (picks_[i].owner) picks_[i].owner->retain();
    }
    return base;
}

void EventDispatcher::releasePicks(std::size_t from) {
    while (picks_.size() > from) {
        // Copied and popped first, so picks_ no longer holds the entry when a release destroys
        // something.
        const Pick pick = picks_.back();
        picks_.pop_back();
        if (pick.owner) pick.owner->release();
        if (pick.node) pick.node->release();
        pick.listener->release();
    }
}

// ---------------------------------------------------------------- touches

EventDispatcher::TouchRecord* EventDispatcher::findTouch(int id) {
    for (auto& record : touches_)
        if (record->live && record->touch.getId() == id) return record.get();
    return nullptr;
}

// Reuses a finished record before adding one. Records are allocated one by one, so a TouchRecord
// pointer held by a caller stays valid when touches_ grows.
EventDispatcher::TouchRecord* EventDispatcher::freeTouch() {
    for (auto& record : touches_)
        if (!record->live) return record.get();
    touches_.push_back(std::make_unique<TouchRecord>());
    return touches_.back().get();
}

bool EventDispatcher::touchBegan(int id, Vec2 location) {
    // A began for an id that is still down cancels the earlier touch first, so findTouch() has one
    // live record per id to find.
    if (TouchRecord* old = findTouch(id)) deliver(old, Phase::Cancelled, old->touch.getLocation());
    TouchRecord* record = freeTouch();
    record->live = true;
    record->touch = Touch(id, location);
    // The serial marks this use of the record: live alone could not tell this touch from a later
    // one that took over the same record during a callback.
    const std::uint64_t serial = record->serial = ++nextTouchSerial_;
    lastListener_ = nullptr;
    lastNode_ = nullptr;

    bool accepted = false;
    Node* const outerPassOver = passOver_;  // a began may be dispatched from a callback
    passOver_ = nullptr;
    const std::size_t base = collect(EventListener::Kind::Touch);
    const std::size_t end = picks_.size();
    for (std::size_t i = base; i < end; ++i) {
        // A copy, because a callback can start a nested dispatch that grows picks_ and moves its
        // elements.
        const Pick pick = picks_[i];
        auto* listener = static_cast<TouchListener*>(pick.listener);
        // Activity is checked again since an earlier callback may have removed or disabled this
        // listener, or taken its node off stage.
        if (!isActive(listener) || !listener->onTouchBegan) continue;
        // Fixed listeners have a null pick.node, which lies in no subtree, so passOver_ never
        // skips them.
        if (passOver_ && isInSubtree(pick.node, passOver_)) continue;
        Event event(Event::Type::Touch, pick.node);
        if (!listener->onTouchBegan(&record->touch, &event)) continue;
        // If the callback ended this touch, or the record now serves another one, the claim is not
        // stored and the loop stops, yet the touch still counts as accepted.
        const bool sameTouch = record->live && record->serial == serial;
        if (sameTouch) {
            // The claim has its own reference, so a listener unregistered in mid-touch stays valid
            // in claimed.
            listener->retain();
            record->claimed.push_back(listener);
        }
        // Remembers the first listener to accept, unless its own callback unregistered it.
        if (!accepted && listener->registered_) {
            lastListener_ = listener;
            lastNode_ = pick.node;
        }
        accepted = true;
        if (listener->isSwallowTouches() || !sameTouch) break;
    }
    releasePicks(base);
    passOver_ = outerPassOver;
    // With no claimant the record is freed at once, and later moves or ends for this id find
    // nothing.
    if (record->live && record->serial == serial && record->claimed.empty()) record->live = false;
    return accepted;
}

bool EventDispatcher::isInSubtree(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}

// Sends one phase to the claimants in the order they claimed. Moved leaves the claims in place;
// Ended and Cancelled drop them and free the record.
void EventDispatcher::deliver(TouchRecord* record, Phase phase, Vec2 location) {
    record->touch.moveTo(location);
    const std::uint64_t serial = record->serial;
    for (std::size_t i = 0; i < record->claimed.size();) {
        auto* listener = static_cast<TouchListener*>(record->claimed[i]);
        if (isCutOff(listener)) {
            // Its page was hidden or it left the tree under the finger: it will see no
            // end of this touch, so it is cancelled now and hears nothing more of it.
            record->claimed.erase(record->claimed.begin() + static_cast<std::ptrdiff_t>(i));
            // The claim's reference outlives the erase and is released after the call, so the
            // listener is valid throughout.
            if (listener->onTouchCancelled) call(listener, listener->onTouchCancelled, &record->touch);
            listener->release();
            // If the record already serves another touch, its claims belong to that one and must
            // be neither read nor dropped here.
            if (!record->live || record->serial != serial) return;
            continue;
        }
        ++i;
        // A disabled or unregistered listener misses this phase but keeps its claim, so one
        // enabled again in time hears the later phases.
        if (!isActive(listener)) continue;
        const TouchListener::Phase& callback = phase == Phase::Moved   ? listener->onTouchMoved
                                               : phase == Phase::Ended ? listener->onTouchEnded
                                                                       : listener->onTouchCancelled;
        if (!callback) continue;
        call(listener, callback, &record->touch);
        // A callback may have ended this touch itself (or begun another with its id).
        if (!record->live || record->serial != serial) return;
    }
    if (phase == Phase::Moved) return;
    record->live = false;
    while (!record->claimed.empty()) {
        EventListener* l = record->claimed.back();
        record->claimed.pop_back();
        l->release();
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    if (TouchRecord* record = findTouch(id)) deliver(record, Phase::Moved, location);
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    if (TouchRecord* record = findTouch(id)) deliver(record, Phase::Ended, location);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
    if (TouchRecord* record = findTouch(id)) deliver(record, Phase::Cancelled, location);
}

void EventDispatcher::cancelAllTouches() {
    // Goes by index because a callback may begin a touch and grow touches_, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        TouchRecord* record = touches_[i].get();
        if (record->live) deliver(record, Phase::Cancelled, record->touch.getLocation());
    }
}

// Leaves keeper as the touch's sole claimant and cancels it for the rest. False means the touch is
// not live or keeper has no claim on it; true is returned even when there was nobody else to
// cancel.
bool EventDispatcher::cancelTouchForOthers(int id, EventListener* keeper) {
    TouchRecord* record = findTouch(id);
    if (!record || !keeper) return false;
    std::vector<EventListener*>& claimed = record->claimed;
    if (std::find(claimed.begin(), claimed.end(), keeper) == claimed.end()) return false;
    const std::uint64_t serial = record->serial;
    // One at a time: a cancelled call may end the touch or remove listeners.
    while (record->live && record->serial == serial) {
        // Searches from the start in each round, because the previous callback may have changed
        // claimed.
        const auto it =
            std::find_if(claimed.begin(), claimed.end(), [keeper](const EventListener* l) { return l != keeper; });
        if (it == claimed.end()) break;
        auto* listener = static_cast<TouchListener*>(*it);
        claimed.erase(it);
        // The two tests together mean registered and enabled; other listeners lose their claim
        // without a call.
        if ((isActive(listener) || isCutOff(listener)) && listener->onTouchCancelled)
            call(listener, listener->onTouchCancelled, &record->touch);
        listener->release();
    }
    return true;
}

// ---------------------------------------------------------------- keys

void EventDispatcher::deliverKey(int keyCode, bool pressed) {
    // Keys are not claimed or swallowed: each pick that is still active when its turn comes gets
    // the key.
    const std::size_t base = collect(EventListener::Kind::Keyboard);
    const std::size_t end = picks_.size();
    for (std::size_t i = base; i < end; ++i) {
        const Pick pick = picks_[i];
        auto* listener = static_cast<KeyboardListener*>(pick.listener);
        if (!isActive(listener)) continue;
        KeyboardListener::KeyCallback& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        Event event(Event::Type::Keyboard, pick.node);
        callback(keyCode, &event);
    }
    releasePicks(base);
}

void EventDispatcher::keyPressed(int keyCode) { deliverKey(keyCode, true); }
void EventDispatcher::keyReleased(int keyCode) { deliverKey(keyCode, false); }

}  // namespace eng
