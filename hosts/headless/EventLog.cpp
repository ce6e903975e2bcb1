/*
 * Formats each line once in write(), which keeps it in memory whatever the echo setting, then
 * prints it and appends it to the file as asked; event, report and failure differ only in when
 * they print and what they add.
 */
#include "EventLog.h"

#include <cerrno>
#include <cstring>

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

std::string EventLog::openFile(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return "--log: cannot write " + path + ": " + std::strerror(errno);
    return "";
}

void EventLog::write(std::uint64_t frame, const std::string& text, bool print) {
    char prefix[32];
    // Padded to six places so the texts line up: frame 42 gives four spaces, then 42.
    std::snprintf(prefix, sizeof prefix, "%6llu ", static_cast<unsigned long long>(frame));
    const std::string line = prefix + text;
    lines_.push_back(line);
    if (print && out_) std::fprintf(out_, "%s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        // Flushed line by line, so the log reaches its last event even if the process dies.
        std::fflush(file_);
    }
}

void EventLog::event(std::uint64_t frame, const std::string& text) { write(frame, text, echo_); }

void EventLog::report(std::uint64_t frame, const std::string& text) { write(frame, text, true); }

void EventLog::failure(std::uint64_t frame, const std::string& text) {
    write(frame, "FAIL " + text, echo_);
    // Standard output is buffered when it is not a terminal; standard error is not.
    if (out_) std::fflush(out_);
    std::fprintf(stderr, "nuvelta_headless: %s\n", text.c_str());
    std::fflush(stderr);
}
