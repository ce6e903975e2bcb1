/*
 * Breaks a text into lines and sizes the node to fit them. The create functions and the setters
 * run layout(), which decodes the UTF-8 text, measures its code points, passes each paragraph to
 * layoutParagraph(), then sets the content size and line offsets. Wrapping works on code point
 * indices, but the stored lines hold byte offsets into text_, so a change of text needs a new
 * layout before the lines are read. draw() does no measuring.
 */
#include "engine/Label.h"

#include "engine/BitmapFont.h"
#include "engine/DrawList.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"

namespace eng {
namespace {

// Widths are sums of float advances: allow for rounding when comparing with a limit.
constexpr float kWidthSlack = 0.001f;

}  // namespace

// The text as layout() measured it: its code points, the byte where each starts (and one
// past the end), their advances. Kept between layouts: a counter relaid every frame does
// not allocate.
struct Label::Measured {
    std::u32string codePoints;
    // One entry longer than codePoints, so the end of a range can be looked up like its start.
    // "aé" has two code points and starts 0, 1, 3.
    std::vector<std::uint32_t> starts;
    std::vector<float> advances;
};

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextAlignment alignment) {
    return make(fontFile.empty() ? FontKind::System : FontKind::TrueType, text, fontFile, fontSize, dimensions,
                alignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextAlignment alignment) {
    return make(FontKind::System, text, fontName, fontSize, dimensions, alignment);
}

Label* Label::make(FontKind kind, const std::string& text, const std::string& font, float fontSize,
                   const Size& dimensions, TextAlignment alignment) {
    Label* l = makeNode<Label>();
    if (!l) return nullptr;
    l->fontKind_ = kind;
    l->font_ = font;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->alignment_ = alignment;
    // Set directly, followed by an unconditional layout(): setString() would return early for an
    // empty text and leave the line height at 0.
    l->text_ = text;
    l->layout();
    return l;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextAlignment alignment) {
    Label* l = makeNode<Label>();
    if (!l) return nullptr;
    l->fontKind_ = FontKind::Bitmap;
    l->font_ = fntFile;
    l->bitmapFont_ = BitmapFont::get(fntFile);
    l->alignment_ = alignment;
    l->text_ = text;
    l->layout();
    return l;
}

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;  // reuses the buffer: counters updated every frame do not allocate
    layout();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    layout();
}

void Label::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layout();
}

// Bitmap labels never set fontSize_, so the font's line height stands in for it.
float Label::getFontSize() const { return bitmapFont_ ? bitmapFont_->lineHeight() : fontSize_; }

float Label::getLineHeight() const { return lineHeight_; }

std::string Label::lineText(std::size_t index) const {
    if (index >= lines_.size()) return {};
    // begin and end are byte offsets, so they cut text_ directly; an index past the last line
    // gives an empty string.
    const Line& l = lines_[index];
    return text_.substr(l.begin, l.end - l.begin);
}

void Label::layout() {
    // One buffer serves all labels, so layouts must not overlap: run them on one thread, and do
    // not start another from inside the measuring calls.
    static Measured measured;
    Measured& m = measured;
    m.codePoints.clear();
    m.starts.clear();
    const std::size_t n = text_.size();
    for (std::size_t i = 0; i < n;) {
        const Utf8::Step step = Utf8::decode(text_, i);
        m.codePoints.push_back(step.codePoint);
        m.starts.push_back(static_cast<std::uint32_t>(i));
        i += step.length;
    }
    m.starts.push_back(static_cast<std::uint32_t>(n));
    m.advances.resize(m.codePoints.size());
    // The system font is measured as the font of an empty name, whatever its name. Both
    // sides are lvalues, so the name is not copied at every layout.
    static const std::string kSystemFont;
    const std::string& measuredFont = fontKind_ == FontKind::TrueType ? font_ : kSystemFont;
    // The loaded font decides here, not fontKind_.
    if (bitmapFont_) {
        lineHeight_ = bitmapFont_->lineHeight();
        for (std::size_t k = 0; k < m.codePoints.size(); ++k) m.advances[k] = bitmapFont_->advance(m.codePoints[k]);
    } else {
        TextMetrics& metrics = TextMetrics::current();
        lineHeight_ = metrics.lineHeight(measuredFont, fontSize_, m.codePoints);
        if (!m.codePoints.empty()) metrics.advances(measuredFont, fontSize_, m.codePoints, m.advances.data());
    }

    lines_.clear();
    const std::size_t count = m.codePoints.size();
    // The loop stops when a paragraph reaches the end of the text, not when pos does. For "a\n",
    // the second pass starts at pos 2 == count and still lays out an empty paragraph, giving the
    // second line.
    for (std::size_t pos = 0; count > 0;) {
        std::size_t eol = pos;
        while (eol < count && m.codePoints[eol] != '\n') ++eol;
        layoutParagraph(m, pos, eol);
        if (eol == count) break;
        pos = eol + 1;
    }
    float widest = 0.f;
    for (const Line& l : lines_) widest = l.width > widest ? l.width : widest;
    const Size size(dimensions_.width > 0.f ? dimensions_.width : widest,
                    dimensions_.height > 0.f ? dimensions_.height : lineHeight_ * static_cast<float>(lines_.size()));
    for (Line& l : lines_) {
        switch (alignment_) {
            case TextAlignment::Left: l.x = 0.f; break;
            case TextAlignment::Center: l.x = (size.width - l.width) * 0.5f; break;
            case TextAlignment::Right: l.x = size.width - l.width; break;
        }
    }
    setContentSize(size);
}

