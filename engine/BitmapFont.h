#pragma once
// Metrics of a bitmap font from its ".fnt" file (the text form of the BMFont format):
// the line height of its "common" line and the xadvance of each "char" line. Only
// metrics are read; pages are named for a drawing back end.
//
// A font whose file is missing or has no positive common lineHeight is "not loaded"
// and uses a fixed cell: kFallbackAdvance per code point, kFallbackLineHeight per
// line. A loaded font advances 0 for a code point it has no char for (nothing is drawn).
// Fonts are read once per file and shared.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class BitmapFont {
public:
    static constexpr float kFallbackLineHeight = 32.f;
    static constexpr float kFallbackAdvance = 0.6f * 32.f;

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
    // The texture of page 0, relative to the font file's folder as written in the file.
    const std::string& pageFile() const { return page_; }

private:
    BitmapFont() = default;
    void parse(const std::string& text);

    std::string file_;
    std::string page_;
    bool loaded_ = false;
    float lineHeight_ = kFallbackLineHeight;
    std::unordered_map<std::uint32_t, float> advances_;
};

}  // namespace eng
