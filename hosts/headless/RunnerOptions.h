#pragma once
// The runner's command line: nuvelta_headless [options] [SCRIPT].
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/WallClock.h"

struct RunnerOptions {
    std::string saveDir;          // empty: the per-user data folder
    bool fresh = false;           // a new empty save folder of its own
    bool keep = false;            // keep the fresh folder at the end
    eng::Size screen{640, 1136};  // pixels
    std::string assets;           // empty: the project's assets
    std::optional<std::uint32_t> seed;
    std::optional<eng::LocalDate> date;
    std::optional<std::int64_t> time;  // wall-clock seconds since the epoch
    std::string logFile;
    bool quiet = false;
    std::string script;  // a file, "-" for standard input, empty for none
    bool help = false;
    bool version = false;

    // Empty on success, else what is wrong with the command line.
    static std::string parse(const std::vector<std::string>& args, RunnerOptions& out);
    static const char* usage();
};
