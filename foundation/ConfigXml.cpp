#include "foundation/ConfigXml.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <tinyxml2.h>

#include "engine/FileService.h"
#include "engine/Log.h"
#include "engine/Misuse.h"
#include "engine/WallClock.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"

using tinyxml2::XMLAttribute;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

bool ConfigXml::inited = false;
bool ConfigXml::updata = false;
std::map<std::string, std::string> ConfigXml::dynaConf;
const char* const ConfigXml::sAppName = "Nuvelta";
std::string ConfigXml::dynamicPath;
const char* const ConfigXml::elemChArr[ConfigXml::sectionCount] = {
    "Game22", "Game21", "Game20", "Game19", "Game18", "Game17", "Game16", "Game15", "Game14", "Game13", "Game12",
    "Game11", "Game10", "Game9",  "Game8",  "Game7",  "Game6",  "Game5",  "Game4",  "Game3",  "Game2",  "Game1"};
unsigned ConfigXml::parseCount = 0;
bool ConfigXml::initializing = false;

namespace {

const char* const kRootName = "config";
// Tag of the lines the host's log receives when the disk refuses the save and when it takes it again.
const char* const kLogTag = "ConfigXml";

using Table = std::map<std::string, std::string>;

// The file's bytes exactly as the table holds them: filled from them or written as
// them. Empty when unknown; the file is then parsed before the table is trusted.
std::string mirrored;
// The document of those bytes, when held: a write changes it instead of parsing the
// file again (the parse is most of a write's own cost).
std::unique_ptr<XMLDocument> held;
// The held document was written by us and its print read back: changing attribute
// values (without a '\r') keeps it so, and its next print needs no check.
bool heldReadsBack = false;
// The disk refused the last write: the table holds values the file lacks, so the file is
// never read over them and the next write rebuilds it from the table.
bool behind = false;
// The table holds the file's values (or the file was missing and the table is what this
// run made). False while a run could not read the file: it then runs on values held in
// memory and writes nothing over the file, which may hold the player's progress.
bool known = false;
// A damaged file that could not be moved aside: nothing is written over it until the move
// succeeds, tried again at every write.
bool damagedInPlace = false;

// A real save is a few kilobytes; a larger file is damage (or hostile), refused unparsed.
constexpr std::size_t kMaxSaveBytes = 4u << 20;
// Every key the game writes comes to about 2,100 values. The parser's cost grows with the
// square of a section's values (a 200 KB section of 20,000 takes seconds), so a file with
// more '=' than twice that is refused unparsed too.
constexpr std::ptrdiff_t kMaxSaveValues = 4096;

// What looking at the save found. Unreadable: there may be a file, but it cannot be read
// now; it is never damage.
enum class Found { Read, Missing, Damaged, Unreadable };

// The file's bytes; a file no save could be is Damaged before anything parses it.
Found readSave(const std::string& path, std::string& bytes) {
    switch (eng::FileService::instance().read(path, bytes, kMaxSaveBytes)) {
        case eng::ReadResult::Read:
            return std::count(bytes.begin(), bytes.end(), '=') > kMaxSaveValues ? Found::Damaged : Found::Read;
        case eng::ReadResult::Missing: return Found::Missing;
        case eng::ReadResult::TooLarge: return Found::Damaged;
        case eng::ReadResult::Failed: break;
    }
    return Found::Unreadable;
}

// Only plain XML names become attributes: anything else would make the file unreadable.
bool validName(const char* name) {
    if (!name || !*name) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name[0])) return false;
    for (const char* p = name + 1; *p; ++p) {
        char c = *p;
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    }
    return true;
}

ConfigXml::ParseResult parseBytes(XMLDocument& doc, const std::string& data) {
    // An existing but empty file (what a torn non-atomic write leaves) fails to parse
    // too: it is damage, not a new game.
    if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) return ConfigXml::ParseResult::Damaged;
    // The sections are read under the root whatever its name: a renamed root is no
    // reason to throw away a player's values.
    if (!doc.RootElement()) return ConfigXml::ParseResult::Damaged;
    return ConfigXml::ParseResult::Read;
}

