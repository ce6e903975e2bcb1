/*
 * Passes file operations on to the real back end and takes note when a rename touches the watched
 * save. The last known values are kept as a map; a rename onto the save rereads it, reports the
 * differences and makes the new values the baseline.
 */
#include "SaveWatch.h"

#include "foundation/ConfigXml.h"

bool SaveWatch::read(const std::string& path, std::vector<Value>& out) {
    out.clear();
    std::vector<ConfigXml::Entry> entries;
    if (ConfigXml::listEntries(path, entries) != ConfigXml::ParseResult::Read) return false;
    for (const ConfigXml::Entry& e : entries) {
        std::string text = e.stored;
        ConfigXml::decodeWithNum(text);
        out.push_back({e.section, e.key, text});
    }
    return true;
}

SaveWatch::Known SaveWatch::known(const std::vector<Value>& values) {
    Known k;
    for (const Value& v : values) k[{v.section, v.key}] = v.decoded;
    return k;
}

void SaveWatch::watch(const std::string& savePath, WriteListener onWrite, AsideListener onAside) {
    path_ = savePath;
    onWrite_ = std::move(onWrite);
    onAside_ = std::move(onAside);
    std::vector<Value> now;
    read(path_, now);
    last_ = known(now);
}

bool SaveWatch::rename(const std::string& from, const std::string& to) {
    // The real rename goes first, so a failed one neither reports anything nor changes the
    // baseline.
    if (!real().rename(from, to)) return false;
    if (path_.empty()) return true;
    if (from == path_) {
        // With the baseline empty, the next save reports each of its values as changed.
        last_.clear();
        if (onAside_) onAside_(to);
    } else if (to == path_) {
        std::vector<Value> now;
        read(path_, now);
        std::vector<Value> changed;
        for (const Value& v : now) {
            const auto it = last_.find({v.section, v.key});
            if (it == last_.end() || it->second != v.decoded) changed.push_back(v);
        }
        last_ = known(now);
        if (onWrite_) onWrite_(changed);
    }
    return true;
}
