/*
 * Checks how text labels turn a string, a font and optional dimensions into lines, widths, a
 * content size and finally a draw command. The tests run on a shared fixture that points the asset
 * root at a temporary folder and resets the process-wide stage, font cache and text measure, so
 * fonts written by one test don't reach the next. Tables of cases drive the layout checks: a label
 * is created, laid out at once, and compared with exact numbers. Without an installed measure
 * those numbers come from an estimate based on font size, while bitmap labels take theirs from a
 * font description. Later tests parse such descriptions directly, then cover caching and drawing.
 */
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/DrawList.h"
#include "engine/FileService.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TextMetrics.h"
#include "engine/Ticks.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

class Labels : public ::testing::Test {
protected:
    // The old asset root has to be read before it is replaced, or TearDown would restore the
    // temporary folder instead. Clearing the font cache matters because several tests write
    // different content under the same path, such as bmFont/num.fnt.
    void SetUp() override {
        Stage::instance().reset();
        BitmapFont::clearCache();
        savedRoot_ = FileService::instance().assetRoot();
        FileService::instance().setAssetRoot(dir_.path());
    }
    // The measure is reset here as well as in the test that installs one: that object is a local,
    // so a body left early would otherwise leave a pointer to a destroyed object for the next
    // test.
    void TearDown() override {
        TextMetrics::setCurrent(nullptr);
        FileService::instance().setAssetRoot(savedRoot_);
        Stage::instance().reset();
        BitmapFont::clearCache();
    }
    // The name is appended by plain concatenation, with no separator added, so the folder path
    // must already end in one. Binary mode keeps line endings exactly as given. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before a label
    // asks for it.
    void write(const std::string& name, const std::string& text) {
        const std::filesystem::path full = dir_.path() + name;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    static std::vector<std::string> linesOf(const Label* l) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < l->getLineCount(); ++i) out.push_back(l->lineText(i));
        return out;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the asset root has
    // been put back by the time the folder object goes away.
    testing_support::TempFolder dir_;
    std::string savedRoot_;
};

// One row of the measuring table: label only names the case in failure output, while size and
// lines are the expected results.
struct MetricsCase {
    const char* label;
    const char* text;
    float fontSize;
    Size size;
    std::size_t lines;
};

TEST_F(Labels, TextExtentIsDeterministicPerCodePoint) {
    // Malformed UTF-8 still takes up space. A sequence cut off at the end counts as one code point
    // (6), but forbidden sequences count byte by byte: the overlong pair gives 12, the surrogate
    // 18, the out-of-range one 24. Some literals are split because a hex escape would otherwise
    // swallow a following "5" or "a" as another digit.
    const MetricsCase cases[] = {
        {"plain", "Hello", 20, Size(60, 24), 1},
        {"empty", "", 20, Size(0, 0), 0},
        {"two lines, widest wins", "a\nbcd", 10, Size(18, 24), 2},
        {"trailing newline adds an empty line", "a\n", 10, Size(6, 24), 2},
        {"only a newline", "\n", 10, Size(0, 24), 2},
        {"spaces count", "a b ", 10, Size(24, 12), 1},
        {"two-byte letter is one code point", "caf\xc3\xa9", 10, Size(24, 12), 1},
        {"three-byte symbol",
         "\xe2\x82\xac"
         "5",
         10, Size(12, 12), 1},
        {"four-byte emoji is not wide", "\xf0\x9f\x98\x80", 10, Size(6, 12), 1},
        {"CJK ideographs are a full em", "\xe4\xb8\xad\xe6\x96\x87", 20, Size(40, 24), 1},
        {"mixed latin and CJK", "ab\xe4\xb8\xad", 10, Size(22, 12), 1},
        {"kana", "\xe3\x81\x82", 10, Size(10, 12), 1},
        {"hangul syllable", "\xed\x95\x9c", 10, Size(10, 12), 1},
        {"full-width letter", "\xef\xbc\xa1", 10, Size(10, 12), 1},
        {"stray byte counts once",
         "\xff"
         "a",
         10, Size(12, 12), 1},
        {"cut-off sequence counts once", "\xe4\xb8", 10, Size(6, 12), 1},
        {"overlong encoding is not a letter", "\xc0\xaf", 10, Size(12, 12), 1},
        {"encoded surrogate is not a letter", "\xed\xa0\x80", 10, Size(18, 12), 1},
        {"beyond the last code point", "\xf4\x90\x80\x80", 10, Size(24, 12), 1},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.label);
        Label* l = Label::createWithTTF(c.text, "fonts/BRLNSDB.TTF", c.fontSize);
        ASSERT_NE(nullptr, l);
        EXPECT_FLOAT_EQ(c.size.width, l->getContentSize().width);
        EXPECT_FLOAT_EQ(c.size.height, l->getContentSize().height);
        EXPECT_EQ(c.lines, l->getLineCount());
    }
}

