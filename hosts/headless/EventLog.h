#pragma once
// The runner's event log: one line per event, prefixed by the frame number, to standard
// output (unless quiet) and to a log file when asked. Failures also go to standard error.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void setEcho(bool on) { echo_ = on; }
    // Empty on success, else why the file cannot be written.
    std::string openFile(const std::string& path);

    void event(std::uint64_t frame, const std::string& text);
    void failure(std::uint64_t frame, const std::string& text);
    // Every line so far, as written.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void write(const std::string& line);
    bool echo_ = true;
    std::FILE* file_ = nullptr;
    std::vector<std::string> lines_;
};
