#pragma once
// A bitmap font from its ".fnt" file (the text form of the BMFont format): the line
// height of its "common" line, its "page" lines (id and picture file) and one glyph per
// "char" line (id and xadvance required; x, y, width, height, xoffset, yoffset and page
// default to 0). Labels measure with it and drawing back ends draw from it.
//
// A font whose file is missing or has no positive common lineHeight is "not loaded"
// and uses a fixed cell: kFallbackAdvance per code point, kFallbackLineHeight per
// line, no glyphs. A loaded font advances 0 for a code point it has no char for
// (nothing is drawn). The last char line of a code point counts, the first page line
// of an id. Fonts are read once per file and shared.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class BitmapFont {
public:
    static constexpr float kFallbackLineHeight = 32.f;
    static constexpr float kFallbackAdvance = 0.6f * 32.f;

    // One glyph: its rectangle on its page (texels from the page's top left), where it
    // sits from the pen (x) and from the top of the line (y, down), and the pen's advance.
    struct Glyph {
        float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
        float xoffset = 0.f, yoffset = 0.f;
        float xadvance = 0.f;
        int page = 0;
    };

    // file is resolved with FileService::fullPath. Never null.
    static std::shared_ptr<const BitmapFont> get(const std::string& file);
    // Parses a font already in memory (tests, tools).
    static std::shared_ptr<const BitmapFont> fromText(const std::string& file, const std::string& text);
    // Forgets the fonts read so far (labels keep theirs): for tests.
    static void clearCache();

    const std::string& file() const { return file_; }
    bool isLoaded() const { return loaded_; }
    float lineHeight() const { return lineHeight_; }
    float advance(std::uint32_t codePoint) const;
    // The glyph of a code point; null when the font has none.
    const Glyph* glyph(std::uint32_t codePoint) const;
    // The picture of page 0 as written in the file (relative to the font file's folder).
    const std::string& pageFile() const { return pageFile(0); }
    const std::string& pageFile(int page) const;
    // The picture of a page as a name under the asset root (the font file's folder
    // joined with the page's file); empty when the file names no such page.
    const std::string& pagePath(int page) const;

private:
    BitmapFont() = default;
    void parse(const std::string& text);

    struct Page {
        std::string file;  // as written
        std::string path;  // under the asset root, kept: drawing asks every frame
    };

    std::string file_;
    std::map<int, Page> pages_;
    bool loaded_ = false;
    float lineHeight_ = kFallbackLineHeight;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

}  // namespace eng
