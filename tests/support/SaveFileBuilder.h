#pragma once
// Writes a whole save file at once, as an earlier run would have left it, so a test can
// start from a player's save without one rewrite per key.
#include <map>
#include <string>
#include <tinyxml2.h>
#include <utility>

#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "foundation/SaveKey.h"
#include "foundation/SaveKeys.h"

namespace testing_support {

class SaveFileBuilder {
public:
    SaveFileBuilder& set(const std::string& section, const std::string& key, int value) {
        values[{section, key}] = std::to_string(value);
        return *this;
    }
    SaveFileBuilder& set(const SignedKey& key, int value) { return set(key.section, key.key, value); }
    SaveFileBuilder& set(const UnsignedKey& key, unsigned value) {
        values[{key.section, key.key}] = std::to_string(value);
        return *this;
    }

    // Replaces the save file and forgets the table, as at a process start.
    void write() const {
        tinyxml2::XMLDocument doc;
        doc.InsertEndChild(doc.NewDeclaration());
        auto* root = doc.NewElement("config");
        doc.InsertEndChild(root);
        for (const char* name : ConfigXml::elemChArr) {
            auto* section = doc.NewElement(name);
            root->InsertEndChild(section);
            for (const auto& [where, value] : values) {
                if (where.first != name) continue;
                std::string stored = value;
                ConfigXml::encodeWithNum(stored);
                section->SetAttribute(where.second.c_str(), stored.c_str());
            }
        }
        tinyxml2::XMLPrinter printer;
        doc.Print(&printer);
        eng::FileService::instance().writeAtomic(ConfigXml::savePath(), printer.CStr());
        ConfigXml::reset();
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> values;
};

// A player past level 4 with every tutorial done: the plain map and a plain level.
inline SaveFileBuilder pastTheTutorials() {
    SaveFileBuilder save;
    save.set(SaveKeys::kReachedLevel, 5)
        .set(SaveKeys::kLevelStars.of(1), 3)
        .set(SaveKeys::kEnergy, 15)
        .set(SaveKeys::kEnergyMax, 24)
        .set(SaveKeys::kEnergyCapRaised, 1)
        .set(SaveKeys::kEffectsOn, 1)
        .set(SaveKeys::kMusicOn, 1)
        .set(SaveKeys::kPhoneTutorialDone, 1)
        .set(SaveKeys::kRubbishTutorialDone, 1)
        .set(SaveKeys::kSnackTutorialDone, 1)
        .set(SaveKeys::kUnlockTutorialDone, 1)
        .set(SaveKeys::kDrinkTutorialDone, 1);
    return save;
}

}  // namespace testing_support
