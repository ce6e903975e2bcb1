// Consistency of the three shipped string tables (English, Simplified and Traditional Chinese).
// The tables are read here with tinyxml2 directly, keyed the way the game's loader keys them:
// every "string" element by the value of its first attribute.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace {

// The numbers in the table file names: 0 is English, 1 Simplified and 22 Traditional Chinese.
// AllLanguagesDefineTheSameKeys and the script test keep lists of their own, so a new language has
// to be added there as well.
constexpr int kLanguages[] = {0, 1, 22};

std::string tablePath(int language) {
    char path[1024];
    // The directory macro must be a string literal, because it is joined to the pattern at compile
    // time. A path longer than the buffer is cut, not written past its end.
    std::snprintf(path, sizeof path, NUVELTA_ASSET_DIR "/language/Config_%d.xml", language);
    return path;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so callers treat
// both as one error. Binary mode keeps the bytes unchanged for the encoding checks.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Strict UTF-8 decoding: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> decodeUtf8(const std::string& bytes) {
    if (!eng::Utf8::isValid(bytes)) return std::nullopt;
    return eng::Utf8::codePoints(bytes);
}

// Malformed input gives an empty result here, so loops over the characters simply do not run.
// IsWellFormedUtf8Xml is the test that reports bad encoding.
std::u32string codePoints(const std::string& utf8) {
    std::optional<std::u32string> cps = decodeUtf8(utf8);
    return cps ? *cps : std::u32string();
}

// Covers the main block of Han characters, Extension A and the compatibility ideographs. Chinese
// punctuation such as U+3002 lies outside these ranges, so it does not make a text count as
// Chinese.
bool isHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

// A parsed table together with what the parse noticed. When loaded is false, error says why and
// the other members are empty; repeated and empty keys are kept aside so that a test can name
// them.
struct Table {
    bool loaded = false;
    std::string error;
    std::map<std::string, std::string> texts;  // key -> text, as the loader would keep it
    std::vector<std::string> repeatedKeys;
    std::vector<std::string> emptyKeys;
};

// Visits the elements in document order, siblings by the loop and children by recursion, so the
// depth and the root's name do not matter. The order counts, because a later definition replaces
// an earlier one.
void collectStrings(const tinyxml2::XMLElement* element, Table& table) {
    for (const tinyxml2::XMLElement* e = element; e; e = e->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* first = e->FirstAttribute();
        if (std::string(e->Name()) == "string" && first) {
            std::string text;
            // Joins the direct text children, and tinyxml2 treats CDATA as text, so a, a CDATA
            // section holding <b>, and c give "a<b>c". Backslash-n stays as two characters here,
            // which the line break tests rely on.
            for (const tinyxml2::XMLNode* n = e->FirstChild(); n; n = n->NextSibling())
                if (const tinyxml2::XMLText* t = n->ToText()) text += t->Value();
            const std::string key = first->Value();
            // An empty element is noted but leaves an earlier text for the same key in place, as
            // the loader does.
            if (text.empty()) {
                table.emptyKeys.push_back(key);
            } else {
                // Checked before the assignment, which would otherwise make each key look
                // repeated. A key defined three times is listed twice.
                if (table.texts.count(key)) table.repeatedKeys.push_back(key);
                table.texts[key] = text;
            }
        }
        collectStrings(e->FirstChildElement(), table);
    }
}

// Parses each language once per run and keeps the result, failures included. A std::map does not
// move its elements on insertion, so a returned reference stays valid while other languages are
// loaded, as the tests that hold the English table need.
const Table& table(int language) {
    static std::map<int, Table> cache;
    auto found = cache.find(language);
    if (found != cache.end()) return found->second;
    Table& t = cache[language];
    const std::string bytes = readFile(tablePath(language));
    // Entities are decoded, and blanks at the ends of a text are preserved, so that the checks for
    // leading and trailing blanks can find them.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (bytes.empty()) {
        t.error = "missing or empty file";
    } else if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
        t.error = doc.ErrorStr();
    } else {
        t.loaded = true;
        collectStrings(doc.RootElement(), t);
    }
    return t;
}

