#pragma once
// Registry of skeletal animation file sets: a picture (.png), its frame list (.plist)
// and the description of the armatures (.xml).
//
// Rules:
// - A set is keyed by its description file; registering the same description again
//   changes nothing. Registration order is kept.
// - Registration never fails: missing files are only noted (each file's presence is
//   looked up once, under the asset root for relative names). Armatures of a set
//   whose files are missing still exist, as nodes of zero size.
#include <string>
#include <vector>

namespace eng {

class ArmatureDataManager {
public:
    struct FileSet {
        std::string picture;
        std::string frameList;
        std::string description;
        bool pictureFound = false;
        bool frameListFound = false;
        bool descriptionFound = false;
        bool complete() const { return pictureFound && frameListFound && descriptionFound; }
    };

    static ArmatureDataManager& instance();

    void addArmatureFileInfo(const std::string& picture, const std::string& frameList, const std::string& description);
    // base + ".png", base + ".plist", base + ".xml".
    void addArmatureFileInfo(const std::string& base);
    void removeArmatureFileInfo(const std::string& description);

    bool isRegistered(const std::string& description) const;
    const FileSet* find(const std::string& description) const;
    const std::vector<FileSet>& fileSets() const { return sets_; }

    void reset() { sets_.clear(); }

private:
    ArmatureDataManager() = default;
    std::vector<FileSet> sets_;
};

}  // namespace eng
