#pragma once
// The built runner as its own process: arguments, standard input, environment and
// working folder chosen by the test; exit code, standard output and error read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace runner_test {

using testing_support::fileText;
using testing_support::ProcessRun;

// A program of the build, by its path under the build folder: <build>/tests/hosts_tests
// is beside <build>/hosts/headless/nuvelta_headless.
inline std::string builtProgram(const std::string& underBuild) {
    namespace fs = std::filesystem;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / underBuild).string();
}
inline std::string runnerPath() { return builtProgram("hosts/headless/nuvelta_headless"); }

// "env" with the changes of env, quoted for the shell: "NAME=value" sets, "-NAME" unsets.
inline std::string envCommand(const std::vector<std::string>& env) {
    using testing_support::shellQuoted;
    std::string cmd = "env";
    for (const std::string& e : env) cmd += e[0] == '-' ? " -u " + shellQuoted(e.substr(1)) : " " + shellQuoted(e);
    return cmd;
}

struct ProcessSetup {
    std::vector<std::string> args;
    std::string input;             // standard input
    std::vector<std::string> env;  // "NAME=value", or "-NAME" to unset
    std::string cwd;               // empty: the test's own
    bool mergeErrors = false;      // standard error into standard output, as a terminal shows both
};

// A test of built programs: a save folder and a scratch folder (for the input and error
// files) side by side under one temporary folder.
class ProgramFolders : public ::testing::Test {
protected:
    void SetUp() override {
        save = folder.path() + "save";
        scratch = folder.path() + "scratch";
        std::filesystem::create_directories(save);
        std::filesystem::create_directories(scratch);
    }

    testing_support::TempFolder folder;
    std::string save, scratch;
};

// scratch: a folder for the input and error files.
inline ProcessRun runRunner(const ProcessSetup& s, const std::string& scratch) {
    const std::string in = scratch + "/stdin.txt";
    const std::string err = scratch + "/stderr.txt";
    using testing_support::shellQuoted;
    std::ofstream(in, std::ios::binary) << s.input;
    std::string cmd;
    if (!s.cwd.empty()) cmd += "cd " + shellQuoted(s.cwd) + " && ";
    cmd += envCommand(s.env) + " " + shellQuoted(runnerPath());
    for (const std::string& a : s.args) cmd += " " + shellQuoted(a);
    cmd += " <" + shellQuoted(in);
    if (s.mergeErrors) cmd = "(" + cmd + " 2>&1)";
    const ProcessRun r = testing_support::runShell(cmd, err);
    std::filesystem::remove(in);
    return r;
}

}  // namespace runner_test
