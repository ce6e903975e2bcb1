// The string table reader and the text lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileService.h"
#include "foundation/ResourceLoader.h"
#include "foundation/StringLoader.h"
#include "TextTableFixture.h"

using testing_support::TextTableTest;

namespace {

// One row of the parser table: body holds just the elements, key is looked up after loading, and
// what labels a failure.
struct TableCase {
    const char* what;
    const char* body;
    const char* key;
    const char* expected;  // "" when the key must stay undefined
};

// TextTableTest is already a complete fixture, so the parameter comes from WithParamInterface
// rather than from TestWithParam, which would bring in a second Test base.
class StringLoaderCases : public TextTableTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(StringLoaderCases, KeyAndTextAsTheTableDefinesThem) {
    const TableCase& c = GetParam();
    ASSERT_EQ(loadTable(c.body), 1) << c.what;
    EXPECT_EQ(text(c.key), c.expected) << c.what;
    // text() gives "" both for an unknown key and for an empty entry, so find() has to confirm
    // that no entry was made.
    if (*c.expected == '\0') {
        EXPECT_EQ(StringLoader::getInstance()->find(c.key), nullptr) << c.what;
    }
}

// The bodies are raw strings, so \n there is a backslash and an n, while in the expected texts it
// is a real line break. In a\\nb the first backslash is followed by another and stays, and the
// second joins the n, giving a, backslash, line break, b. In the nested case the end of the inner
// element stores "one two", and " three" is dropped. The tests are named by index because the
// labels hold blanks, which test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Parser, StringLoaderCases,
    ::testing::Values(
        TableCase{"plain", R"(<string name="aimEarn">Earn</string>)", "aimEarn", "Earn"},
        TableCase{"first attribute named id", R"(<string id="a">x</string>)", "a", "x"},
        TableCase{"first attribute wins over name", R"(<string key="k" name="other">v</string>)", "k", "v"},
        TableCase{"second attribute is no key", R"(<string key="k" name="other">v</string>)", "other", ""},
        TableCase{"entity inside the text", R"(<string name="e">fish &amp; chips &lt;3</string>)", "e",
                  "fish & chips <3"},
        TableCase{"text split by a CDATA section", R"(<string name="c">a<![CDATA[<b>]]>c</string>)", "c", "a<b>c"},
        TableCase{"the first end tag closes the text", R"(<string name="n">one <i>two</i> three</string>)", "n",
                  "one two"},
        TableCase{"later definition wins", R"(<string name="k">first</string><string name="k">second</string>)", "k",
                  "second"},
        TableCase{"empty text defines nothing", R"(<string name="z"></string>)", "z", ""},
        TableCase{"self-closed element defines nothing", R"(<string name="z"/>)", "z", ""},
        TableCase{"empty text keeps an earlier definition", R"(<string name="k">first</string><string name="k"/>)", "k",
                  "first"},
        TableCase{"no attribute defines nothing", R"(<string>orphan</string>)", "", ""},
        TableCase{"an element without attribute leaks no text",
                  R"(<string>orphan</string><string name="next">n</string>)", "next", "n"},
        TableCase{"other elements are ignored", R"(<text name="t">x</text>)", "t", ""},
        TableCase{"backslash-n is a line break", R"(<string name="b">x\ny</string>)", "b", "x\ny"},
        TableCase{"every backslash-n, in order", R"(<string name="b">\n1\n\n2\n</string>)", "b", "\n1\n\n2\n"},
        TableCase{"backslash before backslash-n", R"(<string name="b">a\\nb</string>)", "b", "a\\\nb"},
        TableCase{"lone backslashes stay", R"(<string name="b">a\b\</string>)", "b", "a\\b\\"},
        TableCase{"inner blanks and UTF-8 stay", R"(<string name="u">  提高 %s  </string>)", "u", "  提高 %s  "}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return "Case" + std::to_string(info.index); });

class StringLoaderFiles : public TextTableTest {};