// The pattern must hold exactly one int conversion: "yindao_%02d" with 1 gives "yindao_01". A key
// over 63 characters would be cut.
std::string numbered(const char* pattern, int n) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

// Both ends are included, so 101 to 183 adds 83 keys.
void addRange(std::set<std::string>& keys, const char* pattern, int from, int to) {
    for (int n = from; n <= to; ++n) keys.insert(numbered(pattern, n));
}

// The capsule prizes of the three series.
const std::vector<int>& prizeIds() {
    // Listed one by one because the numbers have gaps, such as 1006 to 1011, and the series differ
    // in length.
    static const std::vector<int> ids = {1001, 1002, 1003, 1004, 1005, 1006, 1011, 1012, 1013, 1014, 1015, 1016,
                                         1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1031, 1032, 1033, 1034,
                                         1035, 1036, 2001, 2002, 2003, 2004, 2005, 2006, 2011, 2012, 2013, 2014,
                                         2015, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008};
    return ids;
}

// Machine 2 with variety 3 gives 2023. The ids run from 2011 to 2037, 21 in all, and varieties
// stop at 7, so the machines' ranges cannot overlap.
std::vector<int> drinkIds() {
    std::vector<int> ids;
    for (int machine = 1; machine <= 3; ++machine)
        for (int variety = 1; variety <= 7; ++variety) ids.push_back(2000 + 10 * machine + variety);
    return ids;
}

// Every key that a screen asks for.
std::set<std::string> expectedKeys() {
    std::set<std::string> keys;
    addRange(keys, "uf_intro_%03d", 101, 183);
    keys.insert({"uf_explain", "uf_title"});
    // Number 0 belongs to the album tab and not to a dish, which is why nameGroups() starts the
    // dishes at 1 and puts 0 among the tabs. Drinks and customers follow the same scheme.
    addRange(keys, "tasks_ramen_name_%d", 0, 236);
    keys.insert("tasks_drinks_name_0");
    for (int id : drinkIds()) keys.insert(numbered("tasks_drinks_name_%d", id));
    addRange(keys, "tasks_customers_name_%d", 0, 8);
    addRange(keys, "uk_name_%d", 1, 7);
    addRange(keys, "uk_intro_%d", 1, 7);
    for (int id : prizeIds()) keys.insert(numbered("nd_name_%d", id));
    keys.insert({"aimEarn", "aimCoins", "refill", "closing_keepTrying", "closing_excellentScore", "lock_X", "lock_0",
                 "checked_goal"});
    addRange(keys, "yindao_%02d", 1, 20);
    keys.insert({"store_coin", "store_energy", "store_coin_X", "store_energy_X", "store_label_1", "store_label_2",
                 "store_introduce_coin_2", "store_introduce_energy_2"});
    addRange(keys, "hints_top_%d", 1, 3);
    return keys;
}

// Texts that screens use as printf formats, with the conversions each screen passes, in order.
const std::map<std::string, std::vector<std::string>>& formatKeys() {
    static const std::map<std::string, std::vector<std::string>> formats = {
        {"uf_explain", {"%s"}},      // the ingredient's name
        {"lock_X", {"%d", "%d"}},    // the level to finish, then the stars needed
        {"store_coin_X", {"%d"}},    // coins in the pack
        {"store_energy_X", {"%d"}},  // energy in the pack
    };
    return formats;
}

// Every '%' starts one conversion: flags, width, precision, length and the conversion letter.
std::vector<std::string> conversionsOf(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        // Moves j past the characters found in set, and may move it by none. For "%05.2f" the
        // calls take 0 as a flag, 5 as the width and 2 as the precision, which leaves f as the
        // letter. A blank is a flag too, so "5% off" yields "% o".
        auto skip = [&](const char* set) {
            while (j < text.size() && std::string(set).find(text[j]) != std::string::npos) ++j;
        };
        skip("-+ #0");
        skip("0123456789*");
        if (j < text.size() && text[j] == '.') {
            ++j;
            skip("0123456789*");
        }
        skip("hlLqjzt");
        // Takes the conversion letter if there is one; a '%' at the very end yields "%" alone.
        const size_t end = j < text.size() ? j + 1 : j;
        out.push_back(text.substr(i, end - i));
        // The loop's own step then lands just after the conversion. For "100%%" this passes the
        // second '%', so the result is one "%%" and not two starts.
        i = end - 1;
    }
    return out;
}

