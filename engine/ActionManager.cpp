/*
 * Keeps one flat list of entries, each pairing an action with its node, and steps them in list
 * order. Removing an action only marks its entry dead; compact() later erases the entry and
 * releases the action, so indexes stay valid while step() walks the list. add() takes one
 * reference on the action and compact() gives it back. The node is held only while its action
 * steps, so its entries must be removed before it is destroyed.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Misuse.h"
#include "engine/Node.h"

namespace eng {

ActionManager& ActionManager::instance() {
    static ActionManager manager;
    return manager;
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) {
        Misuse::record(MisuseKind::BadAction, action ? "null node" : "null action");
        return;
    }
    action->retain();
    // Inside a frame the entry is stamped with the frame number, which makes step() pass over it
    // until the number changes.
    entries_.push_back({action, target, inFrame_ ? frame_ : 0, false, false});
}

void ActionManager::removeAllFor(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target && !e.dead) {
            e.dead = true;
            // An action that never stepped was never started, so it is dropped without a stop().
            if (e.started) e.action->stop();
        }
    }
    if (!stepping_) compact();
}

void ActionManager::remove(Action* action) {
    for (Entry& e : entries_) {
        if (e.action == action && !e.dead) {
            e.dead = true;
            if (e.started) e.action->stop();
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeByTag(int tag, Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target && !e.dead && e.action->tag() == tag) {
            e.dead = true;
            if (e.started) e.action->stop();
            // Only the first match in start order goes; another action with the same tag on this
            // node keeps running.
            break;
        }
    }
    if (!stepping_) compact();
}

Action* ActionManager::getByTag(int tag, Node* target) const {
    for (const Entry& e : entries_)
        if (e.target == target && !e.dead && e.action->tag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::runningCount(const Node* target) const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.target == target && !e.dead) ++n;
    return n;
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> out;
    for (const Entry& e : entries_)
        if (e.target == target && !e.dead) out.push_back(e.action);
    return out;
}

void ActionManager::step(Ticks dt) {
    // While this is set the remove calls only mark entries, so index i keeps naming the same entry
    // through the loop.
    stepping_ = true;
    // Entries appended by a step are not visited until the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        if (inFrame_ && entries_[i].addedFrame == frame_) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        // Copied out because a step may append to entries_ and move its storage; the loop uses
        // indexes for the same reason.
        Action* action = entries_[i].action;
        target->retain();
        action->retain();
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->start(target);
        }
        action->step(dt);
        // The step may have stopped this action (or all of the node's actions).
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
        action->release();
        target->release();
    }
    stepping_ = false;
    compact();
}

void ActionManager::compact() {
    // Releasing an action may destroy a node whose cleanup comes back here; the outer
    // call then picks up whatever the nested one marked.
    if (compacting_) return;
    compacting_ = true;
    // Survivors slide down in order before anything is released: with A, dead B and C, C moves to
    // slot 1 and the list shrinks to two. A release can mark further entries, so passes repeat
    // until one finds none dead.
    for (;;) {
        std::size_t keep = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].dead)
                doomed_.push_back(entries_[i].action);
            else
                entries_[keep++] = entries_[i];
        }
        entries_.resize(keep);
        if (doomed_.empty()) break;
        for (std::size_t i = 0; i < doomed_.size(); ++i) doomed_[i]->release();
        doomed_.clear();
    }
    compacting_ = false;
}

void ActionManager::clear() {
    for (Entry& e : entries_) {
        // Entries already marked were stopped when they were marked, so they are not stopped
        // twice.
        if (!e.dead && e.started) e.action->stop();
        e.dead = true;
    }
    compact();
}

}  // namespace eng
