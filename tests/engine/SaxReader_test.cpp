/*
 * Checks the XML reader by the callbacks it makes: their order, how text is split and resolved,
 * and what is left out. LogDelegate turns a callback into one line of text, and tables of
 * documents are compared with the full list of lines. Malformed input must return false, set an
 * error message and call nothing, whether it comes from a string or a file. KeyedTextDelegate then
 * uses the reader the way a string-table loader would, and further tests cover a missing delegate
 * and reuse of one reader.
 */
#include "engine/SaxReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "support/CaseNames.h"
#include "support/TempFolder.h"

namespace {

// Writes every callback as one line, so a test compares the whole conversation.
class LogDelegate : public eng::SaxDelegate {
public:
    std::vector<std::string> log;

    void startElement(std::string_view name, const std::vector<eng::SaxAttribute>& attributes) override {
        // The views are copied into the line, because the log is read after parsing has ended. An
        // element without attributes gives "start b"; an empty value gives "name=" with nothing
        // after it.
        std::string line = "start " + std::string(name);
        for (const eng::SaxAttribute& a : attributes) line += " " + std::string(a.name) + "=" + std::string(a.value);
        log.push_back(line);
    }
    void endElement(std::string_view name) override { log.push_back("end " + std::string(name)); }
    // Pieces are not joined here, so a test sees exactly where the reader split the text.
    void textHandler(std::string_view text) override { log.push_back("text " + std::string(text)); }
};

// Shaped like the string-table loader: first attribute is the key, text pieces are joined.
class KeyedTextDelegate : public eng::SaxDelegate {
public:
    std::map<std::string, std::string> texts;

