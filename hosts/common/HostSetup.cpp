/*
 * Settles the asset and save folders, reporting failure as a non-empty error text. For the save
 * folder, setUp chooses, checks and locks it, then saveFolder either undoes a failed fresh one or
 * clears leftovers.
 */
#include "HostSetup.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "SaveFolder.h"

namespace {

bool isFolder(const std::string& dir) {
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Each step runs only while error is still empty, so the first failure is the one returned; the
// lock comes last, on a folder that has passed the check.
std::string setUp(const std::string& asked, bool fresh, SaveFolderLock& lock, std::string& dir) {
    dir = asked;
    std::string error;
    if (fresh) {
        error = SaveFolder::makeFresh(dir);
    } else if (dir.empty()) {
        error = SaveFolder::perUserPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), dir);
        if (error.empty()) error = SaveFolder::makePerUser(dir);
    }
    if (error.empty()) error = SaveFolder::check(dir, ConfigXml::saveFileName());
    if (error.empty()) error = lock.acquire(dir);
    return error;
}

}  // namespace

std::string HostSetup::assetFolder(const std::string& asked, const std::string& pack, const std::string& shipped,
                                   std::string& out) {
    const bool packBuilt = isFolder(pack) && std::ifstream(pack + "/pack.stamp").good();
    // An asked folder wins without a fallback: if it does not exist, that is an error even when
    // the pack is complete.
    out = !asked.empty() ? asked : packBuilt ? pack : shipped;
    return isFolder(out) ? "" : "the asset folder " + out + " does not exist";
}

std::string HostSetup::saveFolder(const std::string& asked, bool fresh, SaveFolderLock& lock, std::string& out) {
    const std::string error = setUp(asked, fresh, lock, out);
    if (!error.empty()) {
        // setUp writes the folder's path to out even when a later step fails, which is how the
        // fresh folder is found again here.
        if (fresh && !out.empty()) SaveFolder::removeFresh(out);
        return error;
    }
    // Only this process plays on the folder now: what another left half-written is garbage.
    eng::FileService::instance().removeLeftoverTemporaries(out + "/" + ConfigXml::saveFileName());
    return "";
}
