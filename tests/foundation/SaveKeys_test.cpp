// The key table's numbered keys and the forms values are written in.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/ConfigXml.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "support/GameFixture.h"

using testing_support::GameTest;

namespace {

// Reads the saved text under a key and decodes it in place, without turning it into a number. The
// form tests need this, because getProp and getUProp would hide whether a value was written as
// signed or unsigned text.
std::string storedText(const char* section, const char* key) {
    std::string text = ConfigXml::getStrProp(section, key);
    ConfigXml::decodeWithNum(text);
    return text;
}

TEST(SaveKeyFamily, ANumberedKeyIsThePrefixAnUnderscoreAndTheNumber) {
    struct Case {
        SaveKeyFamily family;
        int number;
        const char* section;
        const char* key;
    };
    // The section and the key prefix are separate parts of a family: kPrizeDrawn puts 1001 in
    // section Game2 under game1_1001. The rows also cover 0, which keeps its digit, and INT_MIN,
    // whose sign and ten digits make the longest number an int can add.
    const Case cases[] = {{SaveKeys::kCustomerState, 3, "Game17", "game17_3"},
                          {SaveKeys::kDrinkState, 2037, "Game16", "game16_2037"},
                          {SaveKeys::kFoodLevel, 0, "Game13", "game13_0"},
                          {SaveKeys::kPrizeDrawn, 1001, "Game2", "game1_1001"},
                          {SaveKeys::kLevelStars, INT_MIN, "Game10", "game10_-2147483648"}};
    for (const Case& c : cases) {
        const SignedKey k = c.family.of(c.number);
        EXPECT_STREQ(k.section, c.section) << c.key;
        EXPECT_STREQ(k.key, c.key);
    }
}

class SaveKeyWrites : public GameTest {};

TEST_F(SaveKeyWrites, AKeyThatDoesNotFitIsEmptyAndNeverWrittenAsAShorterOne) {
    // The prefix has 24 characters, so with the underscore and seven digits the whole key would
    // take 32 plus the terminator. of() must then give an empty key, since a cut one could name
    // some other entry in the same section.
    constexpr SaveKeyFamily tooLong{"Game2", "game1_and_a_far_too_long"};
    EXPECT_STREQ(tooLong.of(1234567).key, "");
    // Prize 5 is stored as 0 first, then the unusable key is written with 1 by both routes,
    // directly and through a group. Nothing may appear under the empty key, and prize 5 must still
    // read 0.
    ConfigXml::setProp(SaveKeys::kPrizeDrawn.of(5), 0);
    ConfigXml::setProp(tooLong.of(1234567), 1);
    SaveGroup().set(tooLong.of(1234567), 1).write();
    EXPECT_EQ(ConfigXml::getStrProp("Game2", ""), "");
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kPrizeDrawn.of(5)), 0);
}

TEST_F(SaveKeyWrites, EachKeyIsWrittenInItsFormAndReadBackByItsReader) {
    SaveGroup group;
    // 4294967291 is 2^32 - 5, the same 32 bits as -5, so the pair shows that the key decides the
    // written form: coins must not come out as "-5", nor energy as a large positive number.
    group.set(SaveKeys::kCoins, 4294967291u).set(SaveKeys::kEnergy, -5).set(SaveKeys::kFoodLevel.of(101), 3);
    EXPECT_TRUE(group.write());
    EXPECT_TRUE(group.empty());
    EXPECT_EQ(storedText("Game2", "game2"), "4294967291");
    EXPECT_EQ(storedText("Game4", "game4"), "-5");
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 4294967291u);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), -5);

    ConfigXml::setProp(SaveKeys::kEnergySeconds, 4294967291u);
    ConfigXml::setProp(SaveKeys::kSpentStars, -1);
    ConfigXml::reset();  // as the next start reads them
    EXPECT_EQ(storedText("Game8", "game8"), "4294967291");
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kEnergySeconds), 4294967291u);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kSpentStars), -1);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodLevel.of(101)), 3);
}

}  // namespace