// Line height is 25 * 1.2 = 30. The system label comes out square because two digits at 0.6 * 30 =
// 18 add up to 36, the same as 30 * 1.2.
TEST_F(Labels, FontsAndAnchorAreReadable) {
    Label* ttf = Label::createWithTTF("12", "fonts/corbelb.ttf", 25);
    EXPECT_EQ(Label::FontKind::TrueType, ttf->getFontKind());
    EXPECT_EQ("fonts/corbelb.ttf", ttf->getFontFile());
    EXPECT_FLOAT_EQ(25.f, ttf->getFontSize());
    EXPECT_FLOAT_EQ(30.f, ttf->getLineHeight());
    EXPECT_EQ(Vec2(0.5f, 0.5f), ttf->getAnchorPoint());
    EXPECT_EQ(TextAlignment::Left, ttf->getAlignment());
    EXPECT_STREQ("Label", ttf->kind());

    Label* system = Label::createWithSystemFont("12", "Arial", 30);
    EXPECT_EQ(Label::FontKind::System, system->getFontKind());
    EXPECT_EQ("Arial", system->getFontName());
    EXPECT_EQ(Size(36, 36), system->getContentSize());

    // An empty font file is the system font, measured the same way.
    Label* unnamed = Label::createWithTTF("12", "", 30);
    EXPECT_EQ(Label::FontKind::System, unnamed->getFontKind());
    EXPECT_EQ(Size(36, 36), unnamed->getContentSize());
}

// A measure that records what it is asked and answers with a code point's value.
class RecordingMetrics : public TextMetrics {
public:
    // Writes one float per code point, so out must have room for text.size() values. The log entry
    // is font@size:count, with the size cut to an integer. Making 'w' nine times wider than the
    // rest lets a width show which letters were measured.
    void advances(const std::string& font, float size, std::u32string_view text, float* out) override {
        asked.push_back(font + "@" + std::to_string(static_cast<int>(size)) + ":" + std::to_string(text.size()));
        for (char32_t cp : text) *out++ = cp == 'w' ? 9.f : 1.f;
    }
    // Adding the text length makes the height prove that the whole text was passed in: four code
    // points at size 20 give 24. These calls are not logged, so asked holds advances only.
    float lineHeight(const std::string&, float size, std::u32string_view text) override {
        return size + static_cast<float>(text.size());
    }
    std::vector<std::string> asked;
};

TEST_F(Labels, TrueTypeAndSystemLabelsMeasureWithTheInstalledMetrics) {
    RecordingMetrics metrics;
    // Must come before the labels are created, since they are measured during creation.
    TextMetrics::setCurrent(&metrics);
    write("bmFont/num.fnt", "common lineHeight=40\nchar id=119 xadvance=22\n");
    Label* ttf = Label::createWithTTF("ww\nw", "fonts/corbelb.ttf", 20);
    Label* system = Label::createWithSystemFont("aw", "Arial", 10);
    // With these advances "aw" is 10 and "ww" is 18; joined by a space they need 29, more than 20,
    // so the line breaks. The log still shows a single request for all 5 code points, not one per
    // line.
    Label* wrapped = Label::createWithTTF("aw ww", "fonts/BRLNSDB.TTF", 10, Size(20, 0));
    Label* bitmap = Label::createWithBMFont("bmFont/num.fnt", "ww");
    // Uninstalled before the checks so that the setString further down falls back to the estimate.
    TextMetrics::setCurrent(nullptr);
    // Once per layout, for the whole text; the system font under an empty name.
    EXPECT_EQ(metrics.asked, std::vector<std::string>({"fonts/corbelb.ttf@20:4", "@10:2", "fonts/BRLNSDB.TTF@10:5"}));
    // The newline counts towards the length, so "ww\nw" has 4 code points and a line height of 20
    // + 4 = 24. The width is that of the wider line, 9 + 9.
    EXPECT_EQ(ttf->getContentSize(), Size(18, 2 * 24));
    EXPECT_FLOAT_EQ(ttf->getLineHeight(), 24.f);
    EXPECT_EQ(system->getContentSize(), Size(10, 12));
    EXPECT_EQ(linesOf(wrapped), std::vector<std::string>({"aw", "ww"}));
    EXPECT_EQ(bitmap->getContentSize(), Size(44, 40));  // its own font, not the measure
    // Laid out again under the estimate.
    ttf->setString("ww");
    EXPECT_EQ(ttf->getContentSize(), Size(24, 24));
}