// A file that cannot be read now is left out as damaged files are.
ConfigXml::ParseResult loadDocument(XMLDocument& doc, const std::string& path) {
    std::string bytes;
    switch (readSave(path, bytes)) {
        case Found::Read: return parseBytes(doc, bytes);
        case Found::Missing: return ConfigXml::ParseResult::Missing;
        case Found::Damaged:
        case Found::Unreadable: break;
    }
    return ConfigXml::ParseResult::Damaged;
}

// A section that appears twice is read from its first copy, the one writes change.
void fillTable(const XMLDocument& doc, Table& table) {
    std::set<std::string> seen;
    for (const XMLElement* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement()) {
        if (!seen.insert(el->Name()).second) continue;
        const std::string prefix = std::string(el->Name()) + "::";
        for (const XMLAttribute* a = el->FirstAttribute(); a; a = a->Next()) table[prefix + a->Name()] = a->Value();
    }
}

// The element of a section; a known section that a damaged or hand-made file lacks is
// added rather than its value dropped. Unknown names have none.
XMLElement* sectionOf(XMLDocument& doc, const std::string& name) {
    XMLElement* root = doc.RootElement();
    for (XMLElement* el = root->FirstChildElement(); el; el = el->NextSiblingElement())
        if (name == el->Name()) return el;
    for (const char* known : ConfigXml::elemChArr)
        if (name == known) return root->InsertEndChild(doc.NewElement(known))->ToElement();
    return nullptr;
}

void buildSkeleton(XMLDocument& doc) {
    doc.Clear();
    doc.InsertEndChild(doc.NewDeclaration());  // version 1.0, UTF-8
    XMLElement* root = doc.NewElement(kRootName);
    doc.InsertEndChild(root);
    for (const char* name : ConfigXml::elemChArr) root->InsertEndChild(doc.NewElement(name));
}

// Later copies of a section are never read; the rewrite keeps one copy of each.
void dropLaterCopies(XMLDocument& doc) {
    std::set<std::string> seen;
    XMLElement* root = doc.RootElement();
    for (XMLElement* el = root->FirstChildElement(); el;) {
        XMLElement* next = el->NextSiblingElement();
        if (!seen.insert(el->Name()).second) root->DeleteChild(el);
        el = next;
    }
}

// The document as the table remembers it, for when the file is gone or unreadable.
// A '\r' in a value would come back as '\n' (the parser normalises line ends), so a
// value is kept up to its first one: its leading digits, all that a read takes, stay.
void buildFromTable(XMLDocument& doc, const Table& table) {
    buildSkeleton(doc);
    for (XMLElement* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement()) {
        const std::string prefix = std::string(el->Name()) + "::";
        for (auto it = table.lower_bound(prefix); it != table.end() && it->first.compare(0, prefix.size(), prefix) == 0;
             ++it) {
            const std::string key = it->first.substr(prefix.size());
            if (validName(key.c_str()))
                el->SetAttribute(key.c_str(), it->second.substr(0, it->second.find('\r')).c_str());
        }
    }
}

std::string printed(const XMLDocument& doc) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool readsBackAs(const std::string& text, const Table& expected) {
    XMLDocument check;
    if (parseBytes(check, text) != ConfigXml::ParseResult::Read) return false;
    Table got;
    fillTable(check, got);
    return got == expected;
}

// The text to put in the file: the document's own print when it parses back to the same
// values, else the values alone in a fresh document (replacing doc). A lenient parse can
// hold what its print turns into a text no reader accepts (stray end tags after the root).
// Empty when not even that reads back.
std::string faithfulText(XMLDocument*& doc, std::unique_ptr<XMLDocument>& rebuilt, bool knownToReadBack) {
    if (knownToReadBack) return printed(*doc);
    Table expected;
    fillTable(*doc, expected);
    std::string text = printed(*doc);
    if (readsBackAs(text, expected)) return text;
    rebuilt = std::make_unique<XMLDocument>();
    buildFromTable(*rebuilt, expected);
    doc = rebuilt.get();
    expected.clear();
    fillTable(*doc, expected);
    text = printed(*doc);
    return readsBackAs(text, expected) ? text : std::string();
}

// Every durable write ends here: a refusal is recorded, and the host hears of it once
// per spell of refusals and again when the save lands after one.
bool landed(const std::string& path, bool ok) {
    if (!ok) {
        eng::Misuse::record(eng::MisuseKind::WriteFailed, path);  // the player's progress was not kept
        if (!behind) eng::Log::debug(kLogTag, "save not written, kept in memory: " + path);
        behind = true;
        return false;
    }
    if (behind) eng::Log::debug(kLogTag, "save written again: " + path);
    behind = false;
    return true;
}

