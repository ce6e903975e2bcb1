#pragma once
// describe() text shared by the actions: "MoveTo 0.30s", "Sequence[MoveTo 0.25s, CallFunc]".
// Only tests and tools call describe(), so building strings here is fine.
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Ticks.h"

namespace eng {

class ActionText {
public:
    static std::string timed(const char* name, Ticks duration) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %.2fs", name, static_cast<double>(toSeconds(duration)));
        return buf;
    }
    // name[a, b, ...] from the parts' own descriptions.
    template <class List>
    static std::string group(const char* name, const List& parts) {
        std::string out = name;
        out += '[';
        bool first = true;
        for (const Action* part : parts) {
            if (!first) out += ", ";
            first = false;
            out += part->describe();
        }
        out += ']';
        return out;
    }
};

}  // namespace eng
