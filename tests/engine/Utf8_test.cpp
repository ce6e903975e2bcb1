// The one UTF-8 decoder: every reader of text agrees on well-formed and ill-formed bytes.
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/CaseNames.h"

namespace {

using eng::Utf8;

// Checks the UTF-8 decoder and encoder against tables of byte strings with known results. Each
// DecodeCase passes through one parameterized test, which compares whole-string decoding and
// validation with the outcome of single steps, so the three entry points cannot drift apart. A
// separate test encodes code points and decodes them back. Ill-formed input is expected to give
// replacement characters and not to stop the decoding.
constexpr char32_t R = Utf8::kReplacement;

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::u32string codePoints;
    // Kept apart from codePoints because the text alone cannot tell: a correctly encoded U+FFFD
    // and a stray byte both decode to the replacement character.
    bool valid;
};

// The two builders differ only in the valid flag, so a table entry states by its function name
// whether the bytes are well formed.
DecodeCase good(const char* what, std::string bytes, std::u32string codePoints) {
    return {what, std::move(bytes), std::move(codePoints), true};
}
DecodeCase bad(const char* what, std::string bytes, std::u32string codePoints) {
    return {what, std::move(bytes), std::move(codePoints), false};
}

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesTheCodePointsAndOneReplacementPerMaximalSubpart) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Utf8::codePoints(c.bytes), c.codePoints);
    EXPECT_EQ(Utf8::isValid(c.bytes), c.valid);
    // The steps cover every byte once, and a replacement stands for ill-formed bytes only
    // when the step says so.
    std::size_t covered = 0;
    bool allWellFormed = true;
    // Each step has to consume at least one byte, or this loop would not end.
    while (covered < c.bytes.size()) {
        const Utf8::Step step = Utf8::decode(c.bytes, covered);
        if (!step.wellFormed) {
            // Checked in one direction only: an ill-formed step must yield the replacement, but
            // the bytes EF BF BD yield it from a well-formed step.
            EXPECT_EQ(step.codePoint, R);
        }
        allWellFormed = allWellFormed && step.wellFormed;
        covered += step.length;
    }
    // Equality also catches a last step that claims more bytes than remain, as a sequence cut at
    // the end might.
    EXPECT_EQ(covered, c.bytes.size());
    EXPECT_EQ(allWellFormed, c.valid);
}

// The entries sit on the edges of each sequence length and around the surrogates. C2 80 is the
// lowest two-byte form, for instance: the lead gives 2, shifted left by 6 makes 0x80.
INSTANTIATE_TEST_SUITE_P(WellFormed, Utf8Decoding,
                         ::testing::Values(good("empty", "", U""), good("ASCII", "Earn 27", U"Earn 27"),
                                           good("embedded NUL", std::string("a\0b", 3), std::u32string(U"a\0b", 3)),
                                           good("lowest two-byte", "\xC2\x80", U"\u0080"),
                                           good("two-byte letter", "caf\xC3\xA9", U"caf\u00E9"),
                                           good("lowest three-byte", "\xE0\xA0\x80", U"\u0800"),
                                           good("Han", "\xE9\x9D\xA2", U"\u9762"),
                                           good("last before the surrogates", "\xED\x9F\xBF", U"\uD7FF"),
                                           good("first after the surrogates", "\xEE\x80\x80", U"\uE000"),
                                           good("the replacement itself", "\xEF\xBF\xBD", U"\uFFFD"),
                                           good("lowest four-byte", "\xF0\x90\x80\x80", U"\U00010000"),
                                           good("four-byte bowl", "\xF0\x9F\x8D\x9C", U"\U0001F35C"),
                                           good("highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF")),
                         [](const auto& info) { return testing_support::caseName(info.param.what); });

// The longest start of a possible sequence counts as one error. E4 B8 at the end gives one
// replacement, but E0 80 AF gives three, because 80 may not follow E0 and so each byte fails
// alone. In F0 9F 41 9C the 41 ends the sequence and survives as A, leaving 9C stray.
INSTANTIATE_TEST_SUITE_P(
    IllFormed, Utf8Decoding,
    ::testing::Values(
        bad("stray continuation byte", "a\x80z", U"a\uFFFDz"), bad("two stray continuation bytes", "\x80\xBF", {R, R}),
        bad("lead byte at the end", "a\xC3", {U'a', R}), bad("three-byte cut at the end", "a\xE4\xB8", {U'a', R}),
        bad("four-byte cut at the end", "\xF0\x9F\x8D", {R}), bad("cut before ASCII", "\xE4z", {R, U'z'}),
        bad("cut before another sequence", "\xE4\xB8\xC3\xA9", {R, U'\u00E9'}),
        bad("lead after lead", "\xC3\xC3\xA9", {R, U'\u00E9'}), bad("overlong two-byte", "\xC0\xAF", {R, R}),
        bad("overlong two-byte from C1", "\xC1\xBF", {R, R}), bad("overlong three-byte", "\xE0\x80\xAF", {R, R, R}),
        bad("overlong four-byte", "\xF0\x80\x80\x80", {R, R, R, R}),
        bad("encoded surrogate", "\xED\xA0\x80", {R, R, R}), bad("beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}),
        bad("lead F5 begins nothing", "\xF5\x80", {R, R}), bad("bytes FE and FF", "\xFE\xFF", {R, R}),
        bad("a bad byte inside a sequence", "\xF0\x9F\x41\x9C", {R, U'A', R})),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

TEST(Utf8Encoding, AppendsWhatDecodesBackAndReplacesWhatCannotBeEncoded) {
    // Covers encodings of one to four bytes, including both ends of the range. The length check
    // makes sure that one step consumes just what was appended.
    for (char32_t cp : {U'\0', U'A', U'\u00E9', U'\u0800', U'\u9762', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string bytes;
        Utf8::append(bytes, cp);
        const Utf8::Step step = Utf8::decode(bytes, 0);
        EXPECT_TRUE(step.wellFormed) << static_cast<unsigned>(cp);
        EXPECT_EQ(step.codePoint, cp);
        EXPECT_EQ(step.length, bytes.size());
    }
    // Written as casts because a character literal may not name a surrogate or a value beyond
    // 10FFFF. These have no UTF-8 form, so append() must write the three bytes of U+FFFD instead.
    for (char32_t cp : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)}) {
        std::string bytes;
        Utf8::append(bytes, cp);
        EXPECT_EQ(bytes, "\xEF\xBF\xBD") << static_cast<unsigned>(cp);
    }
}

}  // namespace
