// Names from a pattern and whole numbers: frame names, text keys, short number texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "support/GameFixture.h"

namespace {

// name becomes part of the test's name, so a failing pattern can be picked out and run alone.
struct NameCase {
    const char* name;
    const char* pattern;
    std::string expected;
};

// GoogleTest accepts only letters, digits and underscores here and needs unique names, so the
// pattern itself could not serve.
std::string label(const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; }

// Two numbers, 7 and 42: the shapes the game's patterns have, and the ones they must not.
class NumberedNameTwoNumbers : public ::testing::TestWithParam<NameCase> {};
TEST_P(NumberedNameTwoNumbers, FillOrLeave) {
    EXPECT_EQ(NumberedName::of(GetParam().pattern, 7, 42), GetParam().expected) << GetParam().pattern;
}
// A number is used up only by a conversion that is recognised: %d with at most two width digits.
// In "%100d %d" the first part is copied as it stands, so 7 goes to the second. "%%" shrinks to
// one percent sign, which leaves the d after it as plain text, and a %d with no number left stays
// in the result.
INSTANTIATE_TEST_SUITE_P(
    Name, NumberedNameTwoNumbers,
    ::testing::Values(NameCase{"TwoInOrder", "upgrade_%d_%d.png", "upgrade_7_42.png"},
                      NameCase{"ZeroPadded", "guest_%02d_%02d.png", "guest_07_42.png"},
                      NameCase{"NumberWiderThanPad", "uf_intro_%03d %01d", "uf_intro_007 42"},
                      NameCase{"SpacePadded", "[%3d]", "[  7]"}, NameCase{"TwoWidthDigits", "%010d", "0000000007"},
                      NameCase{"LiteralZeroBefore", "snack_0%d.png", "snack_07.png"},
                      NameCase{"ExtraNumberIgnored", "food_btn_%d.png", "food_btn_7.png"},
                      NameCase{"ConversionWithoutNumber", "%d %d %d", "7 42 %d"},
                      NameCase{"DoublePercent", "+%d%%", "+7%"}, NameCase{"DoublePercentBeforeD", "%%d %d", "%d 7"},
                      NameCase{"OtherLettersCopied", "%s %u %x %n %ld %d", "%s %u %x %n %ld 7"},
                      NameCase{"ThreeWidthDigits", "%100d %d", "%100d 7"}, NameCase{"PercentAtTheEnd", "%d%", "7%"},
                      NameCase{"NoConversion", "welcomeBtn.png", "welcomeBtn.png"}, NameCase{"Empty", "", ""}),
    label);

TEST(NumberedNameNumbers, SignAndExtremesAsPrintfWritesThem) {
    EXPECT_EQ(NumberedName::of("%d", -5), "-5");
    // The sign counts toward the width and the zeros go after it, so width 3 leaves room for one
    // zero: "-05". Spaces go before the sign instead.
    EXPECT_EQ(NumberedName::of("%03d", -5), "-05");
    EXPECT_EQ(NumberedName::of("%4d", -5), "  -5");
    EXPECT_EQ(NumberedName::of("%02d", 0), "00");
    // The positive counterpart of INT_MIN doesn't fit in an int, so code that simply negates the
    // value before writing its digits would overflow here.
    EXPECT_EQ(NumberedName::of("%d", INT_MIN), "-2147483648");
    EXPECT_EQ(NumberedName::of("%d", INT_MAX), "2147483647");
}

TEST(NumberedNameNumbers, NoNumbersAndNullPattern) {
    // Without numbers the pattern comes back unchanged, conversion included.
    EXPECT_EQ(NumberedName::of("level_%d.png"), "level_%d.png");
    // A null pattern gives an empty string, even when a number is supplied.
    EXPECT_EQ(NumberedName::of(nullptr, 3), "");
}

// The private buffers this replaces cut a name at 31 to 63 bytes, naming a frame that
// does not exist.
TEST(NumberedNameNumbers, ALongResultComesWhole) {
    const std::string stem(200, 'a');
    const std::string pattern = stem + "_%d_%d.png";
    // The result has 227 characters: 200 from the stem and 27 for the two numbers, underscores and
    // extension.
    EXPECT_EQ(NumberedName::of(pattern.c_str(), 1000000000, -1000000000), stem + "_1000000000_-1000000000.png");
}

// Patterns picked from a table at run time, as the album's name keys and the captions are.
TEST(NumberedNameNumbers, PatternsFromATable) {
    struct Row {
        const char* pattern;
        int id;
    };
    const Row rows[] = {
        {"tasks_ramen_name_%d", 12}, {"nd_xyd0_%d.png", kLanguageTraditionalChinese}, {"yindao_%02d", 3}, {"%s_%d", 4}};
    std::string names;
    // The pattern is known only at run time here. A space follows each name, the last one too, and
    // in "%s_%d" the 4 goes to %d because %s takes no number.
    for (const Row& r : rows) names += NumberedName::of(r.pattern, r.id) + " ";
    EXPECT_EQ(names, "tasks_ramen_name_12 nd_xyd0_22.png yindao_03 %s_4 ");
}

class PictureLanguage : public testing_support::GameTest {};
TEST_F(PictureLanguage, WithLanguageFillsThePlayersLanguage) {
    // The language lives in the shared GameData object, and withLanguage reads it at each call, so
    // it is set before the names are built. Traditional Chinese fills in 22; English fills in 0,
    // written as "0" or "00" depending on the pattern's width.
    GameData::getInstance()->language = kLanguageTraditionalChinese;
    EXPECT_EQ(ImageControl::withLanguage("play_play_%02d.png"), "play_play_22.png");
    GameData::getInstance()->language = kLanguageEnglish;
    EXPECT_EQ(ImageControl::withLanguage("ndtj_nd_%d.png"), "ndtj_nd_0.png");
    const std::string longPattern = std::string(60, 'x') + "_%02d.png";
    EXPECT_EQ(ImageControl::withLanguage(longPattern.c_str()), std::string(60, 'x') + "_00.png");
}

}  // namespace
