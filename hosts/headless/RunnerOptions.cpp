#include "RunnerOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "ScriptParser.h"

namespace {

constexpr int kMaxScreenSide = 10000;

bool readScreen(const std::string& text, eng::Size& out) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &w, &h, &tail) != 2) return false;
    if (text.find_first_not_of("0123456789x") != std::string::npos) return false;
    if (w <= 0 || h <= 0 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    out = eng::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool readWhole(const std::string& text, long long lo, long long hi, long long& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && !*end && errno != ERANGE && out >= lo && out <= hi &&
           text.find_first_of(" \t") == std::string::npos;
}

}  // namespace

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
           "  --quiet            print no event log (failures still go to standard error)\n";
}

std::string RunnerOptions::parse(const std::vector<std::string>& args, RunnerOptions& out) {
    out = RunnerOptions();
    bool scriptGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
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
                if (!readWhole(v, 0, 4294967295LL, n)) return "--seed: '" + v + "' is not a whole number 0 to 4294967295";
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
    if (out.fresh && !out.saveDir.empty()) return "--fresh and --save-dir exclude each other";
    if (out.keep && !out.fresh) return "--keep goes with --fresh";
    return "";
}