std::string join(const std::vector<std::string>& items) {
    std::ostringstream s;
    for (size_t i = 0; i < items.size(); ++i) s << (i ? ", " : "") << items[i];
    return s.str();
}

// Groups of names that must be told apart within one language.
struct NameGroup {
    const char* what;
    std::vector<std::string> keys;
};

// Each group is compared only within itself, so a dish and a prize may share a name. Of the three
// hints_top texts just the first two have to differ.
std::vector<NameGroup> nameGroups() {
    std::vector<NameGroup> groups;
    NameGroup dishes{"noodle dishes", {}};
    for (int n = 1; n <= 236; ++n) dishes.keys.push_back(numbered("tasks_ramen_name_%d", n));
    NameGroup drinks{"drinks", {}};
    for (int id : drinkIds()) drinks.keys.push_back(numbered("tasks_drinks_name_%d", id));
    NameGroup customers{"customers", {}};
    for (int n = 1; n <= 8; ++n) customers.keys.push_back(numbered("tasks_customers_name_%d", n));
    NameGroup foods{"ingredients", {}};
    for (int id = 101; id <= 183; ++id) foods.keys.push_back(numbered("uf_intro_%03d", id));
    NameGroup kitchen{"kitchen items", {}};
    for (int id = 1; id <= 7; ++id) kitchen.keys.push_back(numbered("uk_name_%d", id));
    NameGroup prizes{"capsule prizes", {}};
    for (int id : prizeIds()) prizes.keys.push_back(numbered("nd_name_%d", id));
    NameGroup tabs{"album tabs", {"tasks_ramen_name_0", "tasks_drinks_name_0", "tasks_customers_name_0"}};
    NameGroup storeTabs{"store tabs", {"store_coin", "store_energy"}};
    NameGroup hints{"not-enough headings", {"hints_top_1", "hints_top_2"}};
    NameGroup ribbons{"store ribbons", {"store_label_1", "store_label_2"}};
    groups = {dishes, drinks, customers, foods, kitchen, prizes, tabs, storeTabs, hints, ribbons};
    return groups;
}

// Runs each test once per language on the cached table. Tests that use t() assert loaded first,
// because a failed table has no texts and the loops over them would pass without checking
// anything.
class StringTable : public ::testing::TestWithParam<int> {
protected:
    const Table& t() const { return table(GetParam()); }
};

TEST_P(StringTable, IsWellFormedUtf8Xml) {
    const std::string bytes = readFile(tablePath(GetParam()));
    ASSERT_FALSE(bytes.empty()) << tablePath(GetParam());
    EXPECT_TRUE(decodeUtf8(bytes).has_value()) << "not valid UTF-8";
    // A byte-order mark is itself valid UTF-8, so the check above lets it through and it needs a
    // test of its own.
    EXPECT_NE(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << "starts with a byte-order mark";

    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(bytes.data(), bytes.size()), tinyxml2::XML_SUCCESS) << doc.ErrorStr();
    // The declaration must be the first node of the document. The search that follows expects
    // double quotes and upper case, so another spelling of the encoding fails.
    const tinyxml2::XMLDeclaration* decl = doc.FirstChild() ? doc.FirstChild()->ToDeclaration() : nullptr;
    ASSERT_NE(decl, nullptr) << "no XML declaration";
    EXPECT_NE(std::string(decl->Value()).find("encoding=\"UTF-8\""), std::string::npos) << decl->Value();

    // Counted by hand, since RootElement() would return the first root and say nothing of others.
    int roots = 0;
    for (const tinyxml2::XMLNode* n = doc.FirstChild(); n; n = n->NextSibling())
        if (n->ToElement()) ++roots;
    EXPECT_EQ(roots, 1);
}

