/*
 * Expands a pattern in one pass from left to right: fill copies plain text and parses what follows
 * a percent sign, and appendNumber writes the number with its padding.
 */
#include "foundation/NumberedName.h"

#include <cstdint>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendNumber(std::string& out, int number, int width, bool zeros) {
    // Through the unsigned magnitude: INT_MIN has no positive int.
    const bool negative = number < 0;
    std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    // Ten digits are enough for the largest magnitude, 2147483648 from INT_MIN.
    char digits[10];
    int n = 0;
    // Digits come out lowest first, hence the reversed copy at the end; testing after the body
    // gives 0 its one digit.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The minus sign counts toward the width: -7 under "%03d" leaves a pad of 1 and gives "-07".
    const int pad = width - n - (negative ? 1 : 0);
    if (pad > 0 && !zeros) out.append(static_cast<std::size_t>(pad), ' ');
    if (negative) out += '-';
    if (pad > 0 && zeros) out.append(static_cast<std::size_t>(pad), '0');
    while (n > 0) out += digits[--n];
}

}  // namespace

std::string NumberedName::fill(const char* pattern, const int* numbers, std::size_t count) {
    std::string out;
    if (!pattern) return out;
    std::size_t next = 0;
    const char* p = pattern;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // "%", an optional "0", at most two width digits, then "d".
        const char* q = p + 1;
        const bool zeros = *q == '0';
        if (zeros) ++q;
        int width = 0;
        for (int k = 0; k < 2 && isDigit(*q); ++k, ++q) width = width * 10 + (*q - '0');
        // Only the percent sign is copied here, so the rest of a rejected form follows as plain
        // text.
        if (*q != 'd' || next == count) {
            out += *p++;
            continue;
        }
        appendNumber(out, numbers[next++], width, zeros);
        p = q + 1;
    }
    return out;
}
