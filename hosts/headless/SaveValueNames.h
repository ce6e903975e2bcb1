#pragma once
// What each value of the save file is, in a few words, for the event log: "coins" for
// Game2 game2, "level 3 stars" for Game10 game10_3. The keys are SaveKeys.h's own.
#include <string>

class SaveValueNames {
public:
    // Empty for a key the game does not use.
    static std::string of(const std::string& section, const std::string& key);
    // "Game2 game2 (coins)": section, key and, when known, what it is.
    static std::string labelled(const std::string& section, const std::string& key);
    // The family's name ("level stars") when the key is one of a numbered family.
    static std::string groupOf(const std::string& section, const std::string& key);
};
