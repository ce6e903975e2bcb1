#pragma once
// UTF-8 as every reader of text in the program takes it (labels, the renderer, the host
// bridge, the tests of the string tables). Well-formed sequences are their code points.
// Anything else is U+FFFD, one for each maximal subpart of an ill-formed sequence: a
// lead byte with the continuation bytes it allows that follow it (a sequence cut short,
// by the end or by another byte, is one replacement), or a single byte that can begin
// nothing (a stray continuation byte, C0, C1, F5 to FF). Overlong forms, encoded
// surrogates and values past U+10FFFF are cut at their second byte, which their lead
// does not allow: E0 80 AF is three replacements. This is the practice the Unicode
// standard recommends and the WHATWG encoding standard (browsers) requires.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct Step {
        char32_t codePoint = kReplacement;
        std::size_t length = 1;  // bytes taken, >= 1
        bool wellFormed = false;
    };

    // The code point that starts at text[at]; at < text.size().
    static Step decode(std::string_view text, std::size_t at);
    // Every code point of text, in order.
    static std::u32string codePoints(std::string_view text);
    // No byte of text is ill-formed.
    static bool isValid(std::string_view text);
    // Appends the encoding of a code point; a surrogate or a value past U+10FFFF appends
    // U+FFFD.
    static void append(std::string& out, char32_t codePoint);
};

}  // namespace eng
