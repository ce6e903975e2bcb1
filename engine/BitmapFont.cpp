/*
 * Parses the line-based text description of a bitmap font into a line height, glyphs and pages,
 * and caches fonts by file name. get() tries the cache, then reads the file and hands its text to
 * fromText(), which calls parse(). A text without a positive line height leaves the font unloaded,
 * and advance() then answers a fixed width. Fonts are handed out as shared pointers, so those
 * still held survive clearCache().
 */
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
        // The prefix includes the equals sign and must start the word, so "x" matches neither
        // "xadvance=12" nor "max=3".
        if (word.compare(0, prefix.size(), prefix) != 0) continue;
        out = word.substr(prefix.size());
        if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
        return true;
    }
    return false;
}

// Accepts whole decimal numbers only: "12" gives 12, while "12px" or a missing key returns false
// and leaves out untouched, so the callers' preset values stand.
bool numberOf(const std::string& line, const char* key, long& out) {
    std::string text;
    if (!valueOf(line, key, text) || text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}

// Larger glyph fields or page ids are no real font's.
constexpr long kFieldLimit = 1L << 20;

// Compares the entire first word, so a "chars" line is not taken for a "char" line.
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
    // Stored even when parsing left the font unloaded, so the file is not read again until
    // clearCache().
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
    // Results gather in locals and move into the font only once the line height proves positive,
    // so a rejected text leaves no glyphs or pages behind.
    long lineHeight = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    std::map<int, Page> pages;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (startsWithWord(line, "common")) {
            numberOf(line, "lineHeight", lineHeight);
        } else if (startsWithWord(line, "char")) {
            long id = 0, xadvance = 0;
            // A glyph needs both an id within the Unicode range and an advance; without them the
            // line is skipped and parsing goes on.
            if (!numberOf(line, "id", id) || id < 0 || id > 0x10FFFF || !numberOf(line, "xadvance", xadvance)) continue;
            // Optional fields keep 0; absurd numbers cannot reach the page's texels.
            auto field = [&line](const char* key) {
                long v = 0;
                numberOf(line, key, v);
                return v < -kFieldLimit || v > kFieldLimit ? 0.f : static_cast<float>(v);
            };
            Glyph g;
            g.x = field("x");
            g.y = field("y");
            g.width = field("width");
            g.height = field("height");
            g.xoffset = field("xoffset");
            g.yoffset = field("yoffset");
            g.xadvance = static_cast<float>(xadvance);
            g.page = static_cast<int>(field("page"));
            // A repeated id replaces the earlier glyph, while emplace() below keeps the first page
            // given for an id.
            glyphs[static_cast<std::uint32_t>(id)] = g;
        } else if (startsWithWord(line, "page")) {
            long id = 0;
            // A page line with no readable id counts as page 0.
            numberOf(line, "id", id);
            std::string file;
            if (valueOf(line, "file", file) && id >= 0 && id <= kFieldLimit)
                pages.emplace(static_cast<int>(id), Page{file, std::string()});
        }
    }
    if (lineHeight <= 0) return;  // not a font we can lay out: keep the fixed cell
    loaded_ = true;
    lineHeight_ = static_cast<float>(lineHeight);
    glyphs_ = std::move(glyphs);
    pages_ = std::move(pages);
    // Page files are named relative to the font: for "fonts/a.fnt" the folder is "fonts/", so page
    // "a.png" gets the path "fonts/a.png". Without a slash the folder is empty.
    const std::size_t slash = file_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : file_.substr(0, slash + 1);
    for (auto& page : pages_)
        if (!page.second.file.empty()) page.second.path = folder + page.second.file;
}

// In a loaded font an unknown character takes no width; the fixed advance serves only unloaded
// fonts.
float BitmapFont::advance(std::uint32_t codePoint) const {
    if (!loaded_) return kFallbackAdvance;
    const Glyph* g = glyph(codePoint);
    return g ? g->xadvance : 0.f;
}

// The pointer leads into this font's own map, so it is good only while the caller keeps the font
// alive.
const BitmapFont::Glyph* BitmapFont::glyph(std::uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const std::string& BitmapFont::pageFile(int page) const {
    // Static, so the reference returned for an unknown page stays valid after the call.
    static const std::string none;
    auto it = pages_.find(page);
    return it == pages_.end() ? none : it->second.file;
}

const std::string& BitmapFont::pagePath(int page) const {
    static const std::string none;
    auto it = pages_.find(page);
    return it == pages_.end() ? none : it->second.path;
}

}  // namespace eng
