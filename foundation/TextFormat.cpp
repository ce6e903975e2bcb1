/*
 * Walks the pattern once, copying ordinary characters and handing each conversion the next
 * argument, which writes itself onto the result.
 */
#include "foundation/TextFormat.h"

void TextFormat::Arg::appendTo(std::string& out) const {
    if (kind_ == Kind::Text) {
        out.append(text_);
        return;
    }
    // Twenty digits hold the largest 64-bit magnitude, 18446744073709551615; they are produced
    // lowest first and written out backwards.
    char digits[20];
    int n = 0;
    std::uint64_t v = magnitude_;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (kind_ == Kind::Negative) out.push_back('-');
    while (n > 0) out.push_back(digits[--n]);
}

std::string TextFormat::format(std::string_view pattern, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    const Arg* next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out.push_back(c);
            continue;
        }
        const char conv = pattern[i + 1];
        if (conv == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        if (conv != 'd' && conv != 'u' && conv != 's') {
            out.push_back(c);  // not a conversion: the next character is copied on its own
            continue;
        }
        ++i;
        // The argument is taken before its kind is checked, so a mismatch still uses it up: "%d
        // %s" with the texts "a" and "b" gives "%d b".
        const Arg* arg = next != args.end() ? next++ : nullptr;
        if (arg && arg->isText() == (conv == 's')) {
            arg->appendTo(out);
        } else {
            out.push_back('%');
            out.push_back(conv);
        }
    }
    return out;
}
