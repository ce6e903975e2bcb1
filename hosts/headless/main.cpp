// nuvelta_headless: plays the game without a window from a script, on the virtual
// clock, and prints an event log. Exit codes: 0 done, 1 a check failed, 2 a bad script
// or option, or a save folder another program plays on (nothing run or written).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/WallClock.h"
#include "EventLog.h"
#include "HostSetup.h"
#include "RunnerOptions.h"
#include "SaveFolder.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"

namespace {

int badInput(const std::string& why) {
    std::fprintf(stderr, "nuvelta_headless: %s\n", why.c_str());
    return ScriptRunner::kExitBadInput;
}

// An empty name succeeds and leaves out as it was, which main() then parses as an empty script.
// The name "-" reads standard input to its end.
bool readScript(const std::string& name, std::string& out) {
    if (name.empty()) return true;
    if (name == "-") {
        out.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    struct stat st {};
    // Checked before opening, because on some systems a directory opens as a stream without an
    // error and a pipe could block.
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// Uses the process's local time zone. tm_year already counts from 1900 but tm_mon starts at 0, so
// 5 March 2024 becomes 124, 3, 5.
eng::LocalDate dateOf(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return eng::LocalDate{local.tm_year, local.tm_mon + 1, local.tm_mday};
}

// timegm reads the fields as UTC, so the result does not depend on the machine's zone: 2 January
// 1970 gives 86400 + 43200 = 129600.
std::int64_t noonOf(const eng::LocalDate& d) {
    std::tm day{};
    day.tm_year = d.yearsSince1900;
    day.tm_mon = d.month - 1;
    day.tm_mday = d.day;
    day.tm_hour = 12;
    return static_cast<std::int64_t>(timegm(&day));
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    const std::string optionError = RunnerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!optionError.empty()) {
        std::fputs(RunnerOptions::usage(), stderr);
        return badInput(optionError);
    }
    if (options.help) {
        std::fputs(RunnerOptions::usage(), stdout);
        return ScriptRunner::kExitDone;
    }
    if (options.version) {
        std::printf("nuvelta_headless %s\n", NUVELTA_VERSION);
        return ScriptRunner::kExitDone;
    }

    std::string text;
    if (!readScript(options.script, text)) return badInput("cannot read the script " + options.script);
    // Parsed whole before the save folder is prepared, so an error in the last line of a script
    // still stops the program with that folder untouched.
    const ScriptParser::Result script = ScriptParser::parse(text);
    if (!script.ok())
        return badInput((options.script == "-" ? "standard input" : options.script) + ": " + script.error);

    ScriptRunner::Setup setup;
    setup.screen = options.screen;
    std::string error =
        HostSetup::assetFolder(options.assets, NUVELTA_PACK_ASSETS, NUVELTA_DEFAULT_ASSETS, setup.assets);
    if (!error.empty()) return badInput(error);

    // Held until the runner ends: a second program on this folder is refused.
    SaveFolderLock lock;
    std::string dir;
    error = HostSetup::saveFolder(options.saveDir, options.fresh, lock, dir);
    if (!error.empty()) return badInput(error);
    setup.saveDir = dir;

    EventLog log;
    log.setEcho(!options.quiet);
    if (!options.logFile.empty()) {
        const std::string logError = log.openFile(options.logFile);
        if (!logError.empty()) {
            // The save folder already exists by now and this return skips the cleanup at the end,
            // so a fresh one has to be removed here.
            if (options.fresh) SaveFolder::removeFresh(dir);
            return badInput(logError);
        }
    }

    const std::int64_t now = eng::WallClock::instance().seconds();
    // An explicit time wins over a date, a date gives its noon, and without either the clock's
    // present time is used.
    setup.time = options.time ? *options.time : options.date ? noonOf(*options.date) : now;
    // A given date is kept as it is, even beside a time that falls on another day; otherwise the
    // date follows from the chosen time.
    setup.date = options.date ? *options.date : dateOf(setup.time);
    setup.seed = options.seed.value_or(0);

    log.event(0, "save folder " + dir + (options.fresh ? " (fresh)" : ""));
    // Declared after the lock and the log, so it is destroyed before them: it holds a reference to
    // the log and plays in the locked folder.
    ScriptRunner runner(log);
    const int result = runner.run(setup, script.commands);
    // Reached after a failed script too, so its fresh folder also goes unless keep is set. A
    // folder that is not fresh is left alone.
    if (options.fresh) {
        if (options.keep)
            log.event(0, "fresh save folder kept: " + dir);
        else
            SaveFolder::removeFresh(dir);
    }
    return result;
}