// Code points [begin, end) of the measured text: one paragraph.
void Label::layoutParagraph(const Measured& m, std::size_t begin, std::size_t end) {
    // Greedy wrapping: take code points until one does not fit, then go back to the last break.
    // With a width of 50 and advances of 10, "abc  defg" overflows at "d" (50 + 10). The break was
    // noted at the first space, so the line is "abc", 30 wide, and the next starts at "d".
    const float maxWidth = dimensions_.width;
    auto push = [this, &m](std::size_t b, std::size_t e, float w) {
        Line l;
        l.begin = m.starts[b];
        l.end = m.starts[e];
        l.width = w;
        lines_.push_back(l);
    };
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t start = begin;
    for (;;) {
        float width = 0.f;
        // The last place this line may end: [start, breakEnd) is breakWidth wide and the
        // next line starts at resume.
        std::size_t breakEnd = kNone, resume = kNone;
        float breakWidth = 0.f;
        bool prevSpace = false, prevWide = false, wrapped = false;
        std::size_t lineEnd = end, next = end;
        float lineWidth = 0.f;
        for (std::size_t i = start; i < end; ++i) {
            const char32_t cp = m.codePoints[i];
            const float a = m.advances[i];
            if (maxWidth > 0.f) {
                if (cp == ' ') {
                    // Only the first space of a run marks the break, which keeps the whole run out
                    // of the line's width. Spaces at the start of a line mark none.
                    if (!prevSpace && i > start) {
                        breakEnd = i;
                        breakWidth = width;
                    }
                    // Moves past each further space, so the next line starts at the first
                    // character after the run.
                    if (breakEnd != kNone) resume = i + 1;
                    prevSpace = true;
                    prevWide = false;
                    width += a;
                    // Skips the overflow test: spaces never cause a wrap themselves, though their
                    // width counts against the next character.
                    continue;
                }
                const bool wide = TextMetrics::isWide(cp);
                // A line may end on either side of a wide code point. After a space, the break
                // already noted there is kept, so that the space is still dropped.
                if ((wide || prevWide) && !prevSpace && i > start) {
                    breakEnd = i;
                    breakWidth = width;
                    resume = i;
                }
                // The first code point of a line is accepted whatever its width. This makes every
                // line advance, so the outer loop ends even when maxWidth is smaller than one
                // character.
                if (i > start && width + a > maxWidth + kWidthSlack) {
                    if (breakEnd != kNone) {
                        lineEnd = breakEnd;
                        lineWidth = breakWidth;
                        next = resume;
                    } else {
                        // No break was noted, so the word is cut before the code point that does
                        // not fit.
                        lineEnd = i;
                        lineWidth = width;
                        next = i;
                    }
                    wrapped = true;
                    break;
                }
                prevSpace = false;
                prevWide = wide;
            }
            width += a;
        }
        if (!wrapped) {
            // The rest fits, or the paragraph is empty and gives a line of width 0. Trailing
            // spaces count in this width.
            push(start, end, width);
            return;
        }
        push(start, lineEnd, lineWidth);
        // next is at most the index that overflowed, so text always remains and wrapping never
        // adds an empty last line.
        start = next;
    }
}

void Label::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (lines_.empty()) return;
    addDrawCommand(list, DrawKind::Text, world, opacity);
}

}  // namespace eng