// Compares both ways, so a new screen text needs an entry in expectedKeys() and in each table. A
// key with an empty text is reported as missing too, because collectStrings() leaves it out of
// texts.
TEST_P(StringTable, DefinesExactlyTheKeysTheScreensUse) {
    ASSERT_TRUE(t().loaded) << t().error;
    const std::set<std::string> expected = expectedKeys();
    std::vector<std::string> missing, extra;
    for (const std::string& k : expected)
        if (!t().texts.count(k)) missing.push_back(k);
    for (const auto& [k, text] : t().texts)
        if (!expected.count(k)) extra.push_back(k);
    EXPECT_TRUE(missing.empty()) << "missing: " << join(missing);
    EXPECT_TRUE(extra.empty()) << "not used by any screen: " << join(extra);
}

TEST_P(StringTable, DefinesEveryKeyOnceWithText) {
    ASSERT_TRUE(t().loaded) << t().error;
    EXPECT_TRUE(t().repeatedKeys.empty()) << "defined twice: " << join(t().repeatedKeys);
    EXPECT_TRUE(t().emptyKeys.empty()) << "empty: " << join(t().emptyKeys);
    for (const auto& [key, text] : t().texts) {
        EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos) << key << " holds only blanks";
        EXPECT_EQ(text.find_first_of("\t\r\n"), std::string::npos) << key << ": write line breaks as \\n";
        // front() and back() need a non-empty text, which holds because collectStrings() never
        // stores an empty one.
        EXPECT_NE(text.front(), ' ') << key;
        EXPECT_NE(text.back(), ' ') << key;
    }
}

TEST_P(StringTable, FormatsCarryExactlyTheConversionsTheirScreensPass) {
    ASSERT_TRUE(t().loaded) << t().error;
    for (const auto& [key, conversions] : formatKeys()) {
        auto found = t().texts.find(key);
        // Must be an ASSERT: the next line reads the entry, which is not allowed for end().
        ASSERT_NE(found, t().texts.end()) << key;
        // Number, order and exact spelling must agree, because printf takes its arguments by
        // position and type. A numbered form such as "%1$d" is read as "%1$" and fails, so a
        // translation has to keep the arguments in the order the screen passes them.
        EXPECT_EQ(conversionsOf(found->second), conversions) << key << ": " << found->second;
    }
}

// Even a doubled "%%" is refused here. A text that gains a conversion has to be listed in
// formatKeys().
TEST_P(StringTable, PlainTextsHoldNoPercentSign) {
    ASSERT_TRUE(t().loaded) << t().error;
    for (const auto& [key, text] : t().texts) {
        if (formatKeys().count(key)) continue;
        EXPECT_EQ(text.find('%'), std::string::npos) << key << ": " << text;
    }
}

TEST_P(StringTable, BackslashesOnlyMarkLineBreaks) {
    ASSERT_TRUE(t().loaded) << t().error;
    // Stepping by two passes the backslash and its n together. In backslash, backslash, n the
    // first one is followed by a backslash and fails, and one at the very end fails the size
    // check.
    for (const auto& [key, text] : t().texts)
        for (size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i + 2))
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == 'n') << key << ": " << text;
}

