#pragma once
// Sprite atlases by number, each loaded at most once per run, the registration of
// skeletal animations, and the frame names of pictures drawn once per language. Atlas n
// is "pvr/" + atlasNames[n] + ".plist" with the texture "pvr/" + atlasNames[n] + ".pvr.ccz".
#include <string>

class ImageControl {
public:
    static constexpr int kAtlasCount = 69;
    static constexpr int kLoadFlagCount = 1024;

    // Null where a number has no atlas (36).
    static const char* const atlasNames[kAtlasCount];
    static bool bImageLoadFlag[kLoadFlagCount];

    // The base name of atlas n; null for a number without one (36, or outside 0..68).
    static const char* atlasName(int n);
    // Adds atlas n's frames to the sprite-frame cache unless it is loaded already. A
    // missing file still marks it loaded; a number without a name is ignored.
    static void initImageResourse(int n);
    // name + ".png", name + ".plist" and config (name + ".xml" when config is empty).
    static void addArmatureFileInfoControl(const char* name, const char* config);
    // The frame of the player's language: pattern (one %d or %02d) filled with
    // GameData's language by NumberedName, as in "play_play_%02d.png".
    static std::string withLanguage(const char* pattern);

    // Every atlas counts as not loaded again: a fresh process for the next test.
    static void resetForTests();
};
