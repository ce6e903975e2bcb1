/*
 * Picks, makes, checks and removes the folder that holds a save, keeping no state between calls.
 * The methods that can fail return an empty string or the reason, and out is written only on
 * success. check makes nothing, so a per-user path that may not exist yet has to go through
 * makePerUser first, while makeFresh both names and makes its folder.
 */
#include "SaveFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The superuser passes every access() test: permission bits still say what the owner
// meant, so a folder without any write bit is read-only for the runner too.
bool anyBit(const struct stat& st, mode_t bits) { return (st.st_mode & bits) != 0; }

}  // namespace

std::string SaveFolder::perUserPath(const char* xdgDataHome, const char* home, std::string& out) {
    // An empty or relative value counts as unset, so XDG_DATA_HOME=data falls through to HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') {
        out = fs::path(xdgDataHome) / kFolderName;
        return "";
    }
    if (home && home[0] == '/') {
        out = fs::path(home) / ".local" / "share" / kFolderName;
        return "";
    }
    return "no per-user data folder (neither XDG_DATA_HOME nor HOME is an absolute path): pass --save-dir DIR";
}

std::string SaveFolder::makePerUser(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Judged by ec and not by the returned bool, which is false for a folder that already exists.
    if (ec) return "cannot make the save folder " + dir + ": " + ec.message();
    return "";
}

std::string SaveFolder::makeFresh(std::string& out) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/nuvelta-fresh-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern becomes the real path once
    // it succeeds.
    if (!mkdtemp(pattern.data())) return "cannot make a fresh save folder under " + pattern;
    out = pattern;
    return "";
}

std::string SaveFolder::check(const std::string& dir, const std::string& saveName) {
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return "the save folder " + dir + " does not exist";
    if (!S_ISDIR(st.st_mode)) return "the save folder " + dir + " is not a folder";
    if (access(dir.c_str(), R_OK | X_OK) != 0 || !anyBit(st, S_IRUSR | S_IRGRP | S_IROTH))
        return "the save folder " + dir + " cannot be read";
    if (access(dir.c_str(), W_OK) != 0 || !anyBit(st, S_IWUSR | S_IWGRP | S_IWOTH))
        return "the save folder " + dir + " is read-only";
    const std::string save = (fs::path(dir) / saveName).string();
    struct stat file {};
    // A save that stat cannot find is no error: a new folder has none yet.
    if (stat(save.c_str(), &file) == 0) {
        if (!S_ISREG(file.st_mode)) return "the save file " + save + " is not a file";
        if (access(save.c_str(), R_OK) != 0 || !anyBit(file, S_IRUSR | S_IRGRP | S_IROTH))
            return "the save file " + save + " cannot be read";
    }
    return "";
}

void SaveFolder::removeFresh(const std::string& dir) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
