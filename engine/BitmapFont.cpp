#include "engine/BitmapFont.h"

#include <cstdlib>
#include <sstream>

#include "engine/FileService.h"

namespace eng {
namespace {

std::unordered_map<std::string, std::shared_ptr<const BitmapFont>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    return fonts;
}

// Value of key=... in a line of space-separated pairs; quotes are stripped.
bool valueOf(const std::string& line, const char* key, std::string& out) {
    std::istringstream words(line);
    std::string word;
    const std::string prefix = std::string(key) + "=";
    while (words >> word) {
        if (word.compare(0, prefix.size(), prefix) != 0) continue;
        out = word.substr(prefix.size());
        if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
        return true;
    }
    return false;
}

bool numberOf(const std::string& line, const char* key, long& out) {
    std::string text;
    if (!valueOf(line, key, text) || text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}

bool startsWithWord(const std::string& line, const char* word) {
    std::istringstream words(line);
    std::string first;
    return (words >> first) && first == word;
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::get(const std::string& file) {
    auto it = cache().find(file);
    if (it != cache().end()) return it->second;
    const FileService& files = FileService::instance();
    auto font = fromText(file, files.readAll(files.fullPath(file)));
    cache()[file] = font;
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::fromText(const std::string& file, const std::string& text) {
    std::shared_ptr<BitmapFont> font(new BitmapFont());
    font->file_ = file;
    font->parse(text);
    return font;
}

void BitmapFont::clearCache() { cache().clear(); }

void BitmapFont::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    long lineHeight = 0;
    std::unordered_map<std::uint32_t, float> advances;
    std::string page;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        long id = 0, xadvance = 0;
        if (startsWithWord(line, "common")) {
            numberOf(line, "lineHeight", lineHeight);
        } else if (startsWithWord(line, "char")) {
            if (numberOf(line, "id", id) && id >= 0 && numberOf(line, "xadvance", xadvance))
                advances[static_cast<std::uint32_t>(id)] = static_cast<float>(xadvance);
        } else if (startsWithWord(line, "page") && page.empty()) {
            valueOf(line, "file", page);
        }
    }
    if (lineHeight <= 0) return;  // not a font we can lay out: keep the fixed cell
    loaded_ = true;
    lineHeight_ = static_cast<float>(lineHeight);
    advances_ = std::move(advances);
    page_ = std::move(page);
}

float BitmapFont::advance(std::uint32_t codePoint) const {
    if (!loaded_) return kFallbackAdvance;
    auto it = advances_.find(codePoint);
    return it == advances_.end() ? 0.f : it->second;
}

}  // namespace eng
