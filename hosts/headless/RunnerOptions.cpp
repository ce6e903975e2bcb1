/*
 * Turns the runner's command line into a RunnerOptions and holds its help text. parse walks the
 * arguments once, passes the values of --screen, --seed and --time to the strict readers above it
 * and --date to the script parser, then checks the combinations. Nothing is opened or run here, so
 * a bad option is found before any file is touched. The first problem ends the parse and comes
 * back as text; an empty string means success.
 */
#include "RunnerOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "ScriptParser.h"

namespace {

// The --screen error message spells this limit out again, and the %5d below reads at most five
// digits; a change here has to agree with both.
constexpr int kMaxScreenSide = 10000;

// Accepts digits, an x and digits, nothing else. out is written only when the whole text is good.
bool readScreen(const std::string& text, eng::Size& out) {
    int w = 0, h = 0;
    char tail = 0;
    // The width of 5 keeps huge numbers from overflowing an int: in "123456x10" the scan takes
    // 12345, meets 6 where x should be and stops at 1 item. The %c catches a tail, as "640x1136p"
    // gives 3.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &w, &h, &tail) != 2) return false;
    // %d alone would also take signs and leading blanks, such as "+640x1136".
    if (text.find_first_not_of("0123456789x") != std::string::npos) return false;
    if (w <= 0 || h <= 0 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    out = eng::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// Reads a decimal number from lo to hi, both included. Unlike readScreen it writes out even when
// it returns false, so callers must test the result first.
bool readWhole(const std::string& text, long long lo, long long hi, long long& out) {
    // strtoll sets errno only on failure and never clears it, so an old ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    // Empty text leaves *end at the terminator just as a full read does, so it needs its own test.
    // Blanks are looked for because strtoll skips leading ones.
    return !text.empty() && !*end && errno != ERANGE && out >= lo && out <= hi &&
           text.find_first_of(" \t") == std::string::npos;
}

}  // namespace

// Written by hand apart from parse: an option added there has to be added here too.
const char* RunnerOptions::usage() {
    return "usage: nuvelta_headless [options] [SCRIPT]\n"
           "  plays the game without a window from SCRIPT (a file, or - for standard input)\n"
           "  --save-dir DIR     the save folder (default $XDG_DATA_HOME/nuvelta or ~/.local/share/nuvelta)\n"
           "  --fresh            a new empty save folder, removed at the end unless --keep\n"
           "  --keep             keep the --fresh folder and print where it is\n"
           "  --screen WxH       frame size in pixels (default 640x1136)\n"
           "  --assets DIR       the asset folder\n"
           "  --seed N           seed of the random generator\n"
           "  --date YYYY-MM-DD  the local date of the wall clock\n"
           "  --time EPOCH       the wall clock in seconds since 1970\n"
           "  --log FILE         also write the event log to FILE\n"
           "  --quiet            print no event log (failures still go to standard error)\n"
           "  --help, --version\n"
           "script: one command a line, # starts a comment; every line is checked before anything runs\n"
           "  frames N                        step N frames of 1/60 s\n"
           "  wait S                          step S seconds (rounded to whole frames)\n"
           "  until frame|text|tag|scene|kind ARG [within S]   wait until such a node shows (30 s at most)\n"
           "  tap X Y                         a tap at a point (design points)\n"
           "  tap-frame NAME [INDEX [DX DY]]  tap the INDEX-th visible node showing the frame, topmost first\n"
           "  tap-text TEXT | \"TEXT\" INDEX   tap the (INDEX-th, topmost first) visible label showing TEXT\n"
           "  tap-tag TAG                     tap the visible node with the tag\n"
           "  tap-kind KIND [INDEX]           tap the INDEX-th visible node of the class, topmost first\n"
           "  press X Y                       put the finger down\n"
           "  move X Y                        move the finger that is down\n"
           "  release                         lift the finger\n"
           "  back                            the phone's Back key\n"
           "  backspace                       the Backspace key\n"
           "  background                      the application goes to the background\n"
           "  foreground                      and comes back\n"
           "  clock +S|-S                     move the wall clock by S seconds\n"
           "  date YYYY-MM-DD                 the wall clock's day\n"
           "  random V1 V2 ...                queue random draws in [0, 1)\n"
           "  random-index N1 N2 ...          queue random index draws\n"
           "  seed N                          seed the random generator\n"
           "  host TEXT                       a message from the host to the game\n"
           "  expect-scene KIND               check the running scene's class\n"
           "  expect-frame NAME               check that a visible node shows the frame\n"
           "  expect-text TEXT                check that a visible label shows the text\n"
           "  expect-save SECTION KEY VALUE   check a value in the save file (decoded)\n"
           "  expect-balance cash|coins|energy N   check a balance in the game's memory\n"
           "  dump                            print the running scene's tree\n"
           "  print-save                      print the save file's values\n"
           "  shot FILE                       the current frame as a PNG\n"
           "exit codes: 0 done, 1 a check failed, 2 a bad script or option (nothing run or written)\n";
}

// args must not hold the program's name, since the first argument that is no option is taken as
// the script. Options may come in any order and the last of a repeated one wins, but a second
// script is an error. After an error out holds what was read so far.
std::string RunnerOptions::parse(const std::vector<std::string>& args, RunnerOptions& out) {
    // Starts from the defaults, so nothing of an earlier parse survives in out.
    out = RunnerOptions();
    bool scriptGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            // An empty value counts as missing. Any other is taken as it stands, even with a
            // leading dash: "--log --quiet" logs to a file named --quiet.
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            // Moving i on here makes the loop pass over the value, which would otherwise be read
            // as an option or the script.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--fresh") {
            out.fresh = true;
        } else if (a == "--keep") {
            out.keep = true;
        } else if (a == "--quiet") {
            out.quiet = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--save-dir" || a == "--assets" || a == "--log" || a == "--screen" || a == "--seed" ||
                   a == "--date" || a == "--time") {
            if (!value(v)) return a + " needs a value";
            long long n = 0;
            if (a == "--save-dir") {
                out.saveDir = v;
            } else if (a == "--assets") {
                out.assets = v;
            } else if (a == "--log") {
                out.logFile = v;
            } else if (a == "--screen") {
                if (!readScreen(v, out.screen)) return "--screen: '" + v + "' is not WxH (1 to 10000 pixels each)";
            } else if (a == "--seed") {
                if (!readWhole(v, 0, 4294967295LL, n))
                    return "--seed: '" + v + "' is not a whole number 0 to 4294967295";
                // The range test above has already kept n within 32 bits, so the cast loses
                // nothing.
                out.seed = static_cast<std::uint32_t>(n);
            } else if (a == "--date") {
                eng::LocalDate d;
                if (!ScriptParser::parseDate(v, d)) return "--date: '" + v + "' is not a day YYYY-MM-DD";
                out.date = d;
            } else {
                if (!readWhole(v, 0, 253402300799LL, n)) return "--time: '" + v + "' is not seconds since 1970";
                out.time = n;
            }
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return "unknown option " + a;
        } else if (scriptGiven) {
            return "one script at most (also got " + a + ")";
        } else {
            out.script = a;
            scriptGiven = true;
        }
    }
    // Both tests wait until every argument is read, so "--keep --fresh" is as good as "--fresh
    // --keep".
    if (out.fresh && !out.saveDir.empty()) return "--fresh and --save-dir exclude each other";
    if (out.keep && !out.fresh) return "--keep goes with --fresh";
    return "";
}
