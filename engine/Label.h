#pragma once
// A text node: a TrueType, system-font or bitmap-font label. Anchor (0.5, 0.5).
//
// Metrics (a drawing back end lays out the same lines):
// - text is UTF-8 and measured per code point, ill-formed bytes as Utf8 replaces them;
// - TrueType and system fonts: the advances and line height of the process-wide
//   TextMetrics (tests: its deterministic estimate; the hosts that draw: their real
//   fonts), asked once per layout for the whole text;
// - bitmap fonts: the advances and line height of the ".fnt" file (see BitmapFont);
// - lines split at '\n'; an empty text has no lines, "a\n" has two;
// - with a dimension width > 0 lines wrap greedily: at spaces (the spaces at the
//   break are dropped), next to wide (CJK) code points, and inside a word that alone is
//   too wide; a line always keeps at least one code point;
// - content size: each dimension that is > 0, else the text extent (widest line,
//   number of lines x line height);
// - alignment only places the lines inside the content width (Line::x).
// An empty TrueType font file means the system font. Colour is Node::setColor.
// draw() adds one Text command over the content size (none for an empty text).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TextAlignment.h"

namespace eng {

class BitmapFont;

class Label : public Node {
public:
    enum class FontKind : std::uint8_t { TrueType, System, Bitmap };

    // One laid-out line: bytes [begin, end) of the text, its width and its x offset.
    struct Line {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        float width = 0.f;
        float x = 0.f;
    };

    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextAlignment alignment = TextAlignment::Left);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(), TextAlignment alignment = TextAlignment::Left);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextAlignment alignment = TextAlignment::Left);

    bool init() override;
    const char* kind() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    FontKind getFontKind() const { return fontKind_; }
    // The TrueType or ".fnt" file, or the system font's name (may be empty).
    const std::string& getFontFile() const { return font_; }
    const std::string& getFontName() const { return font_; }
    // For a bitmap font: the font it measures and is drawn with; null otherwise.
    const BitmapFont* getBitmapFont() const { return bitmapFont_.get(); }
    // For a bitmap font: its line height.
    float getFontSize() const;
    float getLineHeight() const;
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }

    const std::vector<Line>& getLines() const { return lines_; }
    std::size_t getLineCount() const { return lines_.size(); }
    // The text of a line (allocates; for tests and tools).
    std::string lineText(std::size_t index) const;

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

protected:
    Label() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    static Label* make(FontKind kind, const std::string& text, const std::string& font, float fontSize,
                       const Size& dimensions, TextAlignment alignment);
    struct Measured;
    void layout();
    void layoutParagraph(const Measured& text, std::size_t begin, std::size_t end);

    std::string text_;
    std::string font_;
    FontKind fontKind_ = FontKind::TrueType;
    float fontSize_ = 0.f;
    float lineHeight_ = 0.f;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::shared_ptr<const BitmapFont> bitmapFont_;
    std::vector<Line> lines_;
};

}  // namespace eng
