#pragma once
// Runs every action started with Node::runAction. Per frame, actions step in the order
// they were started. An action started during a frame first steps in the next one; an
// action whose node is not running does not step (it waits, keeping its progress).
// Finished actions are stopped and dropped. Node and action are kept alive while an
// action steps, so a step may remove its own node.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ticks.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    void add(Action* action, Node* target);
    void removeAllFor(Node* target);
    void remove(Action* action);
    void removeByTag(int tag, Node* target);
    Action* getByTag(int tag, Node* target) const;
    std::size_t runningCount(const Node* target) const;
    // The running actions of a node, in start order.
    std::vector<Action*> actionsOf(const Node* target) const;

    // Frame bracket set by the Stage: anything added between the two first steps in
    // the next frame.
    void beginFrame(std::uint64_t frame) {
        frame_ = frame;
        inFrame_ = true;
    }
    void endFrame() { inFrame_ = false; }
    void step(Ticks dt);
    // Drops every action (process reset in tests).
    void clear();

private:
    ActionManager() = default;
    struct Entry {
        Action* action;
        Node* target;
        std::uint64_t addedFrame;
        bool started;
        bool dead;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<Action*> doomed_;
    bool compacting_ = false;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool stepping_ = false;
};

}  // namespace eng
