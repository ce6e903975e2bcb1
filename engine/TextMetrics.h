#pragma once
// How wide and how high text is in a TrueType or system font: the one measure labels
// lay out with (widths, line breaks, content sizes), so whatever places things after a
// label's width agrees with what is drawn. The process-wide measure is this class's own
// deterministic estimate until a host that draws installs the measure of its real fonts
// (the window, the runner when it takes screenshots); tests keep the estimate.
//
// Rules every measure keeps:
// - advances() writes one advance (points, >= 0) per code point of text, in order: what
//   the pen moves for it after the code points before it in the same text;
// - lineHeight() is the height of each line of that text (a text set in a fallback font
//   may have taller lines than one the named font covers);
// - fontFile is the label's TrueType file (a name under the asset root); empty means the
//   system font;
// - the same font, size and text give the same answers for the life of the measure.
//
// The estimate: a code point advances 0.6 x size, a wide one (isWide) 1.0 x size; a line
// is 1.2 x size high (computed as size x 3 / 5 and size x 6 / 5, so whole sizes give
// exact results where they are representable).
#include <string>
#include <string_view>

namespace eng {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    virtual void advances(const std::string& fontFile, float size, std::u32string_view text, float* out);
    virtual float lineHeight(const std::string& fontFile, float size, std::u32string_view text);

    // Code points drawn a full em wide (Hangul, kana, CJK ideographs and symbols,
    // full-width forms), between which lines may break without spaces.
    static bool isWide(char32_t codePoint);

    // The measure labels use. Passing null puts the estimate back; the caller keeps an
    // installed measure alive while it is installed.
    static TextMetrics& current();
    static void setCurrent(TextMetrics* metrics);
    static TextMetrics& estimate();
};

}  // namespace eng
