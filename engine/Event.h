#pragma once
// What a listener callback is told besides the touch or key: which kind of input it is
// and the node the listener is bound to (null for a fixed-priority listener).
namespace eng {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard };

    Event(Type type, Node* target) : type_(type), target_(target) {}
    Type getType() const { return type_; }
    Node* getCurrentTarget() const { return target_; }

private:
    Type type_;
    Node* target_;
};

}  // namespace eng