// Writes doc, or the fresh document that faithfulText put in its place (then kept in
// rebuilt). On success, written (when given) receives the bytes now in the file.
bool saveDocument(XMLDocument& doc, const std::string& path, std::string* written = nullptr,
                  std::unique_ptr<XMLDocument>* rebuilt = nullptr, bool knownToReadBack = false) {
    XMLDocument* source = &doc;
    std::unique_ptr<XMLDocument> replacement;
    std::string text = faithfulText(source, replacement, knownToReadBack);
    const bool ok = !text.empty() && eng::FileService::instance().writeAtomic(path, text);
    if (!landed(path, ok)) return false;
    if (written) *written = std::move(text);
    if (rebuilt) *rebuilt = std::move(replacement);
    return true;
}

// Keeps a damaged save beside the real one for support; never overwrites an earlier one.
// False when it could not be moved: it is then still in the save's place.
bool keepDamaged(const std::string& path) {
    auto& files = eng::FileService::instance();
    for (unsigned n = 1; n < 100000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        if (!files.exists(aside)) return files.moveAside(path, aside);
    }
    return false;
}

// The sections and the first-run values land in one write: a crash can leave no file,
// but never one with empty sections that would read as a player with no energy.
void createFirstRun() { ConfigXml::initXml(); }

// Fills the table from bytes read from the file, unless they are exactly what it mirrors.
// Damaged when they do not parse (the table is then unchanged).
Found fillFrom(std::string& bytes) {
    if (!mirrored.empty() && bytes == mirrored) return Found::Read;
    ++ConfigXml::parseCount;
    auto doc = std::make_unique<XMLDocument>();
    if (parseBytes(*doc, bytes) != ConfigXml::ParseResult::Read) return Found::Damaged;
    fillTable(*doc, ConfigXml::dynaConf);
    mirrored = std::move(bytes);
    held = std::move(doc);
    heldReadsBack = false;  // parsed, not yet written by us
    return Found::Read;
}

// The first look at the file in a run, given what reading it found. Only a file that was
// read and does not parse is damaged; one that cannot be read now is left alone, and the
// run holds the first-run values in memory instead (written nowhere) until it can read it.
void firstRead(const std::string& path, Found found, std::string& bytes) {
    if (found == Found::Read) found = fillFrom(bytes);
    if (found == Found::Read) {
        known = true;
        return;
    }
    if (found == Found::Damaged) {
        damagedInPlace = !keepDamaged(path);
        found = Found::Missing;
    }
    known = found == Found::Missing;
    createFirstRun();
}

// A look at the file after the first, unless the table is ahead of it.
void refreshTable(const std::string& path) {
    if (behind || !known) return;  // the table holds what the file lacks, or never read it
    std::string bytes;
    const Found found = readSave(path, bytes);
    if (found == Found::Read) {
        fillFrom(bytes);  // damaged now: the next write keeps it aside and rebuilds it
        return;
    }
    if (found != Found::Missing) return;  // unreadable now: the table answers meanwhile
    damagedInPlace = false;
    // An empty table knows nothing to put back: the first-run file never landed.
    if (ConfigXml::dynaConf.empty()) {
        createFirstRun();
        return;
    }
    // Removed while running: put back what this run knows instead of restarting the player.
    XMLDocument doc;
    buildFromTable(doc, ConfigXml::dynaConf);
    saveDocument(doc, path);
}

// Optional sign and leading digits; the magnitude stops growing far beyond 32 bits.
std::int64_t parseSaturated(const std::string& text) {
    constexpr std::int64_t cap = 1000000000000LL;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > cap) magnitude = cap;
    }
    return negative ? -magnitude : magnitude;
}

std::uint32_t stampNow() {
    constexpr std::int64_t wrap = 10000000;
    std::int64_t stamp = eng::WallClock::instance().seconds() % wrap;
    if (stamp < 0) stamp += wrap;
    return static_cast<std::uint32_t>(stamp);
}

}  // namespace

std::string ConfigXml::saveFileName() { return std::string(sAppName) + "_config.xml"; }

std::string ConfigXml::savePath() { return eng::FileService::instance().writablePath() + saveFileName(); }

