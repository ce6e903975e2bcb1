// Filling the conversions of loaded texts as plain text.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/TextFormat.h"

namespace {

// The pattern goes in and expected must come out; what is printed only when a case fails, so it
// may hold spaces and punctuation that a test name may not.
struct FormatCase {
    const char* what;
    std::string pattern;
    std::string expected;
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name, and each must be
// unique in its suite. The index meets both, where the descriptions would not.
std::string label(const ::testing::TestParamInfo<FormatCase>& info) { return "Case" + std::to_string(info.index); }

// Two numbers: the lock text's shape.
class TextFormatTwoNumbers : public ::testing::TestWithParam<FormatCase> {};
// The arguments are the same 30 and 45 for each case, so a result depends on the pattern alone.
TEST_P(TextFormatTwoNumbers, FillOrLeave) {
    EXPECT_EQ(TextFormat::format(GetParam().pattern, {30, 45}), GetParam().expected) << GetParam().what;
}
// A recognised conversion uses up its argument even when the kinds differ: in "%s %d" the %s stays
// as text but has taken 30, so %d gets 45. Unrecognised ones such as %5d or %ld take nothing,
// which is why the last %d of that case still gets 30.
INSTANTIATE_TEST_SUITE_P(Format, TextFormatTwoNumbers,
                         ::testing::Values(FormatCase{"in order", "Finish level %d and collect %d stars!",
                                                      "Finish level 30 and collect 45 stars!"},
                                           FormatCase{"unsigned conversion takes a number", "%u/%u", "30/45"},
                                           FormatCase{"third conversion has no argument", "%d %d %d", "30 45 %d"},
                                           FormatCase{"text conversion with a number argument", "%s %d", "%s 45"},
                                           FormatCase{"double percent", "100%% of %d", "100% of 30"},
                                           FormatCase{"double percent before d takes nothing", "%%d %d", "%d 30"},
                                           FormatCase{"widths and other letters are not conversions",
                                                      "%5d %x %n %ld %d", "%5d %x %n %ld 30"},
                                           FormatCase{"percent at the end", "%d%", "30%"},
                                           FormatCase{"no conversion", "plain", "plain"}, FormatCase{"empty", "", ""},
                                           FormatCase{"UTF-8 around", "通过第%d关并收集%d颗星星",
                                                      "通过第30关并收集45颗星星"}),
                         label);

// One text: the food explanation's shape, with hostile patterns.
class TextFormatOneText : public ::testing::TestWithParam<FormatCase> {};
TEST_P(TextFormatOneText, FillOrLeave) {
    const std::string name = "Pork %d%s";  // a name is inserted, never read as a pattern
    EXPECT_EQ(TextFormat::format(GetParam().pattern, {name}), GetParam().expected) << GetParam().what;
}
// In the hostile case the first %s takes the name, the second finds no argument left and stays,
// and %n and %x are copied as plain text. In "%%s" the pair becomes one percent sign and the s
// after it is ordinary text, so the name goes unused.
INSTANTIATE_TEST_SUITE_P(
    Format, TextFormatOneText,
    ::testing::Values(FormatCase{"first text conversion", "Raise the price of %s", "Raise the price of Pork %d%s"},
                      FormatCase{"hostile", "%s%s%n%x", "Pork %d%s%s%n%x"},
                      FormatCase{"number conversion with a text argument", "%d and %s", "%d and %s"},
                      FormatCase{"conversion first in UTF-8", "提高%s的售价", "提高Pork %d%s的售价"},
                      FormatCase{"no conversion", "%%s", "%s"}),
    label);

// The argument's own type decides the sign and range, not the letter. Read as 32-bit values by the
// letter, 4000000000u under %d would print -294967296 and -1 under %u would print 4294967295.
TEST(TextFormatArgs, NumbersAreWrittenAsTheirOwnValue) {
    EXPECT_EQ(TextFormat::format("%d", {-5}), "-5");
    EXPECT_EQ(TextFormat::format("%d", {INT_MIN}), "-2147483648");
    EXPECT_EQ(TextFormat::format("%u", {4000000000u}), "4000000000");
    EXPECT_EQ(TextFormat::format("%d", {4000000000u}), "4000000000");
    EXPECT_EQ(TextFormat::format("%u", {-1}), "-1");
    EXPECT_EQ(TextFormat::format("%d", {LLONG_MIN}), "-9223372036854775808");
    EXPECT_EQ(TextFormat::format("%u", {ULLONG_MAX}), "18446744073709551615");
    EXPECT_EQ(TextFormat::format("%d", {0}), "0");
}

TEST(TextFormatArgs, MissingAndExtraArguments) {
    EXPECT_EQ(TextFormat::format("%s and %d", {}), "%s and %d");
    EXPECT_EQ(TextFormat::format("%d Coins", {1200, 7, "extra"}), "1200 Coins");
    // The cast makes this a null C string argument, which fills its conversion with no characters
    // instead of leaving %s in place.
    EXPECT_EQ(TextFormat::format("%s", {static_cast<const char*>(nullptr)}), "");
}

TEST(TextFormatArgs, MixedKindsKeepTheirPositions) {
    EXPECT_EQ(TextFormat::format("%s earns %d coins", {"Noodles", 300}), "Noodles earns 300 coins");
    // Swapped kinds fill nothing, and neither conversion steals the other's argument.
    EXPECT_EQ(TextFormat::format("%d earns %s coins", {"Noodles", 300}), "%d earns %s coins");
    // Inserted text is not scanned again: were it, the %s inside "a%sb" would take the "c".
    EXPECT_EQ(TextFormat::format("%s %s", {std::string("a%sb"), std::string_view("c")}), "a%sb c");
}

}  // namespace