// One row of the wrapping table. The lines and widths lists run in parallel, one entry per
// expected line, and a width of 0 turns wrapping off.
struct WrapCase {
    const char* label;
    const char* text;
    float width;
    std::vector<std::string> lines;
    std::vector<float> widths;
};

// At width 45, "aaa bbb" takes 42 and fits, but adding " ccc" would need 66, so the break falls
// there and its space is dropped. A line exactly as wide as the limit stays whole. A word too long
// for any line first moves to a new line and is then cut: "cdefghij" at 30 becomes five letters
// and three. At least one code point goes on each line, so a width of 3 still makes progress.
TEST_F(Labels, DimensionWidthWrapsGreedily) {
    // Size 10: every latin code point, space included, is 6 wide; CJK is 10.
    const WrapCase cases[] = {
        {"two words fit, third wraps", "aaa bbb ccc", 45, {"aaa bbb", "ccc"}, {42, 18}},
        {"one word a line", "aaa bbb ccc", 30, {"aaa", "bbb", "ccc"}, {18, 18, 18}},
        {"exact fit stays on the line", "aaaaa", 30, {"aaaaa"}, {30}},
        {"long word is cut", "abcdefghij", 30, {"abcde", "fghij"}, {30, 30}},
        {"long word after a short one", "ab cdefghij", 30, {"ab", "cdefg", "hij"}, {12, 30, 18}},
        {"the spaces at a break are dropped", "aa   bb", 20, {"aa", "bb"}, {12, 12}},
        {"spaces alone never wrap", "aa    ", 20, {"aa    "}, {36}},
        {"newlines still split", "aaa bbb\nc", 30, {"aaa", "bbb", "c"}, {18, 18, 6}},
        {"empty paragraph kept", "a\n\nb", 30, {"a", "", "b"}, {6, 0, 6}},
        {"CJK breaks anywhere",
         "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97\xe7\xac\xa6",
         25,
         {"\xe4\xb8\xad\xe6\x96\x87", "\xe5\xad\x97\xe7\xac\xa6"},
         {20, 20}},
        {"latin word next to CJK moves whole",
         "ab\xe4\xb8\xad"
         "cd",
         20,
         {"ab", "\xe4\xb8\xad", "cd"},
         {12, 10, 12}},
        {"narrower than one letter keeps one a line", "abc", 3, {"a", "b", "c"}, {6, 6, 6}},
        {"no wrap without a width", "aaa bbb ccc", 0, {"aaa bbb ccc"}, {66}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.label);
        Label* l = Label::createWithTTF(c.text, "fonts/BRLNSDB.TTF", 10, Size(c.width, 0));
        EXPECT_EQ(c.lines, linesOf(l));
        // Stops the test on a mismatch, because the loop below indexes the label's lines by the
        // expected count.
        ASSERT_EQ(c.widths.size(), l->getLineCount());
        for (std::size_t i = 0; i < c.widths.size(); ++i) EXPECT_FLOAT_EQ(c.widths[i], l->getLines()[i].width) << i;
        // A set width becomes the content width even if the lines are narrower. Using the first
        // width otherwise is enough because the only case without a width has a single line.
        const float expectedWidth = c.width > 0 ? c.width : c.widths[0];
        EXPECT_FLOAT_EQ(expectedWidth, l->getContentSize().width);
        EXPECT_FLOAT_EQ(12.f * static_cast<float>(c.lines.size()), l->getContentSize().height);
    }
}

