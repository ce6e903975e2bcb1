#pragma once
// Lays a text out with a real TrueType face, wrapping by the same rules as eng::Label
// (greedy; breaks at spaces and next to CJK code points; inside a word only when the
// word alone is too wide), so a test can see whether a text fits its box on a screen.
// Built with FreeType only when the build found it (NUVELTA_HAVE_FREETYPE).
#include <memory>
#include <string>
#include <vector>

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

class TrueTypeFace {
public:
    // Null (with error set) when FreeType is not built in or the face cannot be opened.
    static std::unique_ptr<TrueTypeFace> open(const std::string& file, int faceIndex, std::string* error);
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    // size in pixels (the engine's font size); wrapWidth 0 keeps each paragraph one line.
    TextLayout layOut(const std::string& utf8, float size, float wrapWidth);

private:
    struct Impl;
    explicit TrueTypeFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Whether the build has FreeType at all.
bool trueTypeAvailable();

}  // namespace testing_support
