#pragma once
// A built program started as its own process that runs on while the test goes on (a
// window holding its save folder, a runner in a long script): signalled, waited for,
// and killed when the test leaves it running.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class BackgroundProcess {
public:
    // argv[0] is the program's path. env: "NAME=value" to set, "-NAME" to unset.
    // Standard output and error go into the two files.
    BackgroundProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& outFile, const std::string& errFile);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    bool signal(int sig) const;
    // Waits at most `seconds` for the end: the exit code, -1 when it ended by a signal
    // or is still running.
    int wait(double seconds);

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
};

// Polls `done` every 20 ms for at most `seconds`; whether it came true.
bool waitUntil(double seconds, const std::function<bool()>& done);

}  // namespace testing_support
