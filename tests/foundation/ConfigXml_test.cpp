/*
 * Exercises a save file of scrambled numbers in XML that is mirrored by a table in memory. Reads
 * are answered from the table and the first one creates or parses the file; a write changes the
 * table and then replaces the file through a temporary and a rename. The tests swap in file
 * operations that fail, die, refuse or count, then forget the statics with reset() to see what a
 * new process would find on disk. Comparing the values before and after that restart tells what
 * the run holds from what was really saved. The fixture fixes the clock and the folder, since both
 * shape the file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tinyxml2.h>
#include <unistd.h>
#include <vector>

#include "engine/FileService.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "support/CountingFileOps.h"
#include "support/DyingFileOps.h"
#include "support/MisuseCheck.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DyingOps;
using testing_support::Step;
using testing_support::stepName;

// The first-run value of Game7/game7 comes from this time, so the clock has to be set by hand
// before the first read creates the file. Changing the constant also means changing that value in
// kFirstRun.
const std::int64_t kNow = 1234567890123;  // stamp = 7890123
// The order matters: tests compare it with the elements as they stand in the file, which run from
// the highest number down. Sections without a first-run value, such as Game22, must be there too,
// as empty elements.
const std::vector<std::string> kSections = {
    "Game22", "Game21", "Game20", "Game19", "Game18", "Game17", "Game16", "Game15", "Game14", "Game13", "Game12",
    "Game11", "Game10", "Game9",  "Game8",  "Game7",  "Game6",  "Game5",  "Game4",  "Game3",  "Game2",  "Game1"};

struct Value {
    const char* section;
    const char* key;
    const char* text;
};

// Every attribute a new file holds. Tests use the size of this list as the base for counting
// entries, so a new first-run value has to be added here for those counts to stay right.
const std::vector<Value> kFirstRun = {
    {"Game1", "game1", "1"},   {"Game4", "game4", "15"},    {"Game5", "game5", "15"},    {"Game7", "game7", "7890123"},
    {"Game9", "game9", "31"},  {"Game14", "game14_1", "1"}, {"Game14", "game14_6", "1"}, {"Game14", "game14_7", "1"},
    {"Game19", "game19", "1"}, {"Game20", "game20", "1"}};

// Works on its own copy because encodeWithNum changes the string in place. It gives the text as it
// should stand in the file, ready to compare with a stored attribute.
std::string scrambled(std::string text) {
    ConfigXml::encodeWithNum(text);
    return text;
}

using testing_support::fileText;

// Writes straight to disk, past ConfigXml and FileService, so the table does not learn of it. That
// is how the tests play another program, or damage, changing the file. Binary mode and truncation
// leave exactly the given bytes.
void writeFile(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives each test an empty folder, the real file operations, a fixed clock and forgotten statics.
// Tests that install their own operations keep them in local variables, so they hand back nullptr
// before those go out of scope.
class ConfigXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir + "/Nuvelta_config.xml";
        eng::FileService::instance().setWritablePath(dir);
        eng::FileService::instance().setOps(nullptr);
        eng::WallClock::instance().setManual(kNow, {});
        ConfigXml::reset();
    }
    void TearDown() override {
        // Both settings belong to singletons that outlive the test, so they are put back here;
        // otherwise a later test could call into operations that no longer exist or run on the
        // fixed time.
        eng::FileService::instance().setOps(nullptr);
        eng::WallClock::instance().useSystem();
        ConfigXml::reset();
    }

    // A new process: the statics are forgotten, the file stays.
    static void restart() { ConfigXml::reset(); }

    // Lets one test run several cases in the same folder. It has to be followed by restart(): with
    // the table still in memory, the next read would restore the removed file from it instead of
    // starting afresh.
    void clearFolder() const {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    }

    // Reads the element names with the XML parser itself and not through ConfigXml, so the result
    // does not depend on the code under test. A file that cannot be parsed gives an empty list,
    // which fails any comparison with kSections.
    std::vector<std::string> sectionsInFile() const {
        std::vector<std::string> names;
        tinyxml2::XMLDocument doc;
        const std::string bytes = fileText(path);
        if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return names;
        for (auto* el = doc.RootElement()->FirstChildElement(); el; el = el->NextSiblingElement())
            names.push_back(el->Name());
        return names;
    }

    std::vector<ConfigXml::Entry> entriesInFile() const {
        std::vector<ConfigXml::Entry> out;
        // A file that cannot be read is recorded as a failure here, but the helper goes on and
        // returns what it has, so a count checked by the caller may fail as well.
        EXPECT_EQ(ConfigXml::listEntries(path, out), ConfigXml::ParseResult::Read);
        return out;
    }

    // Attribute text as stored in the file, or "<absent>".
    std::string storedInFile(const std::string& section, const std::string& key) const {
        for (const auto& e : entriesInFile())
            if (e.section == section && e.key == key) return e.stored;
        // The marker keeps a missing attribute apart from one stored as empty text. getStrProp
        // gives an empty string in both cases, so it cannot tell them apart.
        return "<absent>";
    }

    std::vector<std::string> leftovers(const std::string& suffix) const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // The size test comes first because the subtraction is unsigned: for a name shorter
            // than the suffix it would wrap round to a huge position, and compare would throw.
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(name);
        }
        return found;
    }

    testing_support::TempFolder tempFolder;
    // Built from tempFolder, so it must stay declared after it: members are initialised in the
    // order of declaration. Dropping the slash also means the writable path is handed over without
    // one, and ConfigXml has to put it in.
    const std::string dir = tempFolder.path().substr(0, tempFolder.path().size() - 1);  // without the last '/'
    std::string path;
};

TEST_F(ConfigXmlTest, FirstReadCreatesTheFileWithSectionsAndFirstRunValues) {
    ASSERT_FALSE(fs::exists(path));
    EXPECT_EQ(ConfigXml::getProp("Game1", "game1"), 1);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(ConfigXml::dynamicPath, path);

    const std::string bytes = fileText(path);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << bytes;
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(bytes.data(), bytes.size()), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(doc.RootElement()->Name(), "config");
    // Compares order as well as names, so this also pins the place of each section in a new file.
    EXPECT_EQ(sectionsInFile(), kSections);

    const auto entries = entriesInFile();
    ASSERT_EQ(entries.size(), kFirstRun.size());  // nothing else, Game21/Game22 empty
    for (std::size_t i = 0; i < kFirstRun.size(); ++i) {
        const Value& v = kFirstRun[i];
        SCOPED_TRACE(std::string(v.section) + "/" + v.key);
        // These reads come from the table, while the two checks after them go to the file.
        // Together they show that both hold the same value, one plain and one scrambled.
        EXPECT_EQ(ConfigXml::getProp(v.section, v.key), std::atoi(v.text));
        EXPECT_EQ(storedInFile(v.section, v.key), scrambled(v.text));
        EXPECT_NE(storedInFile(v.section, v.key), v.text);  // never plain
    }
    // The new file is written from the table in one go: nothing to parse back.
    EXPECT_EQ(ConfigXml::parseCount, 0u);
}

TEST_F(ConfigXmlTest, FirstReadOfAKeyOutsideTheFirstRunValuesIsZero) {
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"Game2", "game2"}, {"Game3", "game3"}, {"Game20", "language"}, {"Game1", "dateAdDate"}, {"Game21", "game21"}};
    // The first read is the one that creates the file, so this key takes the path through
    // creation, while the loop below asks again once the file is there.
    EXPECT_EQ(ConfigXml::getProp(keys[0].first, keys[0].second), 0);
    EXPECT_TRUE(fs::exists(path));
    for (const auto& k : keys) EXPECT_EQ(ConfigXml::getProp(k.first, k.second), 0) << k.first << "/" << k.second;
}

TEST_F(ConfigXmlTest, WriteThenReadReturnsTheNewValueNowAndAfterRestart) {
    ConfigXml::getProp("Game1", "game1");
    // The value is written twice so that the second write replaces an attribute and does not just
    // add one. The restart then makes the reads come from the file, where 15 for game5 shows that
    // untouched values survive the rewrites.
    ConfigXml::setProp("Game3", "game3", "250", false);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 250);
    ConfigXml::setProp("Game3", "game3", "7", false);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 7);
    ConfigXml::setProp("Game4", "game4", "3", false);
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 7);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 3);
    EXPECT_EQ(ConfigXml::getProp("Game5", "game5"), 15);
}

TEST_F(ConfigXmlTest, AnAttributeKeepsItsPlaceWhenRewritten) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game18", "game18_phone", "1", false);
    ConfigXml::setProp("Game18", "game18_snack", "1", false);
    // Rewriting the first key after the second was added is the point of the test: a write that
    // removed and appended the attribute would turn the order round.
    ConfigXml::setProp("Game18", "game18_phone", "0", false);
    std::vector<std::string> keys;
    for (const auto& e : entriesInFile())
        if (e.section == "Game18") keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"game18_phone", "game18_snack"}));
    EXPECT_EQ(ConfigXml::getProp("Game18", "game18_phone"), 0);
}

TEST_F(ConfigXmlTest, ReadsAfterOurOwnWritesTrustTheTableAndAFileChangedElsewhereIsParsedAgain) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game2", "game2", "10", false);
    ConfigXml::setProp("Game3", "game3", "12", false);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 10);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 12);
    // Still zero after three writes and six reads, since a file that this run wrote itself does
    // not have to be parsed to be believed.
    EXPECT_EQ(ConfigXml::parseCount, 0u);

    // Another program changes the file while the game runs: the next write keeps its
    // value and the read after it parses the file instead of trusting the table.
    tinyxml2::XMLDocument doc;
    // The edit goes through a separate document, so the table still says 15 for game4 when the
    // next setProp runs. If that write went out from the table alone, the 3 would be lost.
    ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    doc.RootElement()->FirstChildElement("Game4")->SetAttribute("game4", scrambled("3").c_str());
    ASSERT_EQ(doc.SaveFile(path.c_str()), tinyxml2::XML_SUCCESS);
    ConfigXml::setProp("Game2", "game2", "11", false);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 3);
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 11);
    EXPECT_EQ(ConfigXml::parseCount, 1u);
    ConfigXml::getProp("Game3", "game3");
    // One parse is enough to bring the table up to date, and the reads after it are served from
    // memory again.
    EXPECT_EQ(ConfigXml::parseCount, 1u);

    restart();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 11);
    // The count is cleared by the restart too, so this 1 is the new run's own parse and not the
    // one counted above.
    EXPECT_EQ(ConfigXml::parseCount, 1u);  // a new process parses once
}

TEST_F(ConfigXmlTest, ScrambledValuesRoundTripThroughTheFile) {
    struct Case {
        const char* text;
        int asInt;
        unsigned asUnsigned;
    };
    // The two readers disagree on purpose outside the range they share. "3000000000" is too large
    // for an int and stops at INT_MAX, while "-5" read as unsigned wraps to 4294967296 - 5 =
    // 4294967291. That wrap is what brings 3000000000 back from the text "-1294967296".
    const Case cases[] = {{"0", 0, 0u},
                          {"-5", -5, 4294967291u},
                          {"2147483647", INT_MAX, 2147483647u},
                          {"4294967295", INT_MAX, 4294967295u},
                          {"3000000000", INT_MAX, 3000000000u},
                          {"-1294967296", -1294967296, 3000000000u},  // 3e9 written with "%d"
                          {"", 0, 0u}};
    ConfigXml::getProp("Game1", "game1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value '") + c.text + "'");
        std::string text = c.text;
        ConfigXml::encodeWithNum(text);
        if (!std::string(c.text).empty()) {
            EXPECT_NE(text, c.text);
        }
        ConfigXml::decodeWithNum(text);
        EXPECT_EQ(text, c.text);

        ConfigXml::setProp("Game2", "game2", c.text, false);
        // getStrProp hands out the text as stored, still scrambled, so callers who want the plain
        // text have to decode it. getProp and getUProp do that themselves.
        EXPECT_EQ(ConfigXml::getStrProp("Game2", "game2"), scrambled(c.text));
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), c.asInt);
        EXPECT_EQ(ConfigXml::getUProp("Game2", "game2"), c.asUnsigned);
        // Repeats the read from the file, since the checks above could be met by the table alone.
        restart();
        EXPECT_EQ(ConfigXml::getUProp("Game2", "game2"), c.asUnsigned);
    }
}

// Pins the number parsing without any file: one optional sign, then digits up to the first other
// character. Leading space is not skipped, unlike with atoi, and a text with no digits is 0.
// Values out of range stop at the nearest limit instead of overflowing.
TEST(ConfigXmlNumbers, ReadersTakeSignAndLeadingDigitsAndSaturate) {
    struct Case {
        std::string text;
        int asInt;
        unsigned asUnsigned;
    };
    // Two literals are split so that the 5 is not taken into the hex escape nor the 2 into the
    // octal one, and the explicit length 3 keeps the zero byte inside the string. For unsigned,
    // negatives wrap down to INT_MIN and anything lower is 0: "-2147483648" gives 2147483648, but
    // "-2147483649" gives 0.
    const Case cases[] = {{"", 0, 0u},
                          {"007", 7, 7u},
                          {"12abc", 12, 12u},
                          {"abc", 0, 0u},
                          {"+7", 7, 7u},
                          {"-", 0, 0u},
                          {"+", 0, 0u},
                          {"--5", 0, 0u},
                          {" 5", 0, 0u},
                          {"\xff"
                           "5",
                           0, 0u},
                          {"5\xff", 5, 5u},
                          {std::string("1\0"
                                       "2",
                                       3),
                           1, 1u},
                          {"2147483648", INT_MAX, 2147483648u},
                          {"-2147483648", INT_MIN, 2147483648u},
                          {"-2147483649", INT_MIN, 0u},
                          {"4294967296", INT_MAX, UINT_MAX},
                          {"99999999999999999999999999999999", INT_MAX, UINT_MAX},
                          {"-99999999999999999999999999999999", INT_MIN, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(ConfigXml::parseInt(c.text), c.asInt);
        EXPECT_EQ(ConfigXml::parseUInt(c.text), c.asUnsigned);
    }
}

// Stored numbers must be able to stand in an attribute without escaping, so no scrambled digit or
// minus may become a space, a control character or one of XML's special characters. The shift
// depends on the position, so each character is tried at sixteen of them; the longest 32-bit
// number, "-2147483648", has eleven.
TEST(ConfigXmlScramble, DigitsAndMinusStayPlainAttributeCharactersAtPositions0To15) {
    for (char c : std::string("-0123456789")) {
        std::string text(16, c);
        ConfigXml::encodeWithNum(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(text[i]);
            SCOPED_TRACE(std::string("char '") + c + "' at " + std::to_string(i) + " -> " + std::to_string(b));
            EXPECT_GT(b, ' ');
            EXPECT_LT(b, 127);
            EXPECT_EQ(std::string("<>&\"'").find(static_cast<char>(b)), std::string::npos);
        }
        ConfigXml::decodeWithNum(text);
        EXPECT_EQ(text, std::string(16, c));
    }
}

TEST(ConfigXmlScramble, EveryByteValueRoundTripsAtEveryPosition) {
    std::string text;
    // Two rounds make a text of 512 bytes in which value b stands at positions b and b + 256, so
    // both the byte and the position run past 255. Zero bytes are included, which means the length
    // must come from the string and not from a terminator.
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b) text.push_back(static_cast<char>(b));
    std::string copy = text;
    ConfigXml::encodeWithNum(copy);
    EXPECT_NE(copy, text);
    ConfigXml::decodeWithNum(copy);
    EXPECT_EQ(copy, text);
}

// Entries are looked up by section and key together. The keys here are reused across sections, so
// a lookup by key alone would return a value where the last three expect 0.
TEST_F(ConfigXmlTest, TheSameKeyNameInTwoSectionsIsTwoEntries) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game2", "game2", "777", false);
    ConfigXml::setProp("Game2", "game1_5", "1", false);
    ConfigXml::setProp("Game1", "game1", "9", false);
    ConfigXml::setProp("Game3", "game1", "4", false);
    const Value expected[] = {{"Game1", "game1", "9"},  {"Game2", "game2", "777"}, {"Game2", "game1_5", "1"},
                              {"Game3", "game1", "4"},  {"Game1", "game2", "0"},   {"Game2", "game1", "0"},
                              {"Game1", "game1_5", "0"}};
    for (const Value& v : expected)
        EXPECT_EQ(ConfigXml::getProp(v.section, v.key), std::atoi(v.text)) << v.section << "/" << v.key;
}

// Empty text is stored as an attribute that exists but holds nothing. Reading it as a number has
// to give 0, just as a missing key does.
TEST_F(ConfigXmlTest, ATextThatUnscramblesToEmptyReadsZero) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game6", "game6", "", false);
    EXPECT_EQ(storedInFile("Game6", "game6"), "");
    EXPECT_EQ(ConfigXml::getStrProp("Game6", "game6"), "");
    EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 0);
    EXPECT_EQ(ConfigXml::getUProp("Game6", "game6"), 0u);
}

TEST_F(ConfigXmlTest, RawValuesAreStoredUnscrambled) {
    ConfigXml::getProp("Game1", "game1");
    // The last argument says that the text is already in its stored form, so it goes into the file
    // as it is. Passing true with a plain number makes it unreadable as a number: '5' is 53, and
    // 53 - 42 is 11, a control character.
    ConfigXml::setProp("Game6", "game6", "5", true);
    EXPECT_EQ(storedInFile("Game6", "game6"), "5");
    // Reading always unscrambles: '5' - 42 is no digit.
    EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 0);
}

TEST_F(ConfigXmlTest, AnUnknownSectionOrAnInvalidKeyChangesNothing) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game6", "game6", "3", false);
    const std::size_t before = entriesInFile().size();
    // Section names are matched with case, so "game6" is not a section. The keys that follow are
    // ones XML does not allow as attribute names: with a space, empty, starting with a digit or
    // holding a quote. Writing any of these out would leave a file that no longer parses.
    const std::pair<const char*, const char*> writes[] = {
        {"Game99", "game99"}, {"game6", "game6"}, {"Game6", "bad key"}, {"Game6", ""},
        {"Game6", "1abc"},    {"Game6", "a\"b"},  {"Game6", nullptr},   {nullptr, "game6"}};
    for (const auto& w : writes) {
        SCOPED_TRACE(std::string(w.first ? w.first : "(null)") + "/" + (w.second ? w.second : "(null)"));
        ConfigXml::setProp(w.first, w.second, "8", false);
        // Checked after each write, because listing the file also proves that it can still be
        // read.
        EXPECT_EQ(entriesInFile().size(), before);
        EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 3);
    }
    EXPECT_EQ(ConfigXml::getProp("Game99", "game99"), 0);
    EXPECT_TRUE(leftovers(".tmp").empty());
    EXPECT_TRUE(leftovers("-1").empty());  // nothing was taken for damaged
}

TEST_F(ConfigXmlTest, SetPropBeforeAnyReadStartsFromTheFirstRunValues) {
    // With no file and no earlier read, the write itself has to lay down the first-run values
    // before it applies the change. Otherwise the new file would hold game2 alone and the player
    // would start with 0 in game4.
    ConfigXml::setProp("Game2", "game2", "50", false);
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 50);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
    EXPECT_EQ(ConfigXml::getProp("Game7", "game7"), 7890123);
    EXPECT_EQ(sectionsInFile(), kSections);
}

// --- Crash safety -------------------------------------------------------------

// Fails one step of a durable write as the system would report it.
class FailingOps : public eng::FileOps {
public:
    // One instance fails at one step and passes the others to the real operations, so the steps
    // before the failure really happen on disk and there is something to clean up.
    explicit FailingOps(Step failAt) : failAt_(failAt) {}
    int open(const std::string& p) override { return failAt_ == Step::Open ? -1 : real().open(p); }
    bool write(int fd, const char* data, std::size_t size) override {
        if (failAt_ != Step::Write) return real().write(fd, data, size);
        // Half of the bytes reach the temporary, as on a disk that fills up. If that file were
        // ever renamed into place the save would be cut short, so the writer has to stop at the
        // false returned here.
        real().write(fd, data, size / 2);  // a short write, then an error
        return false;
    }
    bool sync(int fd) override { return failAt_ != Step::Sync && real().sync(fd); }
    bool close(int fd) override {
        // The descriptor is really closed before the failure is reported; otherwise each failed
        // write in the loops below would leak one.
        const bool ok = real().close(fd);
        return failAt_ != Step::Close && ok;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return failAt_ != Step::Rename && real().rename(from, to);
    }
    bool syncDir(const std::string& d) override { return failAt_ != Step::SyncDir && real().syncDir(d); }
    bool remove(const std::string& p) override { return real().remove(p); }

private:
    static eng::FileOps& real() { return eng::FileOps::posix(); }
    Step failAt_;
};

TEST_F(ConfigXmlTest, AFailedWriteAtAnyStepLeavesTheOldFileAndNoTemporary) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game2", "game2", "100", false);
    const std::string oldBytes = fileText(path);
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);

    // SyncDir is left out of this list because it comes after the rename, when the new file is
    // already in place; it has its own case at the end. The file stays the same through the whole
    // loop, so oldBytes is taken once.
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        SCOPED_TRACE(std::string("failing step ") + stepName(step));
        FailingOps ops(step);
        eng::FileService::instance().setOps(&ops);
        // Counted afresh for each step, as the records pile up over the test. Two writes follow,
        // so at least two new records are due.
        const std::size_t before = testing_support::misuseSoFar().size();
        ConfigXml::setProp("Game2", "game2", "200", false);
        ConfigXml::setProp("Game17", "game17_3", "1", false);
        EXPECT_GE(testing_support::misuseSoFar().size(), before + 2) << "each failed write is recorded";
        eng::FileService::instance().setOps(nullptr);

        EXPECT_TRUE(leftovers(".tmp").empty());
        EXPECT_EQ(fileText(path), oldBytes);
        // This run keeps what it set; only the file is behind.
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 200);
        EXPECT_EQ(ConfigXml::getProp("Game17", "game17_3"), 1);
        // Forgetting the table throws away the 200 that was never saved, which shows that the file
        // still holds the old value and also sets up the next step from 100.
        restart();
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 100);
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
    }

    // The rename is the commit point: a failed folder sync after it keeps the new file.
    FailingOps late(Step::SyncDir);
    eng::FileService::instance().setOps(&late);
    ConfigXml::setProp("Game2", "game2", "200", false);
    eng::FileService::instance().setOps(nullptr);
    EXPECT_TRUE(leftovers(".tmp").empty());
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 200);
}

TEST_F(ConfigXmlTest, ACrashAtAnyStepLeavesTheOldOrTheNewFile) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    ConfigXml::getProp("Game1", "game1");
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncDir, Step::None}) {
        SCOPED_TRACE(std::string("crash at ") + stepName(step));
        // An earlier round may have committed 200, so the value is put back and the bytes are read
        // again before each simulated crash.
        ConfigXml::setProp("Game2", "game2", "100", false);
        const std::string oldBytes = fileText(path);

        DyingOps ops(step);
        eng::FileService::instance().setOps(&ops);
        ConfigXml::setProp("Game2", "game2", "200", false);
        eng::FileService::instance().setOps(nullptr);

        restart();
        // The rename comes before the folder sync, so a crash at SyncDir already finds the new
        // file under its real name. A crash at any earlier step must leave the old one.
        const bool committed = step == Step::SyncDir || step == Step::None;
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), committed ? 200 : 100);
        if (!committed) {
            EXPECT_EQ(fileText(path), oldBytes);
        }
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
        // A crash may leave a half-written temporary, but the save itself is whole, so the restart
        // must not take it for damaged.
        EXPECT_TRUE(leftovers(".damaged-1").empty());

        // The next run writes normally, whatever the crash left behind.
        ConfigXml::setProp("Game3", "game3", "9", false);
        EXPECT_TRUE(leftovers(".tmp").empty());
        EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 9);
    }
}

TEST_F(ConfigXmlTest, ACrashWhileCreatingTheFileLeavesNoFileOrAWholeFirstRunFile) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);  // the simulated failures
    for (Step step : testing_support::kEveryStep) {
        SCOPED_TRACE(std::string("crash at ") + stepName(step));
        // Both calls are needed for a true first start: no file on disk and no table in memory
        // that could rebuild it.
        clearFolder();
        restart();
        DyingOps ops(step);
        eng::FileService::instance().setOps(&ops);
        ConfigXml::getProp("Game1", "game1");
        eng::FileService::instance().setOps(nullptr);

        EXPECT_EQ(fs::exists(path), testing_support::committedBefore(step));
        // After the restart the values are right either way: they are read from the file if it
        // landed, or a new first-run file is made if it did not.
        restart();
        for (const Value& v : kFirstRun) EXPECT_EQ(ConfigXml::getProp(v.section, v.key), std::atoi(v.text)) << v.key;
    }
}

TEST_F(ConfigXmlTest, AWriteAfterTheFirstRunFileFailedToLandStartsFromTheFirstRunValues) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);  // the simulated failures
    FailingOps failing(Step::Rename);
    eng::FileService::instance().setOps(&failing);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);  // not saved, but held by this run
    eng::FileService::instance().setOps(nullptr);
    // Nothing is on disk, so the write below cannot build on a file. It has to take the first-run
    // values from the table, or they would be missing after the restart.
    ASSERT_FALSE(fs::exists(path));

    ConfigXml::setProp("Game3", "game3", "5", false);
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    for (const Value& v : kFirstRun) EXPECT_EQ(ConfigXml::getProp(v.section, v.key), std::atoi(v.text)) << v.key;
}

// --- Group writes ---------------------------------------------------------------

using Group = std::vector<ConfigXml::Change>;

// The balances of a store purchase, and a key that only the new group has.
const Group kOldGroup = {{"Game7", "game7", "100"},
                         {"Game4", "game4", "5"},
                         {"Game8", "game8", "10"},
                         {"Game3", "game3", "20"},
                         {"Game2", "game2", "3000"}};
// Each key shared with the old group has a different value here, and whichGroup relies on that:
// with an equal value, one entry would count for both groups and the answer would be "mixed".
const Group kNewGroup = {{"Game7", "game7", "200"}, {"Game4", "game4", "6"},    {"Game8", "game8", "11"},
                         {"Game3", "game3", "15"},  {"Game2", "game2", "3500"}, {"Game17", "game17_3", "1"}};

// "old", "new" or "mixed": what the file holds of the two groups.
std::string whichGroup() {
    int oldCount = 0;
    int newCount = 0;
    for (const Group* g : {&kOldGroup, &kNewGroup}) {
        for (const auto& c : *g) {
            std::string text = ConfigXml::getStrProp(c.section.c_str(), c.key.c_str());
            ConfigXml::decodeWithNum(text);
            // An entry counts for the group whose text it matches. A complete old group gives 5
            // and 0, a complete new one 0 and 6; three keys from each side would give neither and
            // so count as mixed.
            if (text == c.value) ++(g == &kOldGroup ? oldCount : newCount);
        }
    }
    // The sixth key is in the new group only, so for "old" it has to be missing altogether. This
    // catches a write that added the key while the balances stayed as they were.
    const bool newKeyAbsent = ConfigXml::getStrProp("Game17", "game17_3").empty();
    if (oldCount == static_cast<int>(kOldGroup.size()) && newCount == 0 && newKeyAbsent) return "old";
    if (newCount == static_cast<int>(kNewGroup.size()) && oldCount == 0) return "new";
    return "mixed";
}

TEST_F(ConfigXmlTest, AGroupIsOneRewriteAndReadsBackWithoutAParse) {
    ConfigXml::getProp("Game1", "game1");
    testing_support::CountingFileOps counting;
    eng::FileService::instance().setOps(&counting);
    EXPECT_TRUE(ConfigXml::setProps(kNewGroup));
    eng::FileService::instance().setOps(nullptr);
    // Six changes make one replacement of the file. Six separate setProp calls would replace it
    // six times, and a crash between two of them would leave half a purchase.
    EXPECT_EQ(counting.replacements, 1);
    EXPECT_EQ(whichGroup(), "new");
    EXPECT_EQ(ConfigXml::parseCount, 0u);
    restart();
    EXPECT_EQ(whichGroup(), "new");
    EXPECT_EQ(ConfigXml::getProp("Game9", "game9"), 31);  // the rest of the file is kept
}

// Changes are applied in the order given, so game2 ends as 2. The unknown section and the bad key
// are left out without holding back the others, and setProps still returns true. Two keys are new
// to the file, hence ten first-run entries plus two.
TEST_F(ConfigXmlTest, InAGroupALaterChangeOfTheSameKeyWinsAndInvalidKeysAreSkipped) {
    ConfigXml::getProp("Game1", "game1");
    EXPECT_TRUE(ConfigXml::setProps({{"Game2", "game2", "1"},
                                     {"Game99", "game99", "4"},
                                     {"Game6", "bad key", "4"},
                                     {"Game2", "game2", "2"},
                                     {"Game6", "game6", "3"}}));
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 2);
    EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 3);
    EXPECT_EQ(entriesInFile().size(), kFirstRun.size() + 2);
}

TEST_F(ConfigXmlTest, ACrashAtAnyStepOfAGroupRewriteLeavesTheOldGroupOrTheNewOne) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);  // the simulated failures
    ConfigXml::getProp("Game1", "game1");
    for (Step step : testing_support::kEveryStep) {
        SCOPED_TRACE(std::string("crash at ") + stepName(step));
        clearFolder();
        restart();
        // The statics were just forgotten and the folder is empty, so this call also lays down the
        // first-run values; the check of game9 further down depends on that.
        ASSERT_TRUE(ConfigXml::setProps(kOldGroup));

        DyingOps ops(step);
        eng::FileService::instance().setOps(&ops);
        const bool reported = ConfigXml::setProps(kNewGroup);
        eng::FileService::instance().setOps(nullptr);

        restart();
        const bool committed = testing_support::committedBefore(step);
        EXPECT_EQ(whichGroup(), committed ? "new" : "old");
        // The return value has to agree with what the restart finds: true exactly when the new
        // group reached the file. A caller can then trust it to tell whether the purchase was
        // saved.
        EXPECT_EQ(reported, committed);
        EXPECT_EQ(ConfigXml::getProp("Game9", "game9"), 31);
        EXPECT_TRUE(leftovers(".damaged-1").empty());
    }
}

TEST_F(ConfigXmlTest, AFailedGroupWriteLeavesTheFileWhileTheRunHoldsTheWholeGroupUntilAWriteLands) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);  // the simulated failures
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        SCOPED_TRACE(std::string("failing step ") + stepName(step));
        clearFolder();
        restart();
        ASSERT_TRUE(ConfigXml::setProps(kOldGroup));
        const std::string oldBytes = fileText(path);

        FailingOps ops(step);
        eng::FileService::instance().setOps(&ops);
        EXPECT_FALSE(ConfigXml::setProps(kNewGroup));
        eng::FileService::instance().setOps(nullptr);
        // The disk works again at this point, yet the reads inside whichGroup do not write the
        // pending group out, as the unchanged bytes below show. It takes another write to do that.
        EXPECT_EQ(whichGroup(), "new");  // this run holds the group whole
        EXPECT_EQ(fileText(path), oldBytes);
        EXPECT_TRUE(leftovers(".tmp").empty());

        // The next write that lands carries the group that failed.
        ConfigXml::setProp("Game6", "game6", "1", false);
        // The restart removes the copy in memory, so "new" can now come only from the file,
        // carried there by the write of an unrelated key.
        restart();
        EXPECT_EQ(whichGroup(), "new");
        EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 1);
        EXPECT_EQ(ConfigXml::getProp("Game9", "game9"), 31);
    }
}

TEST_F(ConfigXmlTest, AStartAfterAFailedGroupWriteFindsTheOldGroupWhole) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);  // the simulated failure
    ConfigXml::getProp("Game1", "game1");
    ASSERT_TRUE(ConfigXml::setProps(kOldGroup));
    FailingOps ops(Step::Rename);
    eng::FileService::instance().setOps(&ops);
    EXPECT_FALSE(ConfigXml::setProps(kNewGroup));
    eng::FileService::instance().setOps(nullptr);
    // No write lands between the failure and this restart, so the group held in memory is gone and
    // the file still has the old one complete, without the key that only the new group has.
    restart();
    EXPECT_EQ(whichGroup(), "old");
}

// --- Damage and removal -------------------------------------------------------

TEST_F(ConfigXmlTest, AFileRemovedWhileRunningIsRebuiltBySetPropFromTheTable) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game2", "game1_7", "1", false);
    ConfigXml::setProp("Game10", "game10_1", "3", false);
    ConfigXml::getProp("Game2", "game1_7");
    ConfigXml::setProp("Game4", "game4", "3", false);  // not read back before the removal
    fs::remove(path);

    // The write finds no file and puts the whole table back, not just its own key. The game4 value
    // set last matters most here, as no read had fetched it since it was written.
    ConfigXml::setProp("Game3", "game3", "5", false);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(sectionsInFile(), kSections);
    restart();
    const Value expected[] = {{"Game3", "game3", "5"},     {"Game4", "game4", "3"}, {"Game2", "game1_7", "1"},
                              {"Game10", "game10_1", "3"}, {"Game1", "game1", "1"}, {"Game7", "game7", "7890123"},
                              {"Game14", "game14_6", "1"}, {"Game5", "game5", "15"}};
    for (const Value& v : expected)
        EXPECT_EQ(ConfigXml::getProp(v.section, v.key), std::atoi(v.text)) << v.section << "/" << v.key;
    // The three extra entries are game1_7, game10_1 and game3. The change to game4 replaces a
    // first-run value and so adds nothing to the count.
    EXPECT_EQ(entriesInFile().size(), kFirstRun.size() + 3);
}

TEST_F(ConfigXmlTest, AFileRemovedWhileRunningIsRestoredByTheNextReadNotRestarted) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game4", "game4", "3", false);
    fs::remove(path);
    // The read is answered from the table and puts the file back on the way. Starting again from
    // first-run values would give 15 here and lose the player's progress.
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 3);
    ASSERT_TRUE(fs::exists(path));
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 3);
    EXPECT_EQ(ConfigXml::getProp("Game9", "game9"), 31);
}

TEST_F(ConfigXmlTest, AFileDamagedWhileRunningIsKeptAsideAndRebuiltBySetProp) {
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game4", "game4", "3", false);
    ConfigXml::getProp("Game4", "game4");
    writeFile(path, "garbage <");

    // The write looks at the file before replacing it, finds that it does not parse, moves it
    // aside and writes the table in its place. The garbage is kept byte for byte, and the game4
    // value survives because the run still held it.
    ConfigXml::setProp("Game3", "game3", "5", false);
    EXPECT_EQ(fileText(path + ".damaged-1"), "garbage <");
    EXPECT_EQ(sectionsInFile(), kSections);
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 3);
    EXPECT_EQ(ConfigXml::getProp("Game1", "game1"), 1);
}

TEST_F(ConfigXmlTest, ADamagedFileAtStartIsKeptAsideAndAFirstRunFileIsUsed) {
    // A real save cut in half, as a torn write by some other program would leave it.
    ConfigXml::getProp("Game1", "game1");
    ConfigXml::setProp("Game2", "game2", "999", false);
    const std::string valid = fileText(path);
    // Five ways for a file to be no use: empty, not XML, a declaration with no element after it, a
    // comment with no element, and a save cut in the middle. The third and fourth may look
    // harmless to a parser, but without a root there are no values to read.
    const std::string damaged[] = {"", "this is not xml <", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                   "<!-- no root element -->", valid.substr(0, valid.size() / 2)};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE("damaged file '" + bytes + "'");
        clearFolder();
        writeFile(path, bytes);
        restart();
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 15);
        EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 0);
        EXPECT_EQ(sectionsInFile(), kSections);
        ASSERT_TRUE(fs::exists(path + ".damaged-1"));
        EXPECT_EQ(fileText(path + ".damaged-1"), bytes);
        // Each round starts in an empty folder and may set aside one file, so a second copy would
        // mean that the new first-run file had been judged damaged as well.
        EXPECT_TRUE(leftovers(".damaged-2").empty());
    }
}

TEST_F(ConfigXmlTest, ARootWithAnotherNameKeepsThePlayersValues) {
    writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<other><Game4 game4=\"" + scrambled("7") +
                        "\"/><Game2 game2=\"" + scrambled("4294967291") + "\"/></other>\n");
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
    EXPECT_EQ(ConfigXml::getUProp("Game2", "game2"), 4294967291u);
    // Missing keys of a readable file stay at 0. First-run values are laid down when there is no
    // usable file, so filling them in here would change a save that was accepted as it is.
    EXPECT_EQ(ConfigXml::getProp("Game1", "game1"), 0);  // not put back to first-run values
    EXPECT_TRUE(leftovers(".damaged-1").empty());

    // A write keeps them, names the root as the format does and adds the section the
    // file lacked instead of dropping the value.
    ConfigXml::setProp("Game3", "game3", "5", false);
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(doc.RootElement()->Name(), "config");
}

TEST_F(ConfigXmlTest, AnotherDamagedStartDoesNotOverwriteTheCopyKeptEarlier) {
    writeFile(path, "first <");
    EXPECT_EQ(ConfigXml::getProp("Game5", "game5"), 15);
    writeFile(path, "second <");
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game5", "game5"), 15);
    // The number in the name goes up until it is free, so the copy made first keeps its content
    // and the second gets the next number.
    EXPECT_EQ(fileText(path + ".damaged-1"), "first <");
    EXPECT_EQ(fileText(path + ".damaged-2"), "second <");
}

// --- Files the lenient parser takes in ------------------------------------------

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Whether a strict reader (the parser itself, asked again) takes the file.
bool parsesStrictly(const std::string& bytes) {
    tinyxml2::XMLDocument doc;
    // A successful parse alone is not enough: a document may be accepted without a root element,
    // and there would be nothing in it to read back.
    return doc.Parse(bytes.data(), bytes.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

// The content after the root is tolerated when reading, but must not be carried into the rewritten
// file in a form that fails to parse. With two roots the first one counts, so game4 is 7 and not
// the 9 of the second.
TEST_F(ConfigXmlTest, AWriteNeverLeavesAFileThatDoesNotReadBack) {
    const std::string energy = "<Game4 game4=\"" + scrambled("7") + "\"/>";
    const struct {
        const char* name;
        std::string tail;  // after the root element
    } cases[] = {
        {"stray end tag after the root", "x</g>"},
        {"a second root", "<config><Game4 game4=\"" + scrambled("9") + "\"/></config>"},
        {"a comment after the root", "<!-- kept or not, the values read back -->"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder();
        writeFile(path, kDeclaration + "<config>" + energy + "</config>" + c.tail);
        restart();
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
        ConfigXml::setProp("Game3", "game3", "5", false);
        EXPECT_TRUE(parsesStrictly(fileText(path))) << fileText(path);
        restart();
        EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
        EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
        EXPECT_TRUE(leftovers(".damaged-1").empty()) << "the player was not reset";
    }
}

TEST_F(ConfigXmlTest, AValueThatCannotSurviveTheFileWholeKeepsWhatAReadTakesAndTheRestIsWritten) {
    // "&#13;" reads as a carriage return, which the parser turns into a line feed when
    // it is written out raw: the file would not read back as written.
    writeFile(path, kDeclaration + "<config><Game6 game6=\"" + scrambled("12") + "&#13;x\"/><Game4 game4=\"" +
                        scrambled("7") + "\"/></config>");
    // The stored text is a scrambled 12 followed by a carriage return and an x. Unscrambled, the
    // number ends at the first character that is no digit, so 12 is the value the player has been
    // seeing and the one to keep.
    EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 12);
    ConfigXml::setProp("Game3", "game3", "5", false);
    EXPECT_TRUE(parsesStrictly(fileText(path)));
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 12);
    // The write has replaced the text by the scrambled number alone. The part that would have
    // changed in the file is gone, and the value reads the same before and after.
    EXPECT_EQ(storedInFile("Game6", "game6"), scrambled("12"));
}

// The file has Game4 twice, with 7 in the first copy and 9 in the second. Taking the second at any
// point would change the player's value, and writing to one copy while reading the other would
// make a saved value seem to vanish.
TEST_F(ConfigXmlTest, ASectionThatAppearsTwiceIsReadAndWrittenInItsFirstCopy) {
    writeFile(path, kDeclaration + "<config><Game4 game4=\"" + scrambled("7") + "\"/><Game3 game3=\"" + scrambled("2") +
                        "\"/><Game4 game4=\"" + scrambled("9") + "\" game4x=\"" + scrambled("1") + "\"/></config>");
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 7);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4x"), 0) << "the later copy is never read";

    ConfigXml::setProp("Game4", "game4", "3", false);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 3);
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 3);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 2);
    const std::vector<std::string> sections = sectionsInFile();
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "Game4"), 1) << "one copy per section";
    std::vector<ConfigXml::Entry> listed;
    ASSERT_EQ(ConfigXml::listEntries(path, listed), ConfigXml::ParseResult::Read);
    // The entries left are game4 and game3. The second Game4 is dropped in the rewrite together
    // with game4x, which no read had ever returned.
    EXPECT_EQ(listed.size(), 2u);
}

// The listing has its own way into the file, so it could disagree with the game about which copy
// counts. One entry with the stored form of 7 shows that both pick the first.
TEST_F(ConfigXmlTest, TheToolsListingShowsTheCopyOfASectionThatTheGameReads) {
    writeFile(path, kDeclaration + "<config><Game4 game4=\"" + scrambled("7") + "\"/><Game4 game4=\"" + scrambled("9") +
                        "\"/></config>");
    std::vector<ConfigXml::Entry> listed;
    ASSERT_EQ(ConfigXml::listEntries(path, listed), ConfigXml::ParseResult::Read);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].stored, scrambled("7"));
}

// --- A disk that refuses every write ---------------------------------------------

// Refuses to create any file while refusing is on (a full disk, a read-only folder),
// counting the attempts.
class RefusingOps : public eng::FileOps {
public:
    // A durable write begins by opening its temporary, so counting here counts the attempts to
    // save, including those that are turned away. The other steps go straight to the real
    // operations and work again as soon as refusing is switched off.
    int open(const std::string& p) override {
        ++attempts;
        return refusing ? -1 : real().open(p);
    }
    bool write(int fd, const char* data, std::size_t size) override { return real().write(fd, data, size); }
    bool sync(int fd) override { return real().sync(fd); }
    bool close(int fd) override { return real().close(fd); }
    bool rename(const std::string& from, const std::string& to) override { return real().rename(from, to); }
    bool syncDir(const std::string& d) override { return real().syncDir(d); }
    bool remove(const std::string& p) override { return real().remove(p); }
    bool refusing = true;
    int attempts = 0;

private:
    static eng::FileOps& real() { return eng::FileOps::posix(); }
};

// The log collects lines from the whole process, so a test that compares exact numbers has to
// clear it first.
int linesTagged(const std::string& tag) {
    int n = 0;
    for (const auto& line : eng::Log::lines()) n += line.tag == tag ? 1 : 0;
    return n;
}

TEST_F(ConfigXmlTest, AFirstStartOnADiskThatRefusesWritesHoldsTheRunsValuesAndSavesThemWhenItCan) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    eng::Log::clear();
    RefusingOps disk;
    eng::FileService::instance().setOps(&disk);

    for (const Value& v : kFirstRun) EXPECT_EQ(ConfigXml::getProp(v.section, v.key), std::atoi(v.text)) << v.key;
    ConfigXml::setProp("Game3", "game3", "5", false);
    ConfigXml::setProp("Game19", "game19", "0", false);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    EXPECT_EQ(ConfigXml::getProp("Game19", "game19"), 0);
    EXPECT_FALSE(fs::exists(path));
    // By now one attempt to create the file and two writes have been refused. The line is logged
    // when saving stops working, not for each refusal, so a full disk does not flood the log.
    EXPECT_EQ(linesTagged("ConfigXml"), 1) << "the host hears of it once, not at every write";

    // Reads do not hammer the disk; each write tries again.
    const int attempts = disk.attempts;
    for (int i = 0; i < 5; ++i) ConfigXml::getProp("Game3", "game3");
    // Five reads leave the count alone even though the file is still missing. The write that
    // follows costs exactly one attempt.
    EXPECT_EQ(disk.attempts, attempts);
    ConfigXml::setProp("Game2", "game2", "40", false);
    EXPECT_EQ(disk.attempts, attempts + 1);

    disk.refusing = false;
    ConfigXml::setProp("Game2", "game2", "41", false);
    EXPECT_EQ(linesTagged("ConfigXml"), 2) << "and hears when the save lands again";
    eng::FileService::instance().setOps(nullptr);

    restart();
    for (const Value& v : kFirstRun) {
        // This key was set to 0 above, so its first-run value no longer holds; it is checked on
        // its own below.
        if (std::string(v.key) == "game19") continue;
        EXPECT_EQ(ConfigXml::getProp(v.section, v.key), std::atoi(v.text)) << v.key;
    }
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 5);
    EXPECT_EQ(ConfigXml::getProp("Game19", "game19"), 0);
    EXPECT_EQ(ConfigXml::getProp("Game2", "game2"), 41);
    EXPECT_EQ(sectionsInFile(), kSections);
}

TEST_F(ConfigXmlTest, AFileLeftBehindByRefusedWritesIsNeverReadOverTheRunsValues) {
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    // This write lands, so there is a real file with 5 in it. The refused writes then make that
    // file older than the table, and a read that parsed it again would bring the 5 back.
    ConfigXml::setProp("Game3", "game3", "5", false);
    RefusingOps disk;
    eng::FileService::instance().setOps(&disk);
    ConfigXml::setProp("Game3", "game3", "6", false);
    ConfigXml::setProp("Game4", "game4", "2", false);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 6);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 2);

    disk.refusing = false;
    // The write concerns another key, yet it has to carry the two refused values along with its
    // own, which the reads after the restart confirm.
    ConfigXml::setProp("Game6", "game6", "1", false);
    eng::FileService::instance().setOps(nullptr);
    restart();
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), 6);
    EXPECT_EQ(ConfigXml::getProp("Game4", "game4"), 2);
    EXPECT_EQ(ConfigXml::getProp("Game6", "game6"), 1);
}

// --- The committed fixture pins the scrambling ------------------------------------

const std::string kFixture = std::string(NUVELTA_SOURCE_DIR) + "/tests/foundation/fixtures/Nuvelta_config.xml";

// What the fixture holds beyond the first-run values (written in this order).
const std::vector<Value> kFixtureWrites = {{"Game1", "game1", "510"},        {"Game1", "dateAdDate", "1251227"},
                                           {"Game2", "game2", "4294967295"}, {"Game2", "game1_12", "1"},
                                           {"Game3", "game3", "-5"},         {"Game6", "game6", "0"},
                                           {"Game8", "game8", "299"},        {"Game13", "game13_101", "4"},
                                           {"Game20", "language", "2"},      {"Game15", "game15_236", "123456789"}};

TEST_F(ConfigXmlTest, TheCommittedFixtureDecodesToItsKnownValues) {
    ASSERT_TRUE(fs::exists(kFixture)) << kFixture;
    fs::copy_file(kFixture, path);
    std::map<std::pair<std::string, std::string>, std::string> final;  // later writes win
    // The order of the two lists matters: game1 is in both, and the 510 written later must replace
    // the first-run 1. Ten entries and ten more with one in common make the 19 checked below.
    for (const auto* list : {&kFirstRun, &kFixtureWrites})
        for (const Value& v : *list) final[{v.section, v.key}] = v.text;
    ASSERT_EQ(final.size(), 19u);
    for (const auto& [at, value] : final) {
        SCOPED_TRACE(at.first + "/" + at.second);
        std::string text = ConfigXml::getStrProp(at.first.c_str(), at.second.c_str());
        ConfigXml::decodeWithNum(text);
        EXPECT_EQ(text, value);
    }
    EXPECT_EQ(ConfigXml::getUProp("Game2", "game2"), 4294967295u);
    EXPECT_EQ(ConfigXml::getProp("Game3", "game3"), -5);
    // Spot bytes of the file itself: "15" is stored as "[`" and "-5" as "W`".
    EXPECT_EQ(storedInFile("Game4", "game4"), "[`");
    EXPECT_EQ(storedInFile("Game3", "game3"), "W`");
}

// The opposite direction: the same writes from an empty folder must give the fixture's entries
// again, in the same order and with the same stored text. It also depends on the fixed clock,
// since game7 holds a value taken from the time.
TEST_F(ConfigXmlTest, TheSameWritesProduceTheFixturesEntries) {
    for (const Value& v : kFixtureWrites) ConfigXml::setProp(v.section, v.key, v.text, false);
    std::vector<ConfigXml::Entry> fixture;
    ASSERT_EQ(ConfigXml::listEntries(kFixture, fixture), ConfigXml::ParseResult::Read);
    const auto written = entriesInFile();
    // Stops the test on a different count, because the loop below uses one index for both lists.
    ASSERT_EQ(written.size(), fixture.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(fixture[i].section + "/" + fixture[i].key);
        EXPECT_EQ(written[i].section, fixture[i].section);
        EXPECT_EQ(written[i].key, fixture[i].key);
        EXPECT_EQ(written[i].stored, fixture[i].stored);
    }
}

}  // namespace
