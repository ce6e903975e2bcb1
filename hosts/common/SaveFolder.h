#pragma once
// Where the window and the runner keep the save: the per-user data folder unless told
// otherwise, never the current folder. A folder they cannot read and write, or a save
// file in it that they cannot read, is refused before anything touches the save.
#include <string>

class SaveFolder {
public:
    static constexpr const char* kFolderName = "nuvelta";

    // $XDG_DATA_HOME/nuvelta when that is an absolute path, else $HOME/.local/share/nuvelta.
    // Empty error on success.
    static std::string perUserPath(const char* xdgDataHome, const char* home, std::string& out);
    // Makes the per-user folder (and its parents) when missing.
    static std::string makePerUser(const std::string& dir);
    // A new empty folder under the system's temporary folder.
    static std::string makeFresh(std::string& out);
    // The folder exists, is a folder, can be read and written, and the save file in it
    // (saveName), when there, can be read. Empty error on success.
    static std::string check(const std::string& dir, const std::string& saveName);
    // Removes a folder made by makeFresh, with what is in it.
    static void removeFresh(const std::string& dir);
};
