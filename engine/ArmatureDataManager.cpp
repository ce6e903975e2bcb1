/*
 * Keeps file sets in a list searched linearly by description name. Registering a set looks for its
 * three files and stores the answers, so later queries read only the stored flags.
 */
#include "engine/ArmatureDataManager.h"

#include <algorithm>

#include "engine/FileService.h"

namespace eng {
namespace {

bool present(const std::string& name) {
    if (name.empty()) return false;
    const FileService& files = FileService::instance();
    return files.exists(files.fullPath(name));
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
    static ArmatureDataManager manager;
    return manager;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& picture, const std::string& frameList,
                                              const std::string& description) {
    // Tested before any file lookup, so a repeat keeps the first picture and frame list even when
    // it names others.
    if (isRegistered(description)) return;
    FileSet set;
    set.picture = picture;
    set.frameList = frameList;
    set.description = description;
    set.pictureFound = present(picture);
    set.frameListFound = present(frameList);
    set.descriptionFound = present(description);
    sets_.push_back(std::move(set));
}

// A base of "hero" is keyed as "hero.xml", and that full name is what removal and lookup expect.
void ArmatureDataManager::addArmatureFileInfo(const std::string& base) {
    addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& description) {
    sets_.erase(
        std::remove_if(sets_.begin(), sets_.end(), [&](const FileSet& s) { return s.description == description; }),
        sets_.end());
}

bool ArmatureDataManager::isRegistered(const std::string& description) const { return find(description) != nullptr; }

const ArmatureDataManager::FileSet* ArmatureDataManager::find(const std::string& description) const {
    // The result points into sets_, so adding or removing a set can invalidate it.
    for (const FileSet& s : sets_)
        if (s.description == description) return &s;
    return nullptr;
}

}  // namespace eng
