/*
 * Turns UTF-8 into code points and back. decode() judges one sequence and reports how many bytes
 * it took, at least one, so codePoints() and isValid() can step through ill-formed text too by
 * adding that length. append() is the reverse for a single code point.
 */
#include "engine/Utf8.h"

namespace eng {

Utf8::Step Utf8::decode(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    Step step;
    if (lead < 0x80) {
        step.codePoint = lead;
        step.wellFormed = true;
        return step;
    }
    // The sequence's length and the range its second byte must lie in (the rest: 80..BF).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return step;  // begins nothing
    }
    // Each continuation byte adds six bits: for E2 82 AC the value starts at 2, becomes 0x82, then
    // 0x20AC.
    std::size_t taken = 1;
    for (; taken < length && at + taken < text.size(); ++taken) {
        const unsigned char b = byte(at + taken);
        if (b < low || b > high) break;
        value = (value << 6) | (b & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    // A sequence cut short takes the bytes that fitted and leaves the one that broke it for the
    // next call: E2 82 41 is one replacement of length 2, then the letter A.
    step.length = taken;
    if (taken == length) {
        step.codePoint = value;
        step.wellFormed = true;
    }
    return step;
}

std::u32string Utf8::codePoints(std::string_view text) {
    std::u32string out;
    // Each step takes at least one byte, so the byte count is an upper bound on the code points.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Step s = decode(text, i);
        out.push_back(s.codePoint);
        i += s.length;
    }
    return out;
}

bool Utf8::isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Step s = decode(text, i);
        // Tests the flag and not the code point, since a correctly encoded U+FFFD is valid text.
        if (!s.wellFormed) return false;
        i += s.length;
    }
    return true;
}

void Utf8::append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // U+1F600 splits into 0, 1F, 18 and 0, giving F0 9F 98 80.
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace eng
