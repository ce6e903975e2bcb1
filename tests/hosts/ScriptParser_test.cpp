// Reading runner scripts: every command's arguments, and every way a line can be bad
// (with its line number), before anything runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ScriptParser.h"

namespace {

// The parsed fields that matter for the command, in one line.
std::string summary(const ScriptCommand& c) {
    // Filled before the switch for every command, though only the point commands and tap-frame
    // print it. Two %g numbers and a space take at most 27 characters, so 64 bytes cannot be
    // overrun.
    char xy[64];
    // %g drops trailing zeros and keeps six significant digits, so 320 and 568.5 give "320 568.5".
    // The expected strings in the table rely on that form, and a difference beyond the sixth digit
    // would not show.
    std::snprintf(xy, sizeof xy, "%g %g", c.x, c.y);
    // There is no default case, so a compiler that checks switches over enums can point out an op
    // that has no summary here. An op without a case ends at the "?" below.
    switch (c.op) {
        case ScriptOp::Frames: return "frames " + std::to_string(c.frames);
        // A wait is held as frames, not seconds, at 60 frames to the second: "wait 2" gives 120,
        // and "wait 0.51" is 30.6 frames, which rounds to 31.
        case ScriptOp::Wait: return "wait " + std::to_string(c.frames);
        case ScriptOp::Until: {
            // Indexed by the numeric value of c.until, so the words must stand in the same order
            // as the enumerators, counted from 0. A kind added or moved in the enum needs the same
            // change here, or the summary prints the wrong word or reads past the array.
            const char* kinds[] = {"frame", "text", "tag", "scene", "kind"};
            // Prints kind, text, number and then the time limit in frames. For a tag both the text
            // and the number are filled, so "until tag -7 within 1" gives "[-7] -7 60"; the other
            // kinds leave the number at 0. Without "within" the limit is 1800 frames, which is 30
            // seconds.
            return std::string("until ") + kinds[static_cast<int>(c.until)] + " [" + c.text + "] " +
                   std::to_string(c.number) + " " + std::to_string(c.frames);
        }
        case ScriptOp::Tap: return std::string("tap ") + xy;
        case ScriptOp::Press: return std::string("press ") + xy;
        case ScriptOp::Move: return std::string("move ") + xy;
        case ScriptOp::Release: return "release";
        case ScriptOp::TapFrame:
            // The offset is added only when x or y is not zero, so a script that leaves it out and
            // one that writes "0 0" read the same here. "tap-frame pause_menu.png 0 -13 2.5" ends
            // in " -13 2.5", while a plain name ends after its index.
            return "tap-frame [" + c.text + "] " + std::to_string(c.number) +
                   (c.x != 0 || c.y != 0 ? std::string(" ") + xy : std::string());
        // The brackets mark where the text starts and ends, so spaces kept or trimmed by the
        // parser show up in the comparison. The index after them is 0 when the script gives none.
        case ScriptOp::TapText: return "tap-text [" + c.text + "] " + std::to_string(c.number);
        case ScriptOp::TapTag: return "tap-tag " + std::to_string(c.number);
        case ScriptOp::TapKind: return "tap-kind [" + c.text + "] " + std::to_string(c.number);
        case ScriptOp::Back: return "back";
        case ScriptOp::Backspace: return "backspace";
        case ScriptOp::Background: return "background";
        case ScriptOp::Foreground: return "foreground";
        // The offset prints without a plus sign, so "clock +600" is expected as "clock 600", while
        // a step back keeps its minus.
        case ScriptOp::Clock: return "clock " + std::to_string(c.seconds);
        case ScriptOp::Date:
            // The year counts from 1900 but the month counts from 1, unlike the zero-based month
            // of the C struct tm: 2028-02-29 gives "128 2 29".
            return "date " + std::to_string(c.date.yearsSince1900) + " " + std::to_string(c.date.month) + " " +
                   std::to_string(c.date.day);
        case ScriptOp::Random: {
            std::string s = "random";
            // std::to_string writes a double with six decimals, so a draw of 0.5 appears as
            // "0.500000" in the expected string.
            for (double d : c.draws) s += " " + std::to_string(d);
            return s;
        }
        case ScriptOp::RandomIndex: {
            std::string s = "random-index";
            for (std::int32_t v : c.indexDraws) s += " " + std::to_string(v);
            return s;
        }
        case ScriptOp::Seed: return "seed " + std::to_string(c.seed);
        case ScriptOp::Host: return "host [" + c.text + "]";
        case ScriptOp::ExpectScene: return "expect-scene [" + c.text + "]";
        case ScriptOp::ExpectFrame: return "expect-frame [" + c.text + "]";
        case ScriptOp::ExpectText: return "expect-text [" + c.text + "]";
        // The value is text that has already been normalised by the parser: "+007" in the script
        // comes out as "7".
        case ScriptOp::ExpectSave: return "expect-save " + c.text + " " + c.key + " " + c.value;
        case ScriptOp::ExpectBalance:
            // The balance prints as its enumerator's number, and the table expects cash as 0,
            // coins as 1 and energy as 2. Reordering that enum changes these expected strings.
            return "expect-balance " + std::to_string(static_cast<int>(c.balance)) + " " + c.value;
        case ScriptOp::Dump: return "dump";
        case ScriptOp::PrintSave: return "print-save";
        case ScriptOp::Shot: return "shot [" + c.text + "]";
    }
    // Reached only by an op that has no case above. No row expects "?", so such a command fails
    // its comparison instead of passing unnoticed.
    return "?";
}

// One accepted line and the summary it must give.
struct GoodLine {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest allows there: letters, digits and underscores.
    const char* name;
    // A single command without its newline, which the test adds. A row that held two commands, or
    // only a comment, would fail the command count.
    const char* line;
    // Compared whole with the result of summary(), so every space and bracket counts.
    const char* parsed;
};

// Rows sit in groups by command, and close variants show where a rule changes. After "until text",
// a final "within 2" is taken as the limit (120 frames), but "within reach" stays part of the text
// because "reach" is no number. Likewise "tap-text Level 2" is all text, while a quoted "2"
// followed by 1 is text and index.
const GoodLine kGoodLines[] = {
    {"FramesCount", "frames 120", "frames 120"},
    {"FramesZero", "frames 0", "frames 0"},
    {"WaitRoundsToWholeFrames", "wait 0.51", "wait 31"},
    {"WaitWholeSeconds", "wait 2", "wait 120"},
    {"UntilFrameDefaultBound", "until frame welcomeBtn.png", "until frame [welcomeBtn.png] 0 1800"},
    {"UntilFrameWithin", "until frame a.png within 1.5", "until frame [a.png] 0 90"},
    {"UntilTag", "until tag -7 within 1", "until tag [-7] -7 60"},
    {"UntilScene", "until scene LevelScene", "until scene [LevelScene] 0 1800"},
    {"UntilKind", "until kind ClosingLayer within 40", "until kind [ClosingLayer] 0 2400"},
    {"UntilKindDefaultBound", "until kind Money", "until kind [Money] 0 1800"},
    {"UntilTextKeepsSpaces", "until text Tap here to start!", "until text [Tap here to start!] 0 1800"},
    {"UntilTextWithin", "until text Tap  here within 2", "until text [Tap  here] 0 120"},
    {"UntilTextEndingInWithinWord", "until text go within", "until text [go within] 0 1800"},
    {"UntilTextWithinAWord", "until text go within reach", "until text [go within reach] 0 1800"},
    {"TapPoint", "tap 320 568.5", "tap 320 568.5"},
    {"TapNegativePoint", "tap -10 2000", "tap -10 2000"},
    {"TapFrameFirst", "tap-frame welcomeBtn.png", "tap-frame [welcomeBtn.png] 0"},
    {"TapFrameIndex", "tap-frame food_btn_100.png 1", "tap-frame [food_btn_100.png] 1"},
    {"TapFrameOffTheCentre", "tap-frame pause_menu.png 0 -13 2.5", "tap-frame [pause_menu.png] 0 -13 2.5"},
    {"TapTextRestOfLine", "tap-text  Tap anywhere # not a comment ", "tap-text [Tap anywhere # not a comment] 0"},
    // A number after an unquoted text is the text's own: only a quoted text takes an index.
    {"TapTextANumberIsText", "tap-text 2", "tap-text [2] 0"},
    {"TapTextEndingInANumber", "tap-text Level 2", "tap-text [Level 2] 0"},
    {"TapTextQuoted", "tap-text \"2\"", "tap-text [2] 0"},
    {"TapTextQuotedWithIndex", "tap-text \"2\" 1", "tap-text [2] 1"},
    {"TapTextQuotedKeepsSpacesAndQuotes", "tap-text \" say \"hi\" \"  3", "tap-text [ say \"hi\" ] 3"},
    {"TapTextQuoteInsideUnquoted", "tap-text Say \"hi\" 2", "tap-text [Say \"hi\" 2] 0"},
    {"TapTag", "tap-tag 2000", "tap-tag 2000"},
    {"TapKindFirst", "tap-kind Money", "tap-kind [Money] 0"},
    {"TapKindIndex", "tap-kind Guest 2 # the third", "tap-kind [Guest] 2"},
    {"Back", "back", "back"},
    {"Backspace", "backspace", "backspace"},
    {"Background", "background", "background"},
    {"Foreground", "foreground", "foreground"},
    {"ClockForward", "clock +600", "clock 600"},
    {"ClockBack", "clock -30", "clock -30"},
    {"Date", "date 2028-02-29", "date 128 2 29"},
    {"RandomDraws", "random 0 0.5 0.999", "random 0.000000 0.500000 0.999000"},
    {"RandomIndexDraws", "random-index 0 3 2147483647", "random-index 0 3 2147483647"},
    {"Seed", "seed 4294967295", "seed 4294967295"},
    {"HostJson", R"(host {"cmd":"videoCallback"})", R"(host [{"cmd":"videoCallback"}])"},
    {"ShotKeepsTheWholeLine", "shot my shots/map #1.png", "shot [my shots/map #1.png]"},
    {"ExpectScene", "expect-scene InGameScene", "expect-scene [InGameScene]"},
    {"ExpectFrame", "expect-frame box_01.png", "expect-frame [box_01.png]"},
    {"ExpectText", "expect-text Earn 27 coins", "expect-text [Earn 27 coins]"},
    {"ExpectSaveNormalisesTheNumber", "expect-save Game2 game2 +007", "expect-save Game2 game2 7"},
    {"ExpectSaveNegative", "expect-save Game22 x -3", "expect-save Game22 x -3"},
    {"ExpectBalanceCash", "expect-balance cash 12", "expect-balance 0 12"},
    {"ExpectBalanceCoins", "expect-balance coins 4294967295", "expect-balance 1 4294967295"},
    {"ExpectBalanceEnergy", "expect-balance energy 15", "expect-balance 2 15"},
    {"Dump", "dump", "dump"},
    {"PrintSave", "print-save", "print-save"},
    {"TrailingCommentOnAWordCommand", "frames 3 # three frames", "frames 3"},
    {"IndentedAndCarriageReturn", "   frames 4\r", "frames 4"},
};

// Adds nothing of its own; it ties the parameter type to the name that TEST_P and the
// instantiation below both use.
class GoodScriptLine : public ::testing::TestWithParam<GoodLine> {};

// Runs once per row of kGoodLines. The row is parsed as the second line of a small script, then
// turned back into text by summary() and compared.
TEST_P(GoodScriptLine, ReadsItsArguments) {
    const GoodLine& c = GetParam();
    // A press first, so that move and release have a finger to act on.
    const ScriptParser::Result r = ScriptParser::parse(std::string("press 1 1\n") + c.line + "\n");
    // An ASSERT ends the test here on a parse error and prints the parser's message with it.
    ASSERT_TRUE(r.ok()) << r.error;
    // Must come before commands[1] is read, since an EXPECT would carry on and index past the end.
    // It also proves that the row gave exactly one command.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(summary(r.commands[1]), c.parsed);
    EXPECT_EQ(r.commands[1].line, 2);
}

// The lambda names each test after its row, as in
// Commands/GoodScriptLine.ReadsItsArguments/FramesCount, instead of by a bare index.
INSTANTIATE_TEST_SUITE_P(Commands, GoodScriptLine, ::testing::ValuesIn(kGoodLines),
                         [](const auto& info) { return std::string(info.param.name); });

// One script that must be refused, with the place and the cause that must be reported.
struct BadScript {
    const char* name;
    // A whole script with its own newlines, because some errors depend on earlier lines, such as a
    // release after a tap has ended the press.
    const char* script;
    // Counted from 1 over all lines, blank ones and comments included: in "frames 1\n\nfly 3\n"
    // the bad line is 3.
    int line;
    // Only a part of the message, so a row can pin the words that matter and leave out the rest.
    const char* reason;
};

const BadScript kBadScripts[] = {
    {"UnknownCommand", "frames 1\n\nfly 3\n", 3, "line 3: unknown command 'fly'"},
    {"CommandNamesAreExact", "Frames 1\n", 1, "unknown command 'Frames'"},
    {"FramesNotANumber", "frames x\n", 1, "line 1: frames: 'x' is not a whole number"},
    {"FramesFraction", "frames 1.5\n", 1, "'1.5' is not a whole number"},
    {"FramesNegative", "frames -1\n", 1, "-1 is out of range"},
    {"FramesTooMany", "frames 99999999\n", 1, "out of range"},
    {"FramesMissing", "frames\n", 1, "expected: frames N"},
    {"FramesTwo", "frames 1 2\n", 1, "expected: frames N"},
    {"WaitNegative", "wait -1\n", 1, "wait: -1 is out of range"},
    {"WaitNotFinite", "wait inf\n", 1, "'inf' is not a number"},
    {"WaitNan", "wait nan\n", 1, "'nan' is not a number"},
    {"WaitTooLong", "wait 100000\n", 1, "out of range"},
    {"UntilUnknownKind", "until colour red\n", 1, "until: unknown kind 'colour'"},
    {"UntilMissingArgument", "until frame\n", 1, "expected: until"},
    {"UntilBadBound", "until scene X within soon\n", 1, "within 'soon' is not a number"},
    {"UntilTextNegativeBound", "until text Hi within -1\n", 1, "within -1 is out of range"},
    {"UntilTagNotANumber", "until tag abc\n", 1, "TAG 'abc' is not a whole number"},
    {"UntilTextEmpty", "until text\n", 1, "expected: until"},
    {"TapOneCoordinate", "tap 3\n", 1, "expected: tap X Y"},
    {"TapBadCoordinate", "tap 3 y\n", 1, "tap: Y 'y' is not a number"},
    {"TapFarAway", "tap 1e9 0\n", 1, "out of range"},
    {"TapFrameBadIndex", "tap-frame a.png -1\n", 1, "out of range"},
    {"TapFrameNoName", "tap-frame\n", 1, "expected: tap-frame NAME [INDEX [DX DY]]"},
    {"TapFrameOneOffset", "tap-frame a.png 0 5\n", 1, "expected: tap-frame NAME [INDEX [DX DY]]"},
    {"TapFrameBadOffset", "tap-frame a.png 0 5 up\n", 1, "DY 'up' is not a number"},
    {"TapKindNoKind", "tap-kind\n", 1, "expected: tap-kind KIND [INDEX]"},
    {"TapKindBadIndex", "tap-kind Money first\n", 1, "INDEX 'first' is not a whole number"},
    {"TapKindThreeWords", "tap-kind Money 1 2\n", 1, "expected: tap-kind KIND [INDEX]"},
    {"ReleaseAfterTapKind", "press 1 1\ntap-kind Money\nrelease\n", 3, "no press is down"},
    {"TapTextEmpty", "tap-text   \n", 1, "tap-text: expected text"},
    {"TapTextUnclosedQuote", "tap-text \"2 1\n", 1, "tap-text: the quoted text has no closing quote"},
    {"TapTextEmptyQuotes", "tap-text \"\" 1\n", 1, "tap-text: expected text between the quotes"},
    {"TapTextBadIndex", "tap-text \"2\" first\n", 1, "tap-text: INDEX 'first' is not a whole number"},
    {"TapTextNegativeIndex", "tap-text \"2\" -1\n", 1, "tap-text: INDEX -1 is out of range"},
    {"TapTextIndexAndMore", "tap-text \"2\" 1 2\n", 1, "INDEX '1 2' is not a whole number"},
    {"TapTagHuge", "tap-tag 99999999999\n", 1, "out of range"},
    {"MoveWithoutPress", "move 1 1\n", 1, "move: no press is down"},
    {"ReleaseWithoutPress", "release\n", 1, "release: no press is down"},
    {"ReleaseAfterTap", "press 1 1\ntap 2 2\nrelease\n", 3, "no press is down"},
    {"ReleaseAfterBackground", "press 1 1\nbackground\nrelease\n", 3, "no press is down"},
    {"ReleaseTwice", "press 1 1\nrelease\nrelease\n", 3, "no press is down"},
    {"BackWithArgument", "back now\n", 1, "back: takes no arguments"},
    {"ClockWithoutSign", "clock 60\n", 1, "clock: '60' needs a sign"},
    {"ClockNotANumber", "clock +soon\n", 1, "'+soon' is not a whole number"},
    {"DateBadMonth", "date 2027-13-01\n", 1, "date: '2027-13-01' is not a day"},
    {"DateNotLeap", "date 2027-02-29\n", 1, "is not a day"},
    {"DateShort", "date 2027-1-1\n", 1, "is not a day"},
    {"RandomOne", "random 0.5 1\n", 1, "random: 1 is not below 1"},
    {"RandomNegative", "random -0.1\n", 1, "out of range"},
    {"RandomNone", "random\n", 1, "expected: random V1"},
    {"RandomIndexNone", "random-index\n", 1, "expected: random-index N1"},
    {"RandomIndexNegative", "random-index 1 -1\n", 1, "random-index: -1 is out of range"},
    {"RandomIndexTooBig", "random-index 2147483648\n", 1, "out of range"},
    {"RandomIndexFraction", "random-index 0.5\n", 1, "'0.5' is not a whole number"},
    {"UntilKindMissingKind", "until kind within 2\n", 1, "expected: until"},
    {"SeedNegative", "seed -1\n", 1, "out of range"},
    {"SeedTooBig", "seed 4294967296\n", 1, "out of range"},
    {"HostEmpty", "host\n", 1, "host: expected text"},
    {"ShotWithoutFile", "wait 1\nshot\n", 2, "shot: expected text"},
    {"ExpectSceneTwoWords", "expect-scene A B\n", 1, "expected: expect-scene KIND"},
    {"ExpectSaveUnknownSection", "expect-save Game23 game1 1\n", 1, "no save section 'Game23'"},
    {"ExpectSaveNotANumber", "expect-save Game1 game1 one\n", 1, "VALUE 'one' is not a whole number"},
    {"ExpectSaveMissingValue", "expect-save Game1 game1\n", 1, "expected: expect-save SECTION KEY VALUE"},
    {"ExpectBalanceUnknown", "expect-balance stars 3\n", 1, "unknown balance 'stars'"},
    {"ExpectBalanceNotANumber", "expect-balance cash lots\n", 1, "'lots' is not a whole number"},
    {"DumpWithArgument", "dump all\n", 1, "dump: takes no arguments"},
    {"FirstBadLineCounts", "frames 1\n# fine\nwait x\nfly\n", 3, "line 3: wait"},
};

// Carries the BadScript rows to the test below, as GoodScriptLine does for the accepted lines.
class BadScriptLine : public ::testing::TestWithParam<BadScript> {};

// Checks use EXPECT throughout, so one run shows every way a row's result is off: the line, the
// wording and any commands left over.
TEST_P(BadScriptLine, IsRefusedWithItsLineAndReason) {
    const BadScript& c = GetParam();
    const ScriptParser::Result r = ScriptParser::parse(c.script);
    EXPECT_FALSE(r.ok());
    // The number is checked here as a field of its own and again below inside the message, so the
    // two cannot drift apart.
    EXPECT_EQ(r.errorLine, c.line);
    // A substring search: npos means the expected reason is absent, and the full message is then
    // printed.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.error;
    // Nothing of a bad script is kept to run.
    EXPECT_TRUE(r.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScriptLine, ::testing::ValuesIn(kBadScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers how the script is split into lines, apart from what any one command accepts.
TEST(ScriptLayout, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    const ScriptParser::Result r = ScriptParser::parse("# a comment\n\n   \n  # indented comment\nframes 1\nback");
    ASSERT_TRUE(r.ok()) << r.error;
    // Stops the test before the indexing below if a skipped line became a command or the
    // unterminated last line was lost.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 5);
    EXPECT_EQ(r.commands[1].line, 6);  // no newline at the end
    // Each command also keeps the text of its line.
    EXPECT_EQ(r.commands[1].source, "back");
    // A script with no lines at all is accepted, not treated as an error.
    EXPECT_TRUE(ScriptParser::parse("").ok());
}

}  // namespace