    void startElement(std::string_view name, const std::vector<eng::SaxAttribute>& attributes) override {
        // The first attribute is the key whatever its name. A string element without attributes
        // leaves inside_ false, and its text is then dropped.
        if (name == "string" && !attributes.empty()) {
            inside_ = true;
            key_ = std::string(attributes.front().value);
        }
    }
    void textHandler(std::string_view text) override {
        // Appends rather than assigns, since one element's text may come in several calls, for
        // example around a CDATA section.
        if (inside_) text_ += text;
    }
    // The name is ignored, so any end tag closes the current entry. That fits a table whose string
    // elements hold text and no child elements.
    void endElement(std::string_view) override {
        inside_ = false;
        // An element without text adds no entry at all, not an empty one. The test also keeps the
        // key of an earlier element from being used again when an element had no key. A repeated
        // key overwrites the earlier text.
        if (!text_.empty()) texts[key_] = text_;
        text_.clear();
    }

private:
    bool inside_ = false;
    std::string key_;
    std::string text_;
};

// For documents that must parse. The checks don't stop the test, so on a failure the reader's
// message appears together with the difference in events.
std::vector<std::string> eventsOf(const std::string& xml) {
    LogDelegate d;
    eng::SaxReader reader(&d);
    EXPECT_TRUE(reader.parseText(xml)) << reader.lastError();
    EXPECT_TRUE(reader.lastError().empty());
    return d.log;
}

// Files in a fresh temporary folder.
class TempDir {
public:
    std::string write(const std::string& name, const std::string& content) const {
        const std::string full = pathOf(name);
        // Binary mode keeps line ends and bytes as given. The unnamed stream closes at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    // Joins without adding a separator, so it relies on the folder path ending in one.
    std::string pathOf(const std::string& name) const { return folder_.path() + name; }

private:
    testing_support::TempFolder folder_;
};

using Events = std::vector<std::string>;

// One document and the events it must produce. The description also becomes part of the test's
// name, so it must differ from the others in its suite.
struct EventCase {
    const char* what;
    std::string xml;
    Events expected;
};

class SaxReaderEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(SaxReaderEvents, ReportsTheDocumentInOrder) {
    const EventCase& c = GetParam();
    EXPECT_EQ(eventsOf(c.xml), c.expected) << c.what;
}

// The short form <c/> and the pair <d></d> must look the same to a delegate: a start followed by
// an end.
INSTANTIATE_TEST_SUITE_P(Structure, SaxReaderEvents,
                         ::testing::Values(EventCase{"nested elements open and close in document order",
                                                     "<a><b><c/></b><d></d></a>",
                                                     {"start a", "start b", "start c", "end c", "end b", "start d",
                                                      "end d", "end a"}},
                                           EventCase{"siblings at several depths",
                                                     "<r><x><y/><y/></x><x/></r>",
                                                     {"start r", "start x", "start y", "end y", "start y", "end y",
                                                      "end x", "start x", "end x", "end r"}},
                                           EventCase{"a lone empty root", "<only/>", {"start only", "end only"}}),
                         [](const auto& info) { return testing_support::caseName(info.param.what); });

// Document order matters to callers that take the first attribute as a key, as KeyedTextDelegate
// does: z, a, m must not come out sorted. In the entity case &#x4E2D; arrives as its three UTF-8
// bytes.
INSTANTIATE_TEST_SUITE_P(Attributes, SaxReaderEvents,
                         ::testing::Values(EventCase{"attributes keep document order, not name order",
                                                     "<e z=\"1\" a=\"2\" m=\"3\"/>",
                                                     {"start e z=1 a=2 m=3", "end e"}},
                                           EventCase{"single and double quotes, empty value",
                                                     "<e id='k' name=\"\"/>",
                                                     {"start e id=k name=", "end e"}},
                                           EventCase{"entities in attribute values are resolved",
                                                     "<e v=\"&lt;&amp;&gt;&quot;&apos;&#x4E2D;\"/>",
                                                     {"start e v=<&>\"'\xE4\xB8\xAD", "end e"}},
                                           EventCase{"each element gets its own attributes",
                                                     "<a k=\"1\"><b/><c k=\"2\" j=\"3\"/></a>",
                                                     {"start a k=1", "start b", "end b", "start c k=2 j=3", "end c",
                                                      "end a"}}),
                         [](const auto& info) { return testing_support::caseName(info.param.what); });

// Entities are resolved in ordinary text but not inside CDATA, where "<two> & " comes through as
// written. &#x4E2D; and &#20013; name the same character in hex and decimal, so both yield the
// same bytes. Text made of blanks alone gives no event, even inside <s> </s>, while blanks next to
// other text stay: "text   keep" is the log's own space plus two from the document. Both \r\n and
// a lone \r become \n.
INSTANTIATE_TEST_SUITE_P(
    CharacterData, SaxReaderEvents,
    ::testing::Values(EventCase{"text and CDATA arrive as separate pieces",
                                "<s>one<![CDATA[<two> & ]]>three</s>",
                                {"start s", "text one", "text <two> & ", "text three", "end s"}},
                      EventCase{"text around a child element goes to the parent around the child's events",
                                "<s>before<b>in</b>after</s>",
                                {"start s", "text before", "start b", "text in", "end b", "text after", "end s"}},
                      EventCase{"named and numeric entities are resolved",
                                "<s>a &amp; b &lt; c &gt; &#x4E2D;&#20013;</s>",
                                {"start s", "text a & b < c > \xE4\xB8\xAD\xE4\xB8\xAD", "end s"}},
                      EventCase{"literal UTF-8 passes unchanged",
                                "<s>\xE6\x8B\x89\xE9\x9D\xA2 \xF0\x9F\x8D\x9C</s>",
                                {"start s", "text \xE6\x8B\x89\xE9\x9D\xA2 \xF0\x9F\x8D\x9C", "end s"}},
                      EventCase{"blanks inside text are kept, indentation between elements is not",
                                "<r>\n  <s>  keep  me </s>\n  <s> </s>\n</r>",
                                {"start r", "start s", "text   keep  me ", "end s", "start s", "end s", "end r"}},
                      EventCase{"line ends are normalised", "<s>a\r\nb\rc</s>", {"start s", "text a\nb\nc", "end s"}},
                      EventCase{"backslash-n stays two characters for the loader to replace",
                                "<s>x\\ny</s>",
                                {"start s", "text x\\ny", "end s"}}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

// What is skipped can still be noticed: a comment inside text ends one piece and starts another,
// so a<!-- c -->b is two text events. A delegate that needs the whole text has to join them.
INSTANTIATE_TEST_SUITE_P(
    Skipped, SaxReaderEvents,
    ::testing::Values(
        EventCase{"declaration and comments are not reported",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- head --><r><!-- in -->x<!-- y --></r><!-- tail -->",
                  {"start r", "text x", "end r"}},
        EventCase{
            "a comment splits the text around it", "<r>a<!-- c -->b</r>", {"start r", "text a", "text b", "end r"}},
        EventCase{"a document type declaration is not reported", "<!DOCTYPE r>\n<r/>", {"start r", "end r"}},
        EventCase{"a byte-order mark is accepted", "\xEF\xBB\xBF<r/>", {"start r", "end r"}}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

struct MalformedCase {
    const char* what;
    std::string xml;
};

class SaxReaderMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Applies even when the error stands at the very end, so the reader has to check the whole
// document before its first callback. A delegate therefore never has to undo a half-read table.
TEST_P(SaxReaderMalformed, FailsWithoutAnyCallback) {
    const MalformedCase& c = GetParam();
    LogDelegate d;
    eng::SaxReader reader(&d);
    EXPECT_FALSE(reader.parseText(c.xml)) << c.what;
    EXPECT_TRUE(d.log.empty()) << c.what;
    EXPECT_FALSE(reader.lastError().empty()) << c.what;
}

// Covers input without a root element, tags that don't pair up, content after the root, and
// constructs left open. In the last row string "a" is complete before the mismatch at </root>, and
// even that must not be reported.
INSTANTIATE_TEST_SUITE_P(
    Documents, SaxReaderMalformed,
    ::testing::Values(
        MalformedCase{"empty", ""}, MalformedCase{"blank", "  \n "}, MalformedCase{"plain text", "not xml"},
        MalformedCase{"unclosed root", "<a>"}, MalformedCase{"mismatched end", "<a></b>"},
        MalformedCase{"crossed elements", "<a><b></a></b>"}, MalformedCase{"unquoted attribute", "<a x=1/>"},
        MalformedCase{"two roots", "<a/><b/>"}, MalformedCase{"text after the root", "<a/>tail"},
        MalformedCase{"only a comment", "<!-- nothing -->"}, MalformedCase{"unterminated CDATA", "<a><![CDATA[x</a>"},
        MalformedCase{"good start, broken end", "<root><string name=\"a\">x</string><string name=\"b\">y</root>"}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

TEST(SaxReaderFile, ParsesAFileByFullPath) {
    TempDir dir;
    // The line breaks after the declaration and after the root lie outside any element and must
    // not appear as text.
    const std::string path = dir.write("t.xml", "<?xml version=\"1.0\"?>\n<r k=\"v\">hi<c/></r>\n");
    LogDelegate d;
    eng::SaxReader reader(&d);
    ASSERT_TRUE(reader.parse(path)) << reader.lastError();
    EXPECT_EQ(d.log, (Events{"start r k=v", "text hi", "start c", "end c", "end r"}));
}

TEST(SaxReaderFile, MissingFileFailsWithoutCallbacks) {
    TempDir dir;
    LogDelegate d;
    eng::SaxReader reader(&d);
    // pathOf only builds the name; nothing has been written there.
    EXPECT_FALSE(reader.parse(dir.pathOf("absent.xml")));
    EXPECT_TRUE(d.log.empty());
    EXPECT_FALSE(reader.lastError().empty());
}

TEST(SaxReaderFile, MalformedFileFailsWithoutCallbacks) {
    TempDir dir;
    // The string element is fine, but <open> is still open when </r> arrives, so the file fails as
    // a whole.
    const std::string path = dir.write("bad.xml", "<r><string id=\"a\">x</string><open></r>");
    LogDelegate d;
    eng::SaxReader reader(&d);
    EXPECT_FALSE(reader.parse(path));
    EXPECT_TRUE(d.log.empty());
}

TEST(SaxReaderFile, EmptyFileFails) {
    TempDir dir;
    LogDelegate d;
    eng::SaxReader reader(&d);
    // Unlike the missing file, this one exists and can be opened; it fails for having no root
    // element.
    EXPECT_FALSE(reader.parse(dir.write("empty.xml", "")));
    EXPECT_TRUE(d.log.empty());
}

// <r/> is well formed, so the missing delegate is the only reason to fail. Both entry points must
// refuse.
TEST(SaxReaderSetup, WithoutDelegateParseFails) {
    TempDir dir;
    eng::SaxReader reader;
    EXPECT_FALSE(reader.parse(dir.write("ok.xml", "<r/>")));
    EXPECT_FALSE(reader.parseText("<r/>"));
    EXPECT_FALSE(reader.lastError().empty());
}

TEST(SaxReaderSetup, AReaderIsReusableAndForgetsItsLastError) {
    LogDelegate d;
    eng::SaxReader reader(&d);
    EXPECT_FALSE(reader.parseText("<a>"));
    EXPECT_TRUE(reader.parseText("<b/>"));
    EXPECT_TRUE(reader.lastError().empty());
    // Holds only the second document's events, as the failed first parse called nothing.
    EXPECT_EQ(d.log, (Events{"start b", "end b"}));

    // Switching delegates affects later parses only: d keeps its two lines. The reader is given a
    // pointer, so the delegate must stay alive while a parse runs.
    LogDelegate other;
    reader.setDelegate(&other);
    EXPECT_TRUE(reader.parseText("<c/>"));
    EXPECT_EQ(other.log, (Events{"start c", "end c"}));
    EXPECT_EQ(d.log.size(), 2u);
}

// Follows the table through the delegate. "split" is keyed by its id attribute and joins a, <b>
// and c; "empty" has no text and "no key" has no attribute, so neither is stored; the second
// "title" replaces the first.
TEST(SaxReaderLoaderUse, KeyedTextsJoinPiecesAndIgnoreTheAttributeName) {
    TempDir dir;
    const std::string path = dir.write("strings.xml",
                                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<resources>\n"
                                       "  <string name=\"title\">Noodle &amp; Co</string>\n"
                                       "  <string id=\"split\" extra=\"ignored\">a<![CDATA[<b>]]>c</string>\n"
                                       "  <string name=\"empty\"></string>\n"
                                       "  <string>no key</string>\n"
                                       "  <string name=\"title\">Later wins</string>\n"
                                       "</resources>\n");
    KeyedTextDelegate d;
    eng::SaxReader reader(&d);
    ASSERT_TRUE(reader.parse(path)) << reader.lastError();
    EXPECT_EQ(d.texts, (std::map<std::string, std::string>{{"title", "Later wins"}, {"split", "a<b>c"}}));
}

}  // namespace
