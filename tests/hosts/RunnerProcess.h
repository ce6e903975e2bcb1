#pragma once
// The built runner as its own process: arguments, standard input, environment and
// working folder chosen by the test; exit code, standard output and error read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace runner_test {

struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// <build>/tests/hosts_tests beside <build>/hosts/headless/nuvelta_headless.
inline std::string runnerPath() {
    namespace fs = std::filesystem;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "hosts" / "headless" / "nuvelta_headless")
        .string();
}

struct ProcessSetup {
    std::vector<std::string> args;
    std::string input;                // standard input
    std::vector<std::string> env;     // "NAME=value", or "-NAME" to unset
    std::string cwd;                  // empty: the test's own
};

// scratch: a folder for the input and error files.
inline ProcessRun runRunner(const ProcessSetup& s, const std::string& scratch) {
    const std::string in = scratch + "/stdin.txt";
    const std::string err = scratch + "/stderr.txt";
    std::ofstream(in, std::ios::binary) << s.input;
    std::string cmd;
    if (!s.cwd.empty()) cmd += "cd " + quoted(s.cwd) + " && ";
    cmd += "env";
    for (const std::string& e : s.env) cmd += e[0] == '-' ? " -u " + quoted(e.substr(1)) : " " + quoted(e);
    cmd += " " + quoted(runnerPath());
    for (const std::string& a : s.args) cmd += " " + quoted(a);
    cmd += " <" + quoted(in) + " 2>" + quoted(err);
    ProcessRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = fileText(err);
    std::filesystem::remove(in);
    std::filesystem::remove(err);
    return r;
}

}  // namespace runner_test
