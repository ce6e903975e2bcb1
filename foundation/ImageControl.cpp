/*
 * Turns atlas numbers into sprite-frame loads and base names into skeletal-animation
 * registrations. The load flags are static, so all callers in the process share one record of
 * which atlases were requested.
 */
#include "foundation/ImageControl.h"

#include <algorithm>
#include <string>

#include "engine/ArmatureDataManager.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameData.h"
#include "foundation/NumberedName.h"

bool ImageControl::bImageLoadFlag[ImageControl::kLoadFlagCount] = {};

const char* ImageControl::atlasName(int n) {
    if (n < 0 || n >= kAtlasCount) return nullptr;
    return atlasNames[n];
}

void ImageControl::initImageResourse(int n) {
    const char* name = atlasName(n);
    // The name test must come first: it turns away negative and too large numbers, so the flag
    // array is indexed only with 0 to 68.
    if (!name || bImageLoadFlag[n]) return;
    const std::string base = std::string("pvr/") + name;
    // A missing or damaged file is the engine's business; asking again would not help.
    eng::SpriteFrameCache::instance().addFramesWithFile(base + ".plist", base + ".pvr.ccz");
    bImageLoadFlag[n] = true;
}

void ImageControl::addArmatureFileInfoControl(const char* name, const char* config) {
    if (!name || !*name) return;
    const std::string base(name);
    // For the name "a/b", a null or an empty config both give "a/b.xml".
    const std::string description = (config && *config) ? std::string(config) : base + ".xml";
    eng::ArmatureDataManager::instance().addArmatureFileInfo(base + ".png", base + ".plist", description);
}

void ImageControl::resetForTests() { std::fill(std::begin(bImageLoadFlag), std::end(bImageLoadFlag), false); }

std::string ImageControl::withLanguage(const char* pattern) {
    return NumberedName::of(pattern, GameData::getInstance()->language);
}
