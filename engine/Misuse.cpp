/*
 * Keeps refused calls in one in-process list until clear(), and names each kind for messages.
 */
#include "engine/Misuse.h"

#include <utility>

namespace eng {
namespace {
// Built on first use, so a record made during another file's static initialisation finds a ready
// list.
std::vector<Misuse::Record>& store() {
    static std::vector<Misuse::Record> records;
    return records;
}
}  // namespace

void Misuse::record(MisuseKind kind, std::string detail) { store().push_back({kind, std::move(detail)}); }

const std::vector<Misuse::Record>& Misuse::records() { return store(); }

void Misuse::clear() { store().clear(); }

// With no default case, a compiler that checks enum switches can report a kind left without a
// name; a value outside the enum gives "?".
const char* Misuse::name(MisuseKind kind) {
    switch (kind) {
        case MisuseKind::ChildHasParent: return "ChildHasParent";
        case MisuseKind::BadChild: return "BadChild";
        case MisuseKind::DestroyedWhileAttached: return "DestroyedWhileAttached";
        case MisuseKind::TimerOnDeadNode: return "TimerOnDeadNode";
        case MisuseKind::BadListener: return "BadListener";
        case MisuseKind::BadAction: return "BadAction";
        case MisuseKind::NullScene: return "NullScene";
        case MisuseKind::WriteFailed: return "WriteFailed";
    }
    return "?";
}

}  // namespace eng
