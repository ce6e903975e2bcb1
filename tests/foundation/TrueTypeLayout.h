#pragma once
// A real TrueType face as the engine's text measure: a text is laid out by an eng::Label
// measured through eng::TextMetrics with the face's hinted advances (unkerned, as the
// window sets a line) and line height, so a test sees whether a text fits its box on a
// screen with the lines the game breaks. Built with FreeType only when the build found
// it (NUVELTA_HAVE_FREETYPE).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextMetrics.h"

namespace testing_support {

// One row of tools/fonts.tsv: the free font that stands in for a game font.
struct FontSource {
    std::string font;     // the game's name: "fonts/BRLNSDB.TTF", "system/1", ...
    std::string package;  // the Debian package that installs file
    std::string file;
    int faceIndex = 0;
};

// The rows of the font table, in file order; empty when it cannot be read.
std::vector<FontSource> readFontTable(const std::string& path);
// The first row for font whose file exists; null when none does. missing gets the
// packages of the rows tried.
const FontSource* findFont(const std::vector<FontSource>& table, const std::string& font, std::string* missing);

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> widths;
    float lineHeight = 0.f;
    float widest = 0.f;
    bool splitInsideWord = false;         // a word alone was wider than the wrap width
    std::vector<char32_t> missingGlyphs;  // code points the face cannot draw
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Measures every font it is asked for with its one face.
class TrueTypeFace : public eng::TextMetrics {
public:
    // Null (with error set) when FreeType is not built in or the face cannot be opened.
    static std::unique_ptr<TrueTypeFace> open(const std::string& file, int faceIndex, std::string* error);
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    // size in pixels (the engine's font size); wrapWidth 0 keeps each paragraph one line.
    // The face is the engine's measure while the label is laid out.
    TextLayout layOut(const std::string& utf8, float size, float wrapWidth);

    void advances(const std::string& fontFile, float size, std::u32string_view text, float* out) override;
    float lineHeight(const std::string& fontFile, float size, std::u32string_view text) override;

private:
    struct Impl;
    explicit TrueTypeFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Whether the build has FreeType at all.
bool trueTypeAvailable();

}  // namespace testing_support
