/*
 * Gives a save file's section and key a short readable name for log lines. Fixed keys are matched
 * exactly against one table; numbered keys are matched against a table of families by prefix,
 * underscore and digits. A lookup tries the fixed keys first, then the families, and an empty
 * string means that neither knows the key. The event log builds its save lines from these results.
 */
#include "SaveValueNames.h"

#include <cctype>

#include "foundation/SaveKeys.h"

namespace {

// The pointers are copied, not the text, so what they point to must outlive the table.
struct Single {
    const char* section;
    const char* key;
    const char* name;
};

// Signed and unsigned keys are separate types, but a name depends on section and key alone, so
// both overloads drop the difference.
Single single(const SignedKey& k, const char* name) { return {k.section, k.key, name}; }
Single single(const UnsignedKey& k, const char* name) { return {k.section, k.key, name}; }

// The name of member N is before + N + after.
struct Family {
    SaveKeyFamily keys;
    const char* before;
    const char* after;
    // The wording for a whole run of members, used when the log folds several values into one
    // line.
    const char* group;
};

const Single kSingles[] = {
    single(SaveKeys::kReachedLevel, "highest unlocked level"),
    single(SaveKeys::kVideoDate, "day of the video count"),
    single(SaveKeys::kVideoCount, "videos that day"),
    single(SaveKeys::kCoins, "coins"),
    single(SaveKeys::kCash, "cash"),
    single(SaveKeys::kEnergy, "energy"),
    single(SaveKeys::kEnergyMax, "energy cap"),
    single(SaveKeys::kEnergyCapRaised, "energy cap raised"),
    single(SaveKeys::kSpentStars, "stars spent"),
    single(SaveKeys::kTimeStamp, "time of the last save"),
    single(SaveKeys::kEnergySeconds, "seconds toward the next energy"),
    single(SaveKeys::kLockLevel, "level of the next lock"),
    single(SaveKeys::kFoodKeysMoved, "old food keys moved"),
    single(SaveKeys::kPhoneTutorialDone, "phone tutorial done"),
    single(SaveKeys::kRubbishTutorialDone, "rubbish tutorial done"),
    single(SaveKeys::kSnackTutorialDone, "snack tutorial done"),
    single(SaveKeys::kUnlockTutorialDone, "unlock tutorial done"),
    single(SaveKeys::kDrinkTutorialDone, "drink tutorial done"),
    single(SaveKeys::kMusicOn, "music on"),
    single(SaveKeys::kEffectsOn, "sound effects on"),
    single(SaveKeys::kLanguage, "language"),
};

const Family kFamilies[] = {
    {SaveKeys::kPrizeDrawn, "capsule prize ", " drawn", "capsule prizes drawn"},
    {SaveKeys::kLevelStars, "level ", " stars", "level stars"},
    {SaveKeys::kLevelCashAward, "level ", " cash awarded", "level cash awarded"},
    {SaveKeys::kLevelEnergyAward, "level ", " energy awarded", "level energy awarded"},
    {SaveKeys::kFoodLevel, "food ", " upgrade level", "food upgrade levels"},
    {SaveKeys::kKitchenLevel, "kitchen item ", " level", "kitchen item levels"},
    {SaveKeys::kRamenState, "album noodle ", "", "album noodles"},
    {SaveKeys::kDrinkState, "album drink ", "", "album drinks"},
    {SaveKeys::kCustomerState, "album customer ", "", "album customers"},
};

// The member number of key in the family ("3" of "game10_3"), empty when it is none.
std::string memberOf(const SaveKeyFamily& f, const std::string& section, const std::string& key) {
    const std::string prefix = std::string(f.prefix) + "_";
    // The underscore is part of the comparison, so prefix "game1" does not claim "game10_3". A key
    // that is just the prefix fails the size test, which keeps an empty result free to mean "not a
    // member".
    if (section != f.section || key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return "";
    const std::string number = key.substr(prefix.size());
    for (char ch : number)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return "";
    return number;
}

}  // namespace

std::string SaveValueNames::of(const std::string& section, const std::string& key) {
    for (const Single& s : kSingles)
        if (section == s.section && key == s.key) return s.name;
    for (const Family& f : kFamilies) {
        const std::string number = memberOf(f.keys, section, key);
        // With the number "3", the level stars family gives "level " + "3" + " stars".
        if (!number.empty()) return f.before + number + f.after;
    }
    return "";
}

std::string SaveValueNames::labelled(const std::string& section, const std::string& key) {
    const std::string name = of(section, key);
    // An unknown key still gets its section and key, without the parentheses.
    return section + " " + key + (name.empty() ? "" : " (" + name + ")");
}

std::string SaveValueNames::groupOf(const std::string& section, const std::string& key) {
    for (const Family& f : kFamilies)
        if (!memberOf(f.keys, section, key).empty()) return f.group;
    return "";
}
