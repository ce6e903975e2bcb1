/*
 * Appends each debug line to one in-process list that grows until clear() is called, and prints it
 * to stderr as well while echo is on.
 */
#include "engine/Log.h"

#include <cstdio>

namespace eng {
namespace {
std::vector<Log::Line>& store() {
    static std::vector<Log::Line> lines;
    return lines;
}
bool g_echo = false;
}  // namespace

void Log::debug(const char* tag, const std::string& text) {
    store().push_back({tag ? tag : "", text});
    if (g_echo) std::fprintf(stderr, "D/%s: %s\n", tag ? tag : "", text.c_str());
}

const std::vector<Log::Line>& Log::lines() { return store(); }
void Log::clear() { store().clear(); }
void Log::setEcho(bool on) { g_echo = on; }

}  // namespace eng
