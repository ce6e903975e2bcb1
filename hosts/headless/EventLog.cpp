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

void EventLog::write(const std::string& line) {
    lines_.push_back(line);
    if (echo_) std::printf("%s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        std::fflush(file_);
    }
}

void EventLog::event(std::uint64_t frame, const std::string& text) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%6llu ", static_cast<unsigned long long>(frame));
    write(prefix + text);
}

void EventLog::failure(std::uint64_t frame, const std::string& text) {
    event(frame, "FAIL " + text);
    std::fprintf(stderr, "nuvelta_headless: %s\n", text.c_str());
}
