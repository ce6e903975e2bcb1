#pragma once
// The built window host as its own process, by default under SDL's dummy video and audio
// drivers (no display, no sound device needed): exit code and output read back, or
// started to run on in the background.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SaveKeys.h"
#include "support/BackgroundProcess.h"
#include "support/ProcessRun.h"
#include "RunnerProcess.h"
#include "SaveWatch.h"

namespace desktop_test {

using runner_test::builtProgram;
inline std::string desktopPath() { return builtProgram("hosts/desktop/nuvelta_desktop"); }

// The dummy drivers, changed by env: "NAME=value" sets, "-NAME" unsets.
inline std::vector<std::string> environment(const std::vector<std::string>& env) {
    std::map<std::string, std::string> set = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    std::vector<std::string> unset;
    for (const std::string& e : env) {
        if (e[0] == '-') {
            set.erase(e.substr(1));
            unset.push_back(e);
        } else {
            set[e.substr(0, e.find('='))] = e.substr(e.find('=') + 1);
        }
    }
    for (const auto& [name, value] : set) unset.push_back(name + "=" + value);
    return unset;  // the unsets first, then what is set
}

inline testing_support::ProcessRun runDesktop(const std::vector<std::string>& args, const std::string& scratch,
                                              const std::vector<std::string>& env = {}) {
    using testing_support::shellQuoted;
    std::string cmd = runner_test::envCommand(environment(env)) + " " + shellQuoted(desktopPath());
    for (const std::string& a : args) cmd += " " + shellQuoted(a);
    return testing_support::runShell(cmd + " </dev/null", scratch + "/desktop-err.txt");
}

// The window host left running; its output in scratch/desktop-out.txt and -err.txt.
inline std::unique_ptr<testing_support::BackgroundProcess> startDesktop(const std::vector<std::string>& args,
                                                                        const std::string& scratch,
                                                                        const std::vector<std::string>& env = {}) {
    std::vector<std::string> argv = {desktopPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<testing_support::BackgroundProcess>(argv, environment(env), scratch + "/desktop-out.txt",
                                                                scratch + "/desktop-err.txt");
}

// The title has loaded the save at path (a first run then marks the raised energy cap):
// from here the application's end writes the balances.
inline bool titleLoaded(const std::string& path) {
    std::vector<SaveWatch::Value> values;
    if (!SaveWatch::read(path, values)) return false;
    for (const SaveWatch::Value& v : values)
        if (v.section == SaveKeys::kEnergyCapRaised.section && v.key == std::string(SaveKeys::kEnergyCapRaised.key))
            return v.decoded == "1";
    return false;
}

}  // namespace desktop_test