void ConfigXml::encodeWithNum(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned byte = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(static_cast<unsigned char>(byte + (i ^ scrambleMask)));
    }
}

void ConfigXml::decodeWithNum(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned byte = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(static_cast<unsigned char>(byte - (i ^ scrambleMask)));
    }
}

int ConfigXml::parseInt(const std::string& text) {
    const std::int64_t v = parseSaturated(text);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

unsigned int ConfigXml::parseUInt(const std::string& text) {
    constexpr std::int64_t span = std::int64_t{1} << 32;
    const std::int64_t v = parseSaturated(text);
    if (v >= span) return std::numeric_limits<unsigned int>::max();
    if (v >= 0) return static_cast<unsigned int>(v);
    // A balance written with "%d" after passing 2^31 shows up as its negative image.
    if (v >= -(span / 2)) return static_cast<unsigned int>(v + span);
    return 0;
}

ConfigXml::ParseResult ConfigXml::parseDoc(std::map<std::string, std::string>& table, const std::string& path) {
    ++parseCount;
    XMLDocument doc;
    const ParseResult result = loadDocument(doc, path);
    if (result == ParseResult::Read) fillTable(doc, table);
    return result;
}

ConfigXml::ParseResult ConfigXml::listEntries(const std::string& path, std::vector<Entry>& out) {
    out.clear();
    XMLDocument doc;
    const ParseResult result = loadDocument(doc, path);
    if (result != ParseResult::Read) return result;
    std::set<std::string> seen;  // the copy of a section that the game reads
    for (const XMLElement* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement()) {
        if (!seen.insert(el->Name()).second) continue;
        for (const XMLAttribute* a = el->FirstAttribute(); a; a = a->Next())
            out.push_back({el->Name(), a->Name(), a->Value()});
    }
    return ParseResult::Read;
}

void ConfigXml::initXml() {
    using namespace SaveKeys;
    SaveGroup firstRun;
    firstRun.set(kReachedLevel, 1)
        .set(kEnergy, 15)
        .set(kEnergyMax, 15)
        .set(kTimeStamp, stampNow())
        .set(kLockLevel, 31)
        .set(kKitchenLevel.of(1), 1)
        .set(kKitchenLevel.of(6), 1)
        .set(kKitchenLevel.of(7), 1)
        .set(kMusicOn, 1)
        .set(kEffectsOn, 1);
    firstRun.write();
}

void ConfigXml::ConfigInit() {
    const bool outer = !initializing;
    initializing = true;
    dynamicPath = savePath();
    if (!inited) {
        std::string bytes;
        firstRead(dynamicPath, readSave(dynamicPath, bytes), bytes);
    } else {
        refreshTable(dynamicPath);
    }
    inited = true;
    if (outer) initializing = false;
}

bool ConfigXml::readAgain() {
    if (!inited || known) return true;
    dynamicPath = savePath();
    std::string bytes;
    const Found found = readSave(dynamicPath, bytes);
    if (found == Found::Unreadable) return false;
    // What the run held in memory came from no file: the file's values replace it all.
    const bool outer = !initializing;
    initializing = true;
    dynaConf.clear();
    mirrored.clear();
    held.reset();
    heldReadsBack = false;
    damagedInPlace = false;
    // Still behind when the run's writes were refused: the next write that lands says so.
    firstRead(dynamicPath, found, bytes);
    updata = false;
    if (outer) initializing = false;
    return known;
}

std::string ConfigXml::getStrProp(const char* section, const char* key) {
    if (!inited) ConfigInit();
    if (updata) {
        ConfigInit();
        updata = false;
    }
    if (!section || !key) return {};
    auto it = dynaConf.find(std::string(section) + "::" + key);
    return it == dynaConf.end() ? std::string() : it->second;
}

int ConfigXml::getProp(const char* section, const char* key) {
    std::string text = getStrProp(section, key);
    decodeWithNum(text);
    return parseInt(text);
}

unsigned int ConfigXml::getUProp(const char* section, const char* key) {
    std::string text = getStrProp(section, key);
    decodeWithNum(text);
    return parseUInt(text);
}

void ConfigXml::setProp(const char* section, const char* key, const char* value, bool raw) {
    if (!section || !key) {
        writeChanges({}, raw);  // still rebuilds a removed or damaged file, as any write does
        return;
    }
    writeChanges({{section, key, value ? value : ""}}, raw);
}

void ConfigXml::setProp(const SignedKey& key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setProp(key.section, key.key, text, false);
}

void ConfigXml::setProp(const UnsignedKey& key, std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    setProp(key.section, key.key, text, false);
}

bool ConfigXml::setProps(const std::vector<Change>& changes) { return writeChanges(changes, false); }

bool ConfigXml::writeChanges(const std::vector<Change>& changes, bool raw) {
    auto& files = eng::FileService::instance();
    dynamicPath = savePath();
    // A rebuild relies on the table, so it must have been filled from the file first;
    // with nothing in it and no file, the first-run file is made before this write.
    if (!initializing && (!inited || (dynaConf.empty() && !files.exists(dynamicPath)))) ConfigInit();

    // Nothing goes over a file that this run has not read or cannot read now, nor over a
    // damaged one still in place: the change is held in the table, as for a refused write.
    std::string bytes;
    Found found = known ? readSave(dynamicPath, bytes) : Found::Unreadable;
    bool mayWrite = found != Found::Unreadable;
    if (mayWrite && found != Found::Missing && damagedInPlace) found = Found::Damaged;
    if (mayWrite && found == Found::Damaged) {
        mayWrite = keepDamaged(dynamicPath);
        damagedInPlace = !mayWrite;
        found = Found::Missing;
    } else if (found == Found::Missing) {
        damagedInPlace = false;  // gone: nothing left to keep
    }
    // While the disk refuses writes the file is behind the table: it is rebuilt from the table.
    const bool present = mayWrite && !behind && found == Found::Read;
    // The table mirrors the result when it mirrored the file, or when the file is rebuilt from it.
    bool tableMirrors = present && !mirrored.empty() && bytes == mirrored;
    std::unique_ptr<XMLDocument> fresh;
    XMLDocument* doc = tableMirrors ? held.get() : nullptr;
    if (!doc) {
        fresh = std::make_unique<XMLDocument>();
        doc = fresh.get();
        const ParseResult loaded = present ? parseBytes(*doc, bytes) : ParseResult::Missing;
        if (loaded != ParseResult::Read) {
            if (loaded == ParseResult::Damaged && !keepDamaged(dynamicPath)) {
                mayWrite = false;
                damagedInPlace = true;
            }
            buildFromTable(*doc, dynaConf);
            tableMirrors = true;
        }
    }
    // A document we wrote has one copy of each section already.
    bool knownToReadBack = doc == held.get() && heldReadsBack;
    doc->RootElement()->SetName(kRootName);
    if (!knownToReadBack) dropLaterCopies(*doc);

    for (const Change& c : changes) {
        if (!validName(c.key.c_str())) continue;
        XMLElement* target = sectionOf(*doc, c.section);
        if (!target) continue;
        std::string stored = c.value;
        if (!raw) encodeWithNum(stored);
        target->SetAttribute(c.key.c_str(), stored.c_str());
        if (stored.find('\r') != std::string::npos) knownToReadBack = false;
        // The table holds what was set whether or not the disk takes it, exactly as the
        // document holds it (a text ends at a NUL there).
        dynaConf[c.section + "::" + c.key] = target->Attribute(c.key.c_str());
    }

    std::string written;
    std::unique_ptr<XMLDocument> rebuilt;
    const bool saved =
        mayWrite ? saveDocument(*doc, dynamicPath, &written, &rebuilt, knownToReadBack) : landed(dynamicPath, false);
    if (saved && rebuilt) {
        fresh = std::move(rebuilt);
    }
    if (saved && tableMirrors) {
        mirrored = std::move(written);
        if (fresh) held = std::move(fresh);
        heldReadsBack = true;
    } else {
        // Read the file again before trusting the table (it was not filled from this file),
        // or the held document is ahead of a file that refused it.
        mirrored.clear();
        held.reset();
    }
    // The next read checks the file (and restores it if it has gone) before trusting the table.
    updata = true;
    return saved;
}

void ConfigXml::reset() {
    dynaConf.clear();
    inited = false;
    updata = false;
    dynamicPath.clear();
    parseCount = 0;
    initializing = false;
    mirrored.clear();
    held.reset();
    heldReadsBack = false;
    behind = false;
    known = false;
    damagedInPlace = false;
}