TEST_F(StringLoaderFiles, SplitTextIsJoinedBeforeItIsStored) {
    StringLoader* loader = StringLoader::getInstance();
    const std::vector<eng::SaxAttribute> attrs{{"whatever", "joined"}};
    // The callbacks are called by hand in the parser's order, start, text pieces, end, so that the
    // state between them can be checked. The attribute's odd name shows that just its position
    // makes it the key.
    loader->startElement("string", attrs);
    EXPECT_EQ(loader->parseState, StringLoader::kInString);
    EXPECT_EQ(loader->currentKey, "joined");
    loader->textHandler("fish ");
    loader->textHandler("&");
    loader->textHandler(" chips");
    EXPECT_EQ(loader->find("joined"), nullptr);  // nothing stored before the end
    loader->endElement("string");
    // The end must clear the state and the gathered text, or the next element would begin with
    // leftovers of this one.
    EXPECT_EQ(loader->parseState, 0);
    EXPECT_TRUE(loader->currentText.empty());
    EXPECT_EQ(text("joined"), "fish & chips");
}

TEST_F(StringLoaderFiles, AnyRootElementIsAccepted) {
    const std::string path = folder.path() + "other_root.xml";
    eng::FileService::instance().writeAtomic(path, R"(<resources><string name="r">root</string></resources>)");
    EXPECT_EQ(ResourceLoader::getInstance()->loadStringResource(path.c_str()), 1);
    EXPECT_EQ(text("r"), "root");
}

TEST_F(StringLoaderFiles, MissingFileGivesResultZeroAndEmptyTexts) {
    const std::string path = folder.path() + "no_such_table.xml";
    EXPECT_EQ(ResourceLoader::getInstance()->loadStringResource(path.c_str()), 0);
    EXPECT_EQ(text("aimEarn"), "");
    // The failed load must leave the map without entries, so that later lookups fall back to "".
    // Null and empty paths count as failed loads too, and a null key gives an empty text.
    EXPECT_TRUE(StringLoader::getInstance()->stringMap.empty());
    EXPECT_EQ(ResourceLoader::getInstance()->loadStringResource(nullptr), 0);
    EXPECT_EQ(ResourceLoader::getInstance()->loadStringResource(""), 0);
    EXPECT_EQ(ResourceLoader::getInstance()->getStringByKey(nullptr), "");
}

TEST_F(StringLoaderFiles, BrokenTableGivesZeroAndKeepsWhatWasLoaded) {
    ASSERT_EQ(loadTable(R"(<string name="kept">still here</string>)"), 1);
    const std::string path = folder.path() + "broken.xml";
    // The root is never closed, although the element inside it is complete. Storing entries while
    // parsing would already have replaced "still here" with "new" by the time the error appears,
    // so a failed table must leave the earlier texts as they were.
    eng::FileService::instance().writeAtomic(path, R"(<strings><string name="kept">new</string>)");
    EXPECT_EQ(ResourceLoader::getInstance()->loadStringResource(path.c_str()), 0);
    EXPECT_EQ(text("kept"), "still here");
    EXPECT_EQ(StringLoader::getInstance()->parseState, 0);
}

// Loading adds to the map instead of replacing it: a stays from the first table, b takes the
// second table's text and c is new.
TEST_F(StringLoaderFiles, SecondTableOverwritesOnlyItsOwnKeys) {
    ASSERT_EQ(loadTable(R"(<string name="a">A1</string><string name="b">B1</string>)", "one.xml"), 1);
    ASSERT_EQ(loadTable(R"(<string name="b">B2</string><string name="c">C2</string>)", "two.xml"), 1);
    EXPECT_EQ(text("a"), "A1");
    EXPECT_EQ(text("b"), "B2");
    EXPECT_EQ(text("c"), "C2");
}

TEST_F(StringLoaderFiles, PackagePathsResolveAgainstTheAssetRoot) {
    // The root must be set before the load, since the path given next is relative to it. The texts
    // come back with %s and %d unfilled, as formatting is left to the caller.
    eng::FileService::instance().setAssetRoot(NUVELTA_ASSET_DIR);
    ASSERT_EQ(ResourceLoader::getInstance()->loadStringResource("language/Config_0.xml"), 1);
    EXPECT_EQ(text("uf_explain"), "Raise the price of %s");
    EXPECT_EQ(text("store_coin_X"), "%d Coins");
    EXPECT_EQ(text("uf_intro_101"), "Roast Pork");
    EXPECT_EQ(text("no_such_key"), "");
}

TEST_F(StringLoaderFiles, ResetForgetsEveryText) {
    ASSERT_EQ(loadTable(R"(<string name="a">A</string>)"), 1);
    StringLoader::getInstance()->resetForTests();
    EXPECT_EQ(text("a"), "");
}

}  // namespace
