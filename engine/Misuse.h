#pragma once
// Refused calls that are always the caller's bug. The engine keeps going (the call does
// nothing, or tidies up) and leaves a record here, printing nothing; tests read the
// records and fail on any they did not expect, as they do with missing frames.
#include <string>
#include <vector>

namespace eng {

enum class MisuseKind {
    ChildHasParent,          // a node given a second owner: child, page, toggle item, stencil
    BadChild,                // null, or the node itself, as its own child, page or stencil
    DestroyedWhileAttached,  // a node's last reference dropped while its parent still lists it
    TimerOnDeadNode,         // a timer for null, or for a node that was cleaned up and not re-entered
    BadListener,             // a null listener or node, or a listener registered twice
    BadAction,               // runAction with a null action
    NullScene,               // runWithScene or replaceScene with null
    WriteFailed,             // a durable write its caller cannot do without
};

class Misuse {
public:
    struct Record {
        MisuseKind kind;
        std::string detail;  // what was refused, for the failure message
    };
    static void record(MisuseKind kind, std::string detail);
    static const std::vector<Record>& records();
    static void clear();
    // "ChildHasParent", ... for messages.
    static const char* name(MisuseKind kind);
};

}  // namespace eng
