/*
 * Estimates text measurements from the font size and the character class alone, ignoring the font
 * name, and lets current() hand out an installed object instead.
 */
#include "engine/TextMetrics.h"

namespace eng {
namespace {
// Not owned: the installed object must outlive its use here. Null selects the estimate.
TextMetrics* installed = nullptr;
}  // namespace

void TextMetrics::advances(const std::string&, float size, std::u32string_view text, float* out) {
    // Writes one value per code point, so out needs room for text.size() floats. At size 20 a wide
    // character takes 20, any other 12.
    for (char32_t cp : text) *out++ = isWide(cp) ? size : size * 3.f / 5.f;
}

float TextMetrics::lineHeight(const std::string&, float size, std::u32string_view) { return size * 6.f / 5.f; }

bool TextMetrics::isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) ||  // Hangul Jamo
           (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

TextMetrics& TextMetrics::estimate() {
    static TextMetrics metrics;
    return metrics;
}

TextMetrics& TextMetrics::current() { return installed ? *installed : estimate(); }

void TextMetrics::setCurrent(TextMetrics* metrics) { installed = metrics; }

}  // namespace eng
