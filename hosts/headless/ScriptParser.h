#pragma once
// Reads a runner script: one command a line, `#` starts a comment line, blank lines are
// ignored. Every line is checked before anything runs, so a bad script changes nothing.
//
// Rules:
// - commands that take words (numbers, names) also end at a word starting with `#`;
//   commands that take the rest of the line (tap-text, expect-text, host, shot) keep all
//   of it;
// - tap-text's index follows only a text in double quotes (`tap-text "2" 1`), so a
//   text that ends in a number is never cut: unquoted, the whole rest is the text;
// - numbers are whole decimal text, nothing after them; seconds may have a fraction
//   and are rounded to whole 1/60 s frames;
// - move and release need a press still down (a tap, press or background lets it go);
// - the first bad line stops the reading: its number and the reason are returned.
#include <string>
#include <vector>

#include "ScriptCommand.h"

class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        int errorLine = 0;  // 0: no error
        std::string error;  // "line 3: frames: 'x' is not a whole number"
        bool ok() const { return errorLine == 0; }
    };

    static constexpr double kMaxSeconds = 86400.0;  // one day of frames at most per wait
    static constexpr double kDefaultWithin = 30.0;  // until's bound unless given
    static constexpr double kMaxCoordinate = 100000.0;

    static Result parse(const std::string& script);
    // Every command's name, in the order of the help.
    static std::vector<std::string> commandNames();
    // "YYYY-MM-DD", a real day of the years 1900 to 9999.
    static bool parseDate(const std::string& text, eng::LocalDate& out);
};
