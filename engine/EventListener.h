#pragma once
// The common part of touch and keyboard listeners.
//
// A listener is reference counted. The dispatcher holds a reference while the listener
// is registered (and while it is being called), so a registrant may keep a plain pointer
// as long as the listener stays registered, and may remove the listener from inside its
// own callback. A listener is registered at most once at a time; after removal it may be
// registered again.
#include <cstdint>

#include "engine/Ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { Touch, Keyboard };

    virtual Kind kind() const = 0;

    // A disabled listener stays registered but gets nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return registered_; }
    // The node it is bound to (scene-graph priority), null when fixed or unregistered.
    Node* getNode() const { return node_; }
    bool hasFixedPriority() const { return fixed_; }
    int getFixedPriority() const { return priority_; }
    // The node a fixed-priority listener belongs to, if it named one; null otherwise.
    Node* getOwner() const { return owner_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    Node* owner_ = nullptr;     // fixed only: its cleanup or destruction removes the listener
    std::uint64_t serial_ = 0;  // registration order
    int priority_ = 0;
    bool fixed_ = false;
    bool registered_ = false;
    bool enabled_ = true;
};

}  // namespace eng
