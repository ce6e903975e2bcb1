#pragma once
// The runner's event log: one line per event, prefixed by the frame number, to standard
// output (unless quiet) and to a log file when asked. What the script asked to see (a
// dump, the save file) is printed even when quiet. Failures also go to standard error,
// after everything before them has reached standard output, so that a terminal or a
// pipe taking both shows them in order.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class EventLog {
public:
    // out: standard output, or null to print nothing (tests keep only lines()).
    explicit EventLog(std::FILE* out = stdout) : out_(out) {}
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void setEcho(bool on) { echo_ = on; }
    // Empty on success, else why the file cannot be written.
    std::string openFile(const std::string& path);

    void event(std::uint64_t frame, const std::string& text);
    // A line the script asked for: printed whether quiet or not.
    void report(std::uint64_t frame, const std::string& text);
    void failure(std::uint64_t frame, const std::string& text);
    // Every line so far, as written.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void write(std::uint64_t frame, const std::string& text, bool print);
    std::FILE* out_;
    bool echo_ = true;
    std::FILE* file_ = nullptr;
    std::vector<std::string> lines_;
};