TEST_P(StringTable, NamesWithinAGroupAreDistinct) {
    ASSERT_TRUE(t().loaded) << t().error;
    for (const NameGroup& group : nameGroups()) {
        std::map<std::string, std::string> owner;  // text -> first key using it
        for (const std::string& key : group.keys) {
            auto found = t().texts.find(key);
            if (found == t().texts.end()) continue;  // reported by the key test
            // emplace() leaves an existing entry alone, so on a duplicate it->second still names
            // the first key with that text and the message can show both.
            auto [it, fresh] = owner.emplace(found->second, key);
            EXPECT_TRUE(fresh) << group.what << ": " << key << " repeats " << it->second << " (" << found->second
                               << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StringTable, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Config_" + std::to_string(info.param);
                         });

// Each Chinese table is compared with the English one in both directions, so two that pass also
// agree with each other. Just the keys are compared, not the texts.
TEST(StringTables, AllLanguagesDefineTheSameKeys) {
    const Table& english = table(0);
    ASSERT_TRUE(english.loaded) << english.error;
    for (int language : {1, 22}) {
        const Table& other = table(language);
        ASSERT_TRUE(other.loaded) << other.error;
        std::vector<std::string> onlyEnglish, onlyOther;
        for (const auto& [k, text] : english.texts)
            if (!other.texts.count(k)) onlyEnglish.push_back(k);
        for (const auto& [k, text] : other.texts)
            if (!english.texts.count(k)) onlyOther.push_back(k);
        EXPECT_TRUE(onlyEnglish.empty()) << "missing in " << language << ": " << join(onlyEnglish);
        EXPECT_TRUE(onlyOther.empty()) << "only in " << language << ": " << join(onlyOther);
    }
}

TEST(StringTables, EnglishTextsAreLatinAndDishNamesFitTheirCells) {
    const Table& english = table(0);
    ASSERT_TRUE(english.loaded) << english.error;
    for (const auto& [key, text] : english.texts)
        for (char32_t c : codePoints(text)) EXPECT_FALSE(isHan(c)) << key << ": " << text;
    for (int n = 0; n <= 236; ++n) {
        const std::string key = numbered("tasks_ramen_name_%d", n);
        auto found = english.texts.find(key);
        if (found == english.texts.end()) continue;
        // The limit of 24 counts characters, not bytes: an accented letter takes two bytes in
        // UTF-8 but counts once.
        EXPECT_LE(codePoints(found->second).size(), 24u) << key << ": " << found->second;
    }
}

TEST(StringTables, ChineseTextsAreWrittenInTheirOwnScript) {
    // Characters that differ between the two scripts; each table must keep to its own set.
    struct Script {
        int language;
        const char* foreign;
    };
    // Each row lists characters of the other script, so 雞 fails in table 1 and 鸡 in table 22. The
    // u8 literals fit const char* up to C++17; C++20 gives them the type char8_t.
    const Script scripts[] = {
        {1, u8"麵雞湯鍋魚蝦龍餃燒蔥飲幣級廚關鎖擊點這來錢貝鮮鴨貓頭價錢獎圖鑑"},
        {22, u8"面鸡汤锅鱼虾龙饺烧葱饮币级厨关锁击点这来钱贝鲜鸭猫头价奖图鉴"},
    };
    for (const Script& script : scripts) {
        const Table& t = table(script.language);
        ASSERT_TRUE(t.loaded) << t.error;
        const std::u32string foreign = codePoints(script.foreign);
        // An empty list would let the test for foreign characters pass on any text.
        ASSERT_FALSE(foreign.empty());
        for (const auto& [key, text] : t.texts) {
            const std::u32string cps = codePoints(text);
            // One Han character is enough to count as translated, so a text made up of Latin
            // letters or digits alone fails. Mixing is noticed just for the listed characters.
            bool han = false;
            bool mixed = false;
            for (char32_t c : cps) {
                han = han || isHan(c);
                mixed = mixed || foreign.find(c) != std::u32string::npos;
            }
            EXPECT_TRUE(han) << "language " << script.language << ", " << key << " is not translated: " << text;
            EXPECT_FALSE(mixed) << "language " << script.language << ", " << key << " uses the other script: " << text;
        }
    }
}

// Tests conversionsOf() on its own, since the format test is only as good as this parser. The last
// two rows cover a doubled sign and a sign with nothing after it.
TEST(StringTables, ConversionParserReadsFlagsWidthAndLength) {
    struct Case {
        const char* text;
        std::vector<std::string> conversions;
    };
    const Case cases[] = {
        {"no conversions", {}},
        {"%d Coins", {"%d"}},
        {"Finish %d, then %d", {"%d", "%d"}},
        {"%s sells", {"%s"}},
        {"%05.2f and %ld", {"%05.2f", "%ld"}},
        {"100%% sure", {"%%"}},
        {"ends with %", {"%"}},
    };
    for (const Case& c : cases) EXPECT_EQ(conversionsOf(c.text), c.conversions) << c.text;
}

TEST(StringTables, Utf8CheckRejectsMalformedBytes) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // The valid rows matter as much as the others: a check that refused everything would pass the
    // malformed ones alone.
    const Case cases[] = {
        {"plain", true},
        {"\xE9\x9D\xA2", true},       // a Han character
        {"\xF0\x9F\x8D\x9C", true},   // a four-byte character
        {"\xE9\x9D", false},          // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // stray continuation byte
    };
    // The message gives the byte count, because malformed bytes would not print readably.
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes).has_value(), c.valid) << c.bytes.size();
}

}  // namespace
