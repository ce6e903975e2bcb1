#include "foundation/ConfigXml.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <tinyxml2.h>

#include "engine/FileService.h"
#include "engine/Misuse.h"
#include "engine/WallClock.h"

using tinyxml2::XMLAttribute;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

bool ConfigXml::inited = false;
bool ConfigXml::updata = false;
std::map<std::string, std::string> ConfigXml::dynaConf;
const char* const ConfigXml::sAppName = "Nuvelta";
std::string ConfigXml::dynamicPath;
const char* const ConfigXml::elemChArr[ConfigXml::sectionCount] = {
    "Game22", "Game21", "Game20", "Game19", "Game18", "Game17", "Game16", "Game15",
    "Game14", "Game13", "Game12", "Game11", "Game10", "Game9",  "Game8",  "Game7",
    "Game6",  "Game5",  "Game4",  "Game3",  "Game2",  "Game1"};
unsigned ConfigXml::parseCount = 0;
bool ConfigXml::initializing = false;

namespace {

const char* const kRootName = "config";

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

ConfigXml::ParseResult loadDocument(XMLDocument& doc, const std::string& path) {
    auto& files = eng::FileService::instance();
    if (!files.exists(path)) return ConfigXml::ParseResult::Missing;
    // An existing but empty file (what a torn non-atomic write leaves) fails to parse
    // too: it is damage, not a new game.
    const std::string data = files.readAll(path);
    if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) return ConfigXml::ParseResult::Damaged;
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), kRootName) != 0) return ConfigXml::ParseResult::Damaged;
    return ConfigXml::ParseResult::Read;
}

void buildSkeleton(XMLDocument& doc) {
    doc.Clear();
    doc.InsertEndChild(doc.NewDeclaration());  // version 1.0, UTF-8
    XMLElement* root = doc.NewElement(kRootName);
    doc.InsertEndChild(root);
    for (const char* name : ConfigXml::elemChArr) root->InsertEndChild(doc.NewElement(name));
}

// The document as the table remembers it, for when the file is gone or unreadable.
void buildFromTable(XMLDocument& doc, const std::map<std::string, std::string>& table) {
    buildSkeleton(doc);
    for (XMLElement* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement()) {
        const std::string prefix = std::string(el->Name()) + "::";
        for (auto it = table.lower_bound(prefix);
             it != table.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
            const std::string key = it->first.substr(prefix.size());
            if (validName(key.c_str())) el->SetAttribute(key.c_str(), it->second.c_str());
        }
    }
}

bool saveDocument(const XMLDocument& doc, const std::string& path) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    const std::string text(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    if (eng::FileService::instance().writeAtomic(path, text)) return true;
    eng::Misuse::record(eng::MisuseKind::WriteFailed, path);  // the player's progress was not kept
    return false;
}

// Keeps an unreadable save beside the real one for support; never overwrites an earlier one.
void keepDamaged(const std::string& path) {
    auto& files = eng::FileService::instance();
    for (unsigned n = 1; n < 100000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        if (!files.exists(aside)) {
            files.moveAside(path, aside);
            return;
        }
    }
}

void createFirstRun(const std::string& path) {
    XMLDocument doc;
    buildSkeleton(doc);
    saveDocument(doc, path);
    ConfigXml::initXml();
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

}  // namespace

std::string ConfigXml::savePath() {
    return eng::FileService::instance().writablePath() + sAppName + "_config.xml";
}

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
    if (result != ParseResult::Read) return result;
    for (const XMLElement* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement()) {
        const std::string prefix = std::string(el->Name()) + "::";
        for (const XMLAttribute* a = el->FirstAttribute(); a; a = a->Next()) table[prefix + a->Name()] = a->Value();
    }
    return ParseResult::Read;
}

ConfigXml::ParseResult ConfigXml::listEntries(const std::string& path, std::vector<Entry>& out) {
    out.clear();
    XMLDocument doc;
    const ParseResult result = loadDocument(doc, path);
    if (result != ParseResult::Read) return result;
    for (const XMLElement* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement()) {
        for (const XMLAttribute* a = el->FirstAttribute(); a; a = a->Next()) out.push_back({el->Name(), a->Name(), a->Value()});
    }
    return ParseResult::Read;
}

void ConfigXml::initXml() {
    constexpr std::int64_t wrap = 10000000;
    std::int64_t stamp = eng::WallClock::instance().seconds() % wrap;
    if (stamp < 0) stamp += wrap;
    char now[16];
    std::snprintf(now, sizeof now, "%u", static_cast<unsigned>(stamp));

    setProp("Game1", "game1", "1", false);
    setProp("Game4", "game4", "15", false);
    setProp("Game5", "game5", "15", false);
    setProp("Game7", "game7", now, false);
    setProp("Game9", "game9", "31", false);
    setProp("Game14", "game14_1", "1", false);
    setProp("Game14", "game14_6", "1", false);
    setProp("Game14", "game14_7", "1", false);
    setProp("Game19", "game19", "1", false);
    setProp("Game20", "game20", "1", false);
}

void ConfigXml::precheck() {
    dynamicPath = savePath();
    if (eng::FileService::instance().exists(dynamicPath)) return;
    if (inited) {
        // Removed while running: put back what this run knows instead of restarting the player.
        XMLDocument doc;
        buildFromTable(doc, dynaConf);
        saveDocument(doc, dynamicPath);
        return;
    }
    createFirstRun(dynamicPath);
}

void ConfigXml::ConfigInit() {
    const bool outer = !initializing;
    initializing = true;
    precheck();
    if (parseDoc(dynaConf, dynamicPath) == ParseResult::Damaged && !inited) {
        keepDamaged(dynamicPath);
        createFirstRun(dynamicPath);
        parseDoc(dynaConf, dynamicPath);
    }
    inited = true;
    if (outer) initializing = false;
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
    // A rebuild relies on the table, so it must have been filled from the file first.
    if (!inited && !initializing) ConfigInit();
    dynamicPath = savePath();
    std::string stored = value ? value : "";
    if (!raw) encodeWithNum(stored);

    XMLDocument doc;
    const ParseResult loaded = loadDocument(doc, dynamicPath);
    if (loaded != ParseResult::Read) {
        if (loaded == ParseResult::Damaged) keepDamaged(dynamicPath);
        buildFromTable(doc, dynaConf);
    }

    XMLElement* target = nullptr;
    if (section && validName(key)) {
        for (XMLElement* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement()) {
            if (std::strcmp(el->Name(), section) == 0) {
                target = el;
                break;
            }
        }
    }
    if (target) target->SetAttribute(key, stored.c_str());
    // The table follows the file only once the file really holds the value.
    if (saveDocument(doc, dynamicPath) && target) dynaConf[std::string(section) + "::" + key] = stored;
    updata = true;
}

void ConfigXml::reset() {
    dynaConf.clear();
    inited = false;
    updata = false;
    dynamicPath.clear();
    parseCount = 0;
    initializing = false;
}
