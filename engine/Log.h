#pragma once
// The system log. Hosts decide where lines go (stderr, the phone's log); tests read the
// recorded lines.
#include <string>
#include <vector>

namespace eng {

class Log {
public:
    static void debug(const char* tag, const std::string& text);
    struct Line {
        std::string tag;
        std::string text;
    };
    static const std::vector<Line>& lines();
    static void clear();
    // Also echo each line to stderr (headless runner, desktop window).
    static void setEcho(bool on);
};

}  // namespace eng
