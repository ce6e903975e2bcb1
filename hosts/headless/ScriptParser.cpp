/*
 * Turns the text of a runner script into a list of checked commands. Each line is split into a
 * command name and the rest; a table gives the operation and whether the rest is cut into words,
 * and one switch then reads the arguments into the command's fields. The helpers throw a reason
 * when an argument is wrong, and the line loop catches it, adds the line number and gives up the
 * whole script. The loop also follows whether a press is still down, since that depends on earlier
 * lines.
 */
#include "ScriptParser.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "foundation/ConfigXml.h"

namespace {

// How a command takes its arguments.
enum class Shape { Words, RestOfLine };

struct CommandForm {
    const char* name;
    ScriptOp op;
    Shape shape;
};

// The order here is the order commandNames returns. A new operation needs an entry in this table
// and a case in readArgs, or its arguments are never read.
const CommandForm kCommands[] = {
    {"frames", ScriptOp::Frames, Shape::Words},
    {"wait", ScriptOp::Wait, Shape::Words},
    {"until", ScriptOp::Until, Shape::Words},
    {"tap", ScriptOp::Tap, Shape::Words},
    {"tap-frame", ScriptOp::TapFrame, Shape::Words},
    {"tap-text", ScriptOp::TapText, Shape::RestOfLine},
    {"tap-tag", ScriptOp::TapTag, Shape::Words},
    {"tap-kind", ScriptOp::TapKind, Shape::Words},
    {"press", ScriptOp::Press, Shape::Words},
    {"move", ScriptOp::Move, Shape::Words},
    {"release", ScriptOp::Release, Shape::Words},
    {"back", ScriptOp::Back, Shape::Words},
    {"backspace", ScriptOp::Backspace, Shape::Words},
    {"background", ScriptOp::Background, Shape::Words},
    {"foreground", ScriptOp::Foreground, Shape::Words},
    {"clock", ScriptOp::Clock, Shape::Words},
    {"date", ScriptOp::Date, Shape::Words},
    {"random", ScriptOp::Random, Shape::Words},
    {"random-index", ScriptOp::RandomIndex, Shape::Words},
    {"seed", ScriptOp::Seed, Shape::Words},
    {"host", ScriptOp::Host, Shape::RestOfLine},
    {"expect-scene", ScriptOp::ExpectScene, Shape::Words},
    {"expect-frame", ScriptOp::ExpectFrame, Shape::Words},
    {"expect-text", ScriptOp::ExpectText, Shape::RestOfLine},
    {"expect-save", ScriptOp::ExpectSave, Shape::Words},
    {"expect-balance", ScriptOp::ExpectBalance, Shape::Words},
    {"dump", ScriptOp::Dump, Shape::Words},
    {"print-save", ScriptOp::PrintSave, Shape::Words},
    {"shot", ScriptOp::Shot, Shape::RestOfLine},
};

// A bad line: the reason, without the line number.
struct Bad {
    std::string reason;
};

std::string trim(const std::string& s) {
    // Carriage return counts as blank, so a script with Windows line ends parses the same.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) {
        // Just a word that begins with # ends the list: "5 # note" gives one word, while "a#b"
        // stays whole.
        if (w[0] == '#') break;
        out.push_back(w);
    }
    return out;
}

// Reads a whole decimal number between lo and hi, both included, and throws otherwise. The text in
// what goes in front of the message, such as "INDEX ", and may be empty.
long long wholeNumber(const std::string& w, long long lo, long long hi, const std::string& what) {
    // strtoll reports overflow through errno alone and never clears it, so an old ERANGE would
    // condemn a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(w.c_str(), &end, 10);
    // Conversion stops at the first character that does not fit, so "12x", "1.5" and a lone "-"
    // all leave something at end and are refused.
    if (w.empty() || *end || errno == ERANGE || w[0] == ' ') throw Bad{what + "'" + w + "' is not a whole number"};
    if (v < lo || v > hi)
        throw Bad{what + w + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")"};
    return v;
}

double realNumber(const std::string& w, double lo, double hi, const std::string& what) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // strtod would skip leading blanks and accept "inf" and "nan"; these tests refuse them. NaN
    // must be caught here, because it would pass both range comparisons below.
    if (w.empty() || *end || !std::isfinite(v) || std::isspace(static_cast<unsigned char>(w[0])))
        throw Bad{what + "'" + w + "' is not a number"};
    if (v < lo || v > hi) throw Bad{what + w + " is out of range"};
    return v;
}

