/*
 * Forks a child process whose output goes to two files, then follows it until its end has been
 * collected once. The argument and environment arrays are built before the fork, so the child has
 * only to open, redirect and execute. running() notices the end and records the exit code; wait()
 * polls it through waitUntil(), while signal() and the destructor look at the flag it sets, so a
 * collected pid, which the system may give to another process, is not used again.
 */
#include "support/BackgroundProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

// This process's environment with the changes applied ("NAME=value" sets, "-NAME" unsets).
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) out.emplace_back(*e);
    for (const std::string& change : changes) {
        const bool unset = !change.empty() && change[0] == '-';
        const std::string name = unset ? change.substr(1) : change.substr(0, change.find('='));
        // Comparing the name together with its "=" keeps longer names apart: changing PATH leaves
        // PATH_EXTRA=1 alone. The old entry goes for a set as well, so no duplicate stays behind.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; }),
                  out.end());
        if (!unset) out.push_back(change);
    }
    return out;
}

}  // namespace

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                     const std::string& outFile, const std::string& errFile) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child's environment is made here: after fork only async-signal-safe calls.
    const std::vector<std::string> childEnv = environmentWith(env);
    std::vector<char*> envp;
    for (const std::string& e : childEnv) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_ = fork();
    // The parent leaves here with the child's pid, or with -1 after a failed fork, which started()
    // reports as false.
    if (pid_ != 0) return;
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(args[0], args.data(), envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, which would otherwise run or be written twice.
    _exit(127);
}

BackgroundProcess::~BackgroundProcess() {
    if (!started() || ended_) return;
    // The blocking wait collects the killed child so that no zombie is left.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool BackgroundProcess::running() {
    if (!started() || ended_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

bool BackgroundProcess::signal(int sig) const { return started() && !ended_ && kill(pid_, sig) == 0; }

int BackgroundProcess::wait(double seconds) {
    waitUntil(seconds, [this] { return !running(); });
    return ended_ ? status_ : -1;
}

bool waitUntil(double seconds, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is asked before the clock, so a limit of 0 still checks once.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace testing_support
