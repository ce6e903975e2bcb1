/*
 * Feeds arbitrary bytes to the game's readers and stops the process as soon as a rule breaks. Each
 * target turns the bytes into a file or a string, runs a reader on it and, where the result has a
 * rule to keep, checks it with require. Much of the state sits in singletons that live across
 * inputs, so resets around a run keep one input from affecting the next and let a failure be
 * repeated from its file alone. targets() pairs the functions with the names the regression test
 * looks them up by.
 */
#include "FuzzTargets.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tinyxml2.h>

#include "bridge/AdHelper.h"
#include "engine/BitmapFont.h"
#include "engine/FileService.h"
#include "engine/HostInbox.h"
#include "engine/Misuse.h"
#include "engine/Random.h"
#include "engine/SaxReader.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/StringLoader.h"
#include "support/TempFolder.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// A trap and not an assert, which NDEBUG would compile away; the rules have to hold in every
// build.
void require(bool holds) {
    if (!holds) __builtin_trap();
}

// Built with the explicit size, so zero bytes inside the input are kept.
std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The stream closes on return, so a reader called next sees the whole file.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Removes direct entries only; a subfolder that is not empty stays. A missing folder gives an
// empty loop, because ec takes the error.
void clearFolder(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
}

// Real files without the syncs: a durable write's cost is its fsyncs, and what is checked
// here is what gets written, not whether it survives a power cut.
class UnsyncedOps : public eng::FileOps {
public:
    int open(const std::string& path) override { return real().open(path); }
    bool write(int fd, const char* data, std::size_t size) override { return real().write(fd, data, size); }
    // Reports success without doing anything, so the caller carries on as after a real sync.
    bool sync(int) override { return true; }
    bool close(int fd) override { return real().close(fd); }
    bool rename(const std::string& from, const std::string& to) override { return real().rename(from, to); }
    bool syncDir(const std::string&) override { return true; }
    bool remove(const std::string& path) override { return real().remove(path); }

private:
    static eng::FileOps& real() { return eng::FileOps::posix(); }
};