// Rounds to the nearest frame at 60 a second: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1,
// 0.005 s is 0.3 and becomes 0. The one-day limit gives 5184000, which fits a 32-bit long.
long framesOf(double seconds) { return std::lround(seconds * 60.0); }

double seconds(const std::string& w, const std::string& what) {
    return realNumber(w, 0.0, ScriptParser::kMaxSeconds, what);
}

// Checks the number of words, both limits included. It has to come before any a[i] is read, since
// nothing else guards those accesses.
void arity(const std::vector<std::string>& a, std::size_t lo, std::size_t hi, const std::string& usage) {
    if (a.size() < lo || a.size() > hi) throw Bad{"expected: " + usage};
}

void point(ScriptCommand& c, const std::vector<std::string>& a, const std::string& name) {
    arity(a, 2, 2, name + " X Y");
    c.x = realNumber(a[0], -ScriptParser::kMaxCoordinate, ScriptParser::kMaxCoordinate, "X ");
    c.y = realNumber(a[1], -ScriptParser::kMaxCoordinate, ScriptParser::kMaxCoordinate, "Y ");
}

int tagNumber(const std::string& w, const std::string& what) {
    // Negative tags are accepted; the limits are those of int, so the cast cannot lose anything.
    return static_cast<int>(wholeNumber(w, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), what));
}

// Reads until's arguments from two views of the same line: the words for most kinds, and the uncut
// rest for text, whose blanks and # signs must survive. The words are taken by value because a
// trailing "within S" is cut off them.
void untilArgs(ScriptCommand& c, std::vector<std::string> a, const std::string& rest) {
    const std::string usage = "until frame|text|tag|scene|kind ARG [within S]";
    if (a.empty()) throw Bad{"expected: " + usage};
    double within = ScriptParser::kDefaultWithin;
    const std::string kind = a[0];
    if (kind == "text") {
        // The text is the rest of the line, less a trailing "within S".
        std::string text = trim(rest.substr(4));
        // The last " within " is the candidate, so the text may contain the word earlier. For
        // "until text Play within 5" the text becomes "Play" and the bound 5 s, or 300 frames. In
        // "until text within 5" there is nothing before the word, so "within 5" is itself the
        // text.
        const auto at = text.rfind(" within ");
        if (at != std::string::npos) {
            const std::vector<std::string> tail = words(text.substr(at));
            // "within" followed by anything but a number is part of the text.
            char* end = nullptr;
            // The comma expression runs strtod first so that end is set before it is tested. "stay
            // within reach" fails the test and stays whole; a number outside the allowed seconds
            // passes it and is then refused as an error, not kept as text.
            if (tail.size() == 2 && (std::strtod(tail[1].c_str(), &end), *end == '\0')) {
                within = seconds(tail[1], "within ");
                text = trim(text.substr(0, at));
            }
        }
        if (text.empty()) throw Bad{"expected: " + usage};
        c.until = UntilKind::Text;
        c.text = text;
    } else {
        if (a.size() == 4 && a[2] == "within") {
            within = seconds(a[3], "within ");
            // Back to kind and argument, so the check below is the same with and without a bound.
            a.resize(2);
        }
        arity(a, 2, 2, usage);
        const std::string& arg = a[1];
        if (kind == "frame") {
            c.until = UntilKind::Frame;
        } else if (kind == "tag") {
            c.until = UntilKind::Tag;
            c.number = tagNumber(arg, "TAG ");
        } else if (kind == "scene") {
            c.until = UntilKind::Scene;
        } else if (kind == "kind") {
            c.until = UntilKind::Kind;
        } else {
            throw Bad{"unknown kind '" + kind + "' (frame, text, tag, scene or kind)"};
        }
        c.text = arg;
    }
    // The default bound of 30 s becomes 1800 frames.
    c.frames = framesOf(within);
}

// tap-text's TEXT [INDEX]: unquoted, the whole rest is the text ("tap-text 2" taps a
// "2"); an index follows only a text in double quotes, which run to the line's last one.
void quotedText(ScriptCommand& c, const std::string& rest) {
    if (rest.empty()) throw Bad{"expected text after the command"};
    if (rest[0] != '"') {
        c.text = rest;
        return;
    }
    // The last quote closes the text, so quotes inside are kept: "a" "b" gives the text a" "b. For
    // "2" 1 the text is 2 and the index 1.
    const auto close = rest.rfind('"');
    // Position 0 is the opening quote itself, so there is no second one.
    if (close == 0) throw Bad{"the quoted text has no closing quote"};
    c.text = rest.substr(1, close - 1);
    if (c.text.empty()) throw Bad{"expected text between the quotes"};
    const std::string tail = trim(rest.substr(close + 1));
    c.number = tail.empty() ? 0 : static_cast<int>(wholeNumber(tail, 0, 1000000, "INDEX "));
}