// A zero dimension means "use the measured value", separately for width and height. Size(30, 0)
// wraps into three lines of 12 and so is 36 high; Size(30, 100) wraps the same way but reports
// 100.
TEST_F(Labels, ContentSizeTakesEachDimensionThatIsSet) {
    struct Case {
        Size dimensions;
        Size size;
    } cases[] = {
        {Size(0, 0), Size(66, 12)},     {Size(100, 0), Size(100, 12)}, {Size(30, 0), Size(30, 36)},
        {Size(30, 100), Size(30, 100)}, {Size(0, 50), Size(66, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dimensions.width << "x" << c.dimensions.height);
        Label* l = Label::createWithTTF("aaa bbb ccc", "", 10, c.dimensions);
        EXPECT_EQ(c.size, l->getContentSize());
        EXPECT_EQ(c.dimensions, l->getDimensions());
    }
}

// A line's offset is its spare room, halved for Center and taken whole for Right. With "ab" 12
// wide and "abcd" 24, a width of 60 centres them at 24 and 18 and right-aligns them at 48 and 36.
// Without a width, the widest line sets the room, so "abcd" stays at 0.
TEST_F(Labels, AlignmentPlacesLinesInsideTheContentWidth) {
    struct Case {
        TextAlignment align;
        float width;
        std::vector<float> xs;
    } cases[] = {
        {TextAlignment::Left, 0, {0, 0}},      {TextAlignment::Center, 0, {6, 0}},   {TextAlignment::Right, 0, {12, 0}},
        {TextAlignment::Center, 60, {24, 18}}, {TextAlignment::Right, 60, {48, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.align) << " in " << c.width);
        Label* l = Label::createWithTTF("ab\nabcd", "", 10, Size(c.width, 0), c.align);
        ASSERT_EQ(2u, l->getLineCount());
        EXPECT_FLOAT_EQ(c.xs[0], l->getLines()[0].x);
        EXPECT_FLOAT_EQ(c.xs[1], l->getLines()[1].x);
        // Alignment never changes the size.
        EXPECT_FLOAT_EQ(c.width > 0 ? c.width : 24.f, l->getContentSize().width);
    }
    Label* l = Label::createWithTTF("ab\nabcd", "", 10);
    // Changing the alignment afterwards must move the existing lines: 24 - 12 = 12.
    l->setAlignment(TextAlignment::Right);
    EXPECT_EQ(TextAlignment::Right, l->getAlignment());
    EXPECT_FLOAT_EQ(12.f, l->getLines()[0].x);
}

TEST_F(Labels, SetStringUpdatesTextLinesAndSize) {
    Label* l = Label::createWithTTF("0", "fonts/BRLNSDB.TTF", 25);
    EXPECT_EQ(Size(15, 30), l->getContentSize());
    const struct {
        const char* text;
        Size size;
    } steps[] = {{"120", Size(45, 30)}, {"120", Size(45, 30)},   {"1\n2", Size(15, 60)},
                 {"", Size(0, 0)},      {"1\n22", Size(30, 60)}, {"7", Size(15, 30)}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        l->setString(s.text);
        EXPECT_EQ(s.text, l->getString());
        EXPECT_EQ(s.size, l->getContentSize());
    }
    EXPECT_EQ(std::vector<std::string>{"7"}, linesOf(l));
}

// Setting a width wraps the stored text again, and going back to zero restores the single line, so
// wrapping must not alter the string itself.
TEST_F(Labels, SetDimensionsRewrapsTheText) {
    Label* l = Label::createWithTTF("aaa bbb ccc", "", 10);
    EXPECT_EQ(1u, l->getLineCount());
    l->setDimensions(Size(30, 0));
    EXPECT_EQ((std::vector<std::string>{"aaa", "bbb", "ccc"}), linesOf(l));
    EXPECT_EQ(Size(30, 36), l->getContentSize());
    l->setDimensions(Size(0, 0));
    EXPECT_EQ(Size(66, 12), l->getContentSize());
}

// Describes the glyphs 0, 1 and + (ids 48, 49 and 43). Their advances differ from their drawn
// widths, so a label that summed the wrong field would fail: "100" is 14 + 22 + 22 = 58 by advance
// but 52 by width.
const char* kNumFont =
    "info face=\"num\" size=32 bold=0 italic=0\n"
    "common lineHeight=40 base=30 scaleW=256 scaleH=256 pages=1 packed=0\n"
    "page id=0 file=\"num.png\"\n"
    "chars count=3\n"
    "char id=48   x=0  y=0 width=20 height=30 xoffset=0 yoffset=0 xadvance=22 page=0 chnl=0\n"
    "char id=49   x=20 y=0 width=12 height=30 xoffset=1 yoffset=0 xadvance=14 page=0 chnl=0\n"
    "char id=43   x=40 y=0 width=16 height=30 xoffset=0 yoffset=0 xadvance=18 page=0 chnl=0\n";

// Height is the font's line height of 40 per line, so "1\n00" is 80 high and as wide as its second
// line, 22 + 22 = 44.
TEST_F(Labels, BitmapFontLabelMeasuresWithTheFontFile) {
    write("bmFont/num.fnt", kNumFont);
    const struct {
        const char* text;
        Size size;
    } cases[] = {
        {"100", Size(58, 40)},   {"+10", Size(54, 40)},
        {"1\n00", Size(44, 80)}, {"10x", Size(36, 40)},  // no glyph for x: nothing drawn, no advance
        {"", Size(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label* l = Label::createWithBMFont("bmFont/num.fnt", c.text, TextAlignment::Right);
        EXPECT_EQ(c.size, l->getContentSize());
        EXPECT_EQ(Label::FontKind::Bitmap, l->getFontKind());
        EXPECT_EQ("bmFont/num.fnt", l->getFontFile());
        EXPECT_EQ(TextAlignment::Right, l->getAlignment());
        EXPECT_FLOAT_EQ(40.f, l->getLineHeight());
        EXPECT_EQ(Vec2(0.5f, 0.5f), l->getAnchorPoint());
    }
    Label* l = Label::createWithBMFont("bmFont/num.fnt", "1");
    l->setString("1001");
    EXPECT_EQ(Size(72, 40), l->getContentSize());
}

// Covers a missing file, a description without a common line and a line height of zero. In all
// three the cell is 0.6 * 32 wide and 32 high, and the advance of 50 given for "1" is ignored. The
// lookup still returns an object that can be asked whether it loaded.
TEST_F(Labels, BitmapFontFallsBackToAFixedCellWhenItCannotBeRead) {
    write("bmFont/nocommon.fnt", "info face=\"x\"\nchar id=49 xadvance=50\n");
    write("bmFont/zero.fnt", "common lineHeight=0\nchar id=49 xadvance=50\n");
    for (const char* file : {"bmFont/none.fnt", "bmFont/nocommon.fnt", "bmFont/zero.fnt"}) {
        SCOPED_TRACE(file);
        Label* l = Label::createWithBMFont(file, "123");
        EXPECT_FLOAT_EQ(3 * 0.6f * 32.f, l->getContentSize().width);
        EXPECT_FLOAT_EQ(32.f, l->getContentSize().height);
        EXPECT_FALSE(BitmapFont::get(file)->isLoaded());
    }
}

// With CRLF line ends the carriage return must not end up in the last value of a line. A character
// the font lacks has an advance of 0.
TEST_F(Labels, BitmapFontFileParsing) {
    auto crlf = BitmapFont::fromText("crlf.fnt",
                                     "common lineHeight=24 base=20\r\nchar id=65 xadvance=9\r\n"
                                     "page id=0 file=\"crlf_0.png\"\r\n");
    EXPECT_TRUE(crlf->isLoaded());
    EXPECT_FLOAT_EQ(24.f, crlf->lineHeight());
    EXPECT_FLOAT_EQ(9.f, crlf->advance('A'));
    EXPECT_FLOAT_EQ(0.f, crlf->advance('B'));
    EXPECT_EQ("crlf_0.png", crlf->pageFile());

    // Key names must match whole: "xadvance2" or "lineHeightX" are other keys.
    auto strict =
        BitmapFont::fromText("s.fnt", "common lineHeightX=99 lineHeight=30\nchar id=66 xadvance2=7 xadvance=11\n");
    EXPECT_FLOAT_EQ(30.f, strict->lineHeight());
    EXPECT_FLOAT_EQ(11.f, strict->advance('B'));

    // A wide code point is looked up by its value.
    auto cjk = BitmapFont::fromText("c.fnt", "common lineHeight=30\nchar id=20013 xadvance=28\n");
    // 0x4E2D is 20013 in decimal, the id written in the font text.
    EXPECT_FLOAT_EQ(28.f, cjk->advance(0x4E2D));
}

// The pages are listed out of order and id 0 appears twice: lookup goes by id, and the first entry
// for an id wins, so page 0 is two_0.png. Page paths are joined to the font's own folder, and an
// unknown page gives an empty path.
TEST_F(Labels, BitmapFontGlyphsAndPagesForDrawing) {
    auto font = BitmapFont::fromText("bmFont/two.fnt",
                                     "common lineHeight=30\n"
                                     "page id=1 file=\"two_1.png\"\n"
                                     "page id=0 file=\"two_0.png\"\n"
                                     "page id=0 file=\"later.png\"\n"
                                     "char id=65 x=3 y=4 width=10 height=12 xoffset=-1 yoffset=5 xadvance=11 page=1\n"
                                     "char id=66 xadvance=7\n"
                                     "char id=67 x=99999999 width=5 xadvance=6\n");
    const BitmapFont::Glyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::vector<float>({a->x, a->y, a->width, a->height, a->xoffset, a->yoffset, a->xadvance}),
              std::vector<float>({3, 4, 10, 12, -1, 5, 11}));
    EXPECT_EQ(a->page, 1);
    const BitmapFont::Glyph* b = font->glyph('B');  // only the advance: nothing to draw
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::vector<float>({b->width, b->height, b->xadvance}), std::vector<float>({0, 0, 7}));
    EXPECT_EQ(b->page, 0);
    // An out-of-range coordinate is replaced by 0 while the glyph itself is kept.
    EXPECT_FLOAT_EQ(font->glyph('C')->x, 0.f);  // no real page is that wide
    EXPECT_EQ(font->glyph('D'), nullptr);
    EXPECT_EQ(font->pageFile(), "two_0.png");
    EXPECT_EQ(font->pagePath(0), "bmFont/two_0.png");
    EXPECT_EQ(font->pagePath(1), "bmFont/two_1.png");
    EXPECT_EQ(font->pagePath(2), "");
    EXPECT_EQ(BitmapFont::fromText("top.fnt", "common lineHeight=9\npage id=0 file=\"p.png\"\n")->pagePath(0), "p.png");
    // A font that is not loaded has no glyphs.
    EXPECT_EQ(BitmapFont::fromText("x.fnt", "char id=65 xadvance=3\n")->glyph('A'), nullptr);
}

// The rewritten file has no effect while the first version is cached, so the second label is still
// 2 * 10 wide and 20 high. After clearing, a new label reads the new numbers, 2 * 30 by 50. The
// label made earlier must keep its font usable past the clear, and lays out "111" as 3 * 10 by 20.
TEST_F(Labels, BitmapFontsAreReadOnceAndLabelsKeepTheirs) {
    write("bmFont/n.fnt", "common lineHeight=20\nchar id=49 xadvance=10\n");
    Label* before = Label::createWithBMFont("bmFont/n.fnt", "11");
    write("bmFont/n.fnt", "common lineHeight=50\nchar id=49 xadvance=30\n");
    EXPECT_EQ(Size(20, 20), Label::createWithBMFont("bmFont/n.fnt", "11")->getContentSize());
    BitmapFont::clearCache();
    EXPECT_EQ(Size(60, 50), Label::createWithBMFont("bmFont/n.fnt", "11")->getContentSize());
    before->setString("111");
    EXPECT_EQ(Size(30, 20), before->getContentSize());
}

TEST_F(Labels, DrawAddsOneTextCommandUnlessEmpty) {
    Scene* scene = Scene::create();
    Label* shown = Label::createWithTTF("Play", "", 20);
    shown->setColor(Color3B(142, 77, 15));
    shown->setOpacity(100);
    Label* empty = Label::createWithTTF("", "", 20);
    scene->addChild(shown);
    scene->addChild(empty);
    Stage::instance().runWithScene(scene);
    // Advances one frame so that the draw list can be read. The loop after it keeps only commands
    // from these two labels, so whatever else the scene draws doesn't affect the count.
    Stage::instance().step(kTicksPerFrame60);
    std::vector<DrawCommand> mine;
    for (const DrawCommand& c : Stage::instance().drawList().commands())
        if (c.node == shown || c.node == empty) mine.push_back(c);
    ASSERT_EQ(1u, mine.size());
    EXPECT_EQ(shown, mine[0].node);
    EXPECT_EQ(DrawCommand::Kind::Text, mine[0].kind);
    // The command carries the measured size, 4 * 12 by 24, along with the label's own colour and
    // opacity.
    EXPECT_EQ(Size(48, 24), mine[0].size);
    EXPECT_EQ(Color3B(142, 77, 15), mine[0].color);
    EXPECT_EQ(100, mine[0].opacity);
}

}  // namespace
