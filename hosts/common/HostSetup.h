#pragma once
// The choices both programs make before the game starts, in one place: the asset folder,
// and the save folder (made when missing, checked, and locked while the program runs).
#include <string>

#include "SaveFolderLock.h"

class HostSetup {
public:
    // asked when given, else the generated pack once its build has finished (its stamp
    // file is there), else the shipped assets. Empty error on success.
    static std::string assetFolder(const std::string& asked, const std::string& pack, const std::string& shipped,
                                   std::string& out);

    // asked when given, else a new empty folder when fresh, else the per-user folder
    // (made when missing). Checked, then locked in lock; the half-written copies of a
    // writer that died are cleared. Empty error on success; a fresh folder is removed
    // again when the set-up fails.
    static std::string saveFolder(const std::string& asked, bool fresh, SaveFolderLock& lock, std::string& out);
};