bool knownSection(const std::string& s) {
    for (const char* name : ConfigXml::elemChArr)
        if (s == name) return true;
    return false;
}

// Fills the fields that belong to c.op, which the caller has already set. For commands that take
// the rest of the line the word list is empty, so their cases must read rest instead.
void readArgs(ScriptCommand& c, const std::vector<std::string>& a, const std::string& rest) {
    switch (c.op) {
        case ScriptOp::Frames:
            arity(a, 1, 1, "frames N");
            // The limit is the same as for wait, one day, expressed in frames.
            c.frames = static_cast<long>(wholeNumber(a[0], 0, framesOf(ScriptParser::kMaxSeconds), ""));
            break;
        case ScriptOp::Wait:
            arity(a, 1, 1, "wait S");
            c.frames = framesOf(seconds(a[0], ""));
            break;
        case ScriptOp::Until: untilArgs(c, a, rest); break;
        case ScriptOp::Tap: point(c, a, "tap"); break;
        case ScriptOp::Press: point(c, a, "press"); break;
        case ScriptOp::Move: point(c, a, "move"); break;
        case ScriptOp::TapFrame:
            // The count is tested by hand because the valid ones, 1, 2 and 4, are not one range:
            // an offset needs both DX and DY, and an index before them.
            if (a.empty() || a.size() == 3 || a.size() > 4) throw Bad{"expected: tap-frame NAME [INDEX [DX DY]]"};
            c.text = a[0];
            c.number = a.size() >= 2 ? static_cast<int>(wholeNumber(a[1], 0, 1000000, "INDEX ")) : 0;
            if (a.size() == 4) {
                c.x = realNumber(a[2], -ScriptParser::kMaxCoordinate, ScriptParser::kMaxCoordinate, "DX ");
                c.y = realNumber(a[3], -ScriptParser::kMaxCoordinate, ScriptParser::kMaxCoordinate, "DY ");
            }
            break;
        case ScriptOp::TapKind:
            arity(a, 1, 2, "tap-kind KIND [INDEX]");
            c.text = a[0];
            c.number = a.size() == 2 ? static_cast<int>(wholeNumber(a[1], 0, 1000000, "INDEX ")) : 0;
            break;
        case ScriptOp::TapTag:
            arity(a, 1, 1, "tap-tag TAG");
            c.number = tagNumber(a[0], "");
            break;
        case ScriptOp::TapText: quotedText(c, rest); break;
        case ScriptOp::ExpectText:
        case ScriptOp::Host:
        case ScriptOp::Shot:
            if (rest.empty()) throw Bad{"expected text after the command"};
            c.text = rest;
            break;
        case ScriptOp::Clock: {
            arity(a, 1, 1, "clock +S or clock -S");
            // The arity check guarantees one word, and words are never empty, so its first
            // character exists. strtoll reads either sign, so the word is passed on unchanged.
            if (a[0][0] != '+' && a[0][0] != '-') throw Bad{"'" + a[0] + "' needs a sign: +S or -S"};
            constexpr long long kMax = 10000000000LL;  // about 300 years either way
            c.seconds = wholeNumber(a[0], -kMax, kMax, "");
            break;
        }
        case ScriptOp::Date:
            arity(a, 1, 1, "date YYYY-MM-DD");
            if (!ScriptParser::parseDate(a[0], c.date)) throw Bad{"'" + a[0] + "' is not a day YYYY-MM-DD"};
            break;
        case ScriptOp::Random:
            if (a.empty()) throw Bad{"expected: random V1 V2 ..."};
            for (const std::string& w : a) {
                const double v = realNumber(w, 0.0, 1.0, "");
                // realNumber includes its upper limit, so 1 needs a test of its own. It looks at
                // the parsed value, so a decimal that rounds to 1 is refused too.
                if (v >= 1.0) throw Bad{w + " is not below 1"};
                c.draws.push_back(v);
            }
            break;
        case ScriptOp::RandomIndex:
            if (a.empty()) throw Bad{"expected: random-index N1 N2 ..."};
            for (const std::string& w : a) {
                const long long v = wholeNumber(w, 0, std::numeric_limits<std::int32_t>::max(), "");
                c.indexDraws.push_back(static_cast<std::int32_t>(v));
            }
            break;
        case ScriptOp::Seed:
            arity(a, 1, 1, "seed N");
            c.seed = static_cast<std::uint32_t>(wholeNumber(a[0], 0, 4294967295LL, ""));
            break;
        case ScriptOp::ExpectScene:
            arity(a, 1, 1, "expect-scene KIND");
            c.text = a[0];
            break;
        case ScriptOp::ExpectFrame:
            arity(a, 1, 1, "expect-frame NAME");
            c.text = a[0];
            break;
        case ScriptOp::ExpectSave:
            arity(a, 3, 3, "expect-save SECTION KEY VALUE");
            // Only the section can be checked this early; the key is taken as written.
            if (!knownSection(a[0])) throw Bad{"no save section '" + a[0] + "' (Game1 to Game22)"};
            c.text = a[0];
            c.key = a[1];
            // Written back from the number, so "+05" and "5" both store "5" and can be compared as
            // text.
            c.value = std::to_string(wholeNumber(a[2], std::numeric_limits<long long>::min(),
                                                 std::numeric_limits<long long>::max(), "VALUE "));
            break;
        case ScriptOp::ExpectBalance:
            arity(a, 2, 2, "expect-balance cash|coins|energy N");
            if (a[0] == "cash")
                c.balance = BalanceKind::Cash;
            else if (a[0] == "coins")
                c.balance = BalanceKind::Coins;
            else if (a[0] == "energy")
                c.balance = BalanceKind::Energy;
            else
                throw Bad{"unknown balance '" + a[0] + "' (cash, coins or energy)"};
            // The range spans signed and unsigned 32-bit values, from -2147483648 to 4294967295.
            c.value = std::to_string(wholeNumber(a[1], std::numeric_limits<int>::min(), 4294967295LL, ""));
            break;
        case ScriptOp::Release:
        case ScriptOp::Back:
        case ScriptOp::Backspace:
        case ScriptOp::Background:
        case ScriptOp::Foreground:
        case ScriptOp::Dump:
        case ScriptOp::PrintSave:
            // Words starting with # are already gone, so "back # note" is accepted.
            if (!a.empty()) throw Bad{"takes no arguments"};
            break;
    }
}

}  // namespace