// The root is asked for as well because a text holding nothing but a comment parses without error
// and has none.
bool parsesStrictly(const std::string& bytes) {
    tinyxml2::XMLDocument doc;
    return doc.Parse(bytes.data(), bytes.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

}  // namespace

const std::string& scratchFolder() {
    static const testing_support::TempFolder folder;
    return folder.path();
}

// Plays two starts on one file: read whatever the input holds, write one value, then reset and
// read again. The other values must survive both the write and the restart.
void saveFile(const std::uint8_t* data, std::size_t size) {
    const std::string folder = scratchFolder() + "save/";
    fs::create_directories(folder);
    // Files left by the input before would otherwise be found by this start and by the check for a
    // damaged copy below.
    clearFolder(folder);
    // Static, because the service keeps using the pointer after this line.
    static UnsyncedOps unsynced;
    eng::FileService::instance().setOps(&unsynced);
    eng::FileService::instance().setWritablePath(folder);
    eng::Misuse::clear();
    ConfigXml::reset();
    writeFile(ConfigXml::savePath(), bytesOf(data, size));

    // What a start reads, whatever the file held.
    const int energy = ConfigXml::getProp("Game4", "game4");
    const unsigned coins = ConfigXml::getUProp("Game2", "game2");
    ConfigXml::setProp("Game3", "game3", "5", false);
    require(ConfigXml::getProp("Game3", "game3") == 5);
    require(ConfigXml::getProp("Game4", "game4") == energy);
    require(ConfigXml::getUProp("Game2", "game2") == coins);
    require(eng::Misuse::records().empty());  // the folder takes every write

    // The file the write left reads back on the next start, with the values this run saw.
    require(parsesStrictly(eng::FileService::instance().readAll(ConfigXml::savePath())));
    // Drops what is held in memory, so the values below have to come from the file just written.
    ConfigXml::reset();
    require(ConfigXml::getProp("Game3", "game3") == 5);
    require(ConfigXml::getProp("Game4", "game4") == energy);
    require(ConfigXml::getUProp("Game2", "game2") == coins);
    require(!eng::FileService::instance().exists(ConfigXml::savePath() + ".damaged-2"));
    ConfigXml::reset();
    // The service is shared with the other targets, so the object without syncs is taken out
    // again.
    eng::FileService::instance().setOps(nullptr);
}

// The loader is the reader's handler and fills stringMap during the parse. It is reset first, so
// an empty map after a failed parse means this table added nothing.
void stringTable(const std::uint8_t* data, std::size_t size) {
    StringLoader* loader = StringLoader::getInstance();
    loader->resetForTests();
    eng::SaxReader reader(loader);
    const std::string text = bytesOf(data, size);
    if (!reader.parseText(text)) require(loader->stringMap.empty());  // a failed table adds nothing
    for (const auto& entry : loader->stringMap) require(entry.second != nullptr);
    loader->resetForTests();
}

void hostMessage(const std::uint8_t* data, std::size_t size) {
    // The scene and the bridge are set up once per process, on the first input, and then serve all
    // later ones.
    static const bool ready = [] {
        eng::FileService::instance().setWritablePath(scratchFolder());
        eng::Stage::instance().runWithScene(eng::Scene::create());
        eng::Stage::instance().step(eng::kTicksPerFrame60);
        AdHelper::getInstance();
        return true;
    }();
    require(ready);
    // Seeded from the input's length, so the same bytes meet the same draws on every run: 40 bytes
    // always seed 40.
    eng::Random::instance().seed(static_cast<std::uint32_t>(size));
    eng::HostInbox::instance().deliver(bytesOf(data, size));
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (eng::Node* popup = scene->getChildByTag(TAG_FREE_REWARD)) popup->removeFromParent();
    eng::Stage::instance().step(eng::kTicksPerFrame60);
    // The flag and the misuse records outlive this call, so they are cleared for the next input.
    // Unlike in saveFile, misuse is not a failure here.
    GameData::getInstance()->videoRewardPending = false;
    eng::Misuse::clear();
}

void frameList(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder() + "frames.plist";
    writeFile(path, bytesOf(data, size));
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // Emptied first, so that a frame from an earlier input cannot satisfy the contains check.
    cache.reset();
    if (cache.addFramesWithFile(path)) {
        // A frame that registered resolves as itself, never as the placeholder.
        tinyxml2::XMLDocument doc;
        // Parses the same bytes again, apart from the cache, to learn a name that must now be
        // registered. Only the root's first child is looked at, and only if it has a name.
        doc.Parse(reinterpret_cast<const char*>(data), size);
        const tinyxml2::XMLElement* first = doc.RootElement() ? doc.RootElement()->FirstChildElement() : nullptr;
        if (first && first->Attribute("name")) require(cache.contains(first->Attribute("name")));
    }
    cache.reset();
}

// Any text has to yield a usable font, even one that is not a font at all. The line height test
// also rejects NaN, for which every comparison is false.
void bitmapFont(const std::uint8_t* data, std::size_t size) {
    const auto font = eng::BitmapFont::fromText("fuzz.fnt", bytesOf(data, size));
    require(font != nullptr);
    require(font->lineHeight() > 0.f);
    // Samples from zero through ordinary characters to a value above 0xFFFF and one beyond
    // Unicode's last code point, 0x10FFFF.
    for (std::uint32_t codePoint : {0u, 32u, 48u, 0x4E2Du, 0x1F35Cu, 0xFFFFFFFFu}) {
        const float advance = font->advance(codePoint);
        require(advance == advance);  // never NaN
    }
    // Every input uses the same font name, so nothing cached under it may carry over.
    eng::BitmapFont::clearCache();
}

// A name is also a folder under corpus and regressions. A new or renamed target needs its corpus
// folder to match, or EveryTargetHasSeeds fails.
const std::vector<NamedTarget>& targets() {
    static const std::vector<NamedTarget> all = {{"save_file", &saveFile},
                                                 {"string_table", &stringTable},
                                                 {"host_message", &hostMessage},
                                                 {"frame_list", &frameList},
                                                 {"bitmap_font", &bitmapFont}};
    return all;
}

}  // namespace fuzz