// Checks the shape first, then the calendar, and leaves out untouched when it returns false.
bool ScriptParser::parseDate(const std::string& text, eng::LocalDate& out) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // sscanf's %d would also take signs and leading blanks; requiring digits at these places rules
    // that out.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (y < 1900 || m < 1 || m > 12 || d < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // By this rule 2000 and 2024 have a 29 February and 1900 does not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
    // The year is stored as an offset and the month stays 1-based: "2024-02-29" becomes {124, 2,
    // 29}.
    out = eng::LocalDate{y - 1900, m, d};
    return true;
}

std::vector<std::string> ScriptParser::commandNames() {
    std::vector<std::string> names;
    for (const CommandForm& c : kCommands) names.push_back(c.name);
    return names;
}

// Returns either the complete command list or an error with an empty list, never a part. An empty
// script, or one of comments alone, succeeds with no commands.
ScriptParser::Result ScriptParser::parse(const std::string& script) {
    Result result;
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    bool fingerDown = false;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find_first_of(" \t");
        // Without a blank, space is npos and the name is the whole line.
        const std::string name = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        const CommandForm* form = nullptr;
        for (const CommandForm& s : kCommands)
            if (name == s.name) form = &s;
        ScriptCommand c;
        c.line = number;
        c.source = line;
        try {
            if (!form) throw Bad{"unknown command '" + name + "'"};
            c.op = form->op;
            readArgs(c, form->shape == Shape::Words ? words(rest) : std::vector<std::string>{}, rest);
            // Checked before this line changes the state. "press", "move", "release", "move"
            // therefore fails at the second move.
            if ((c.op == ScriptOp::Move || c.op == ScriptOp::Release) && !fingerDown) throw Bad{"no press is down"};
            if (c.op == ScriptOp::Press) fingerDown = true;
            // Matches what the runner does: a tap ends in a lifted finger and going to the
            // background cancels the touch, so a later move would have nothing to move.
            if (c.op == ScriptOp::Release || c.op == ScriptOp::Background || c.op == ScriptOp::Tap ||
                c.op == ScriptOp::TapFrame || c.op == ScriptOp::TapText || c.op == ScriptOp::TapTag ||
                c.op == ScriptOp::TapKind)
                fingerDown = false;
        } catch (const Bad& bad) {
            result.commands.clear();
            result.errorLine = number;
            // An unknown command has no form, so its name appears just in the reason.
            result.error =
                "line " + std::to_string(number) + ": " + (form ? std::string(form->name) + ": " : "") + bad.reason;
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}
