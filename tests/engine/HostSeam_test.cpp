/*
 * Exercises the path between the engine and its host in both directions. Outgoing commands are
 * sent through the sendText and sendNumber helpers, which look a method up, call it and release
 * it, and the recording seam keeps each step as an event that describeAll flattens into strings
 * for comparison. Incoming messages go through the inbox, whose handler runs during delivery. The
 * current seam, the shared recorder and the inbox instance are process-wide state, so tests that
 * touch them must put them back before they end. The JNI tests are compiled under NUVELTA_HAVE_JNI
 * and run with a null VM, which leaves the failure paths and the text conversions to check.
 */
#include "engine/HostSeam.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/HostInbox.h"
#include "engine/RecordingHostSeam.h"
#ifdef NUVELTA_HAVE_JNI
#include "engine/JniHostSeam.h"
#include "support/CaseNames.h"
#endif

namespace {

using Kind = eng::RecordingHostSeam::EventKind;

// The path uses slashes, the form JNI class lookups take. Expected strings below repeat it in
// full, so a change here has to be made there as well.
constexpr const char* kClass = "org/example/host/HostActivity";
// JNI descriptor for a method that takes one java.lang.String and returns void; sendText relies on
// it matching the string overload of callStaticVoid.
constexpr const char* kTextSig = "(Ljava/lang/String;)V";
// Descriptor for one int argument and a void result, paired with the int overload in sendNumber.
constexpr const char* kIntSig = "(I)V";

// Describes an event compactly so whole sequences compare in one expectation.
std::string describe(const eng::RecordingHostSeam::Event& e) {
    // The wording is compared literally by the tests, so altering a format here breaks their
    // expected sequences. Text is put in quotes, which keeps an empty string visible as ''.
    switch (e.kind) {
        case Kind::Lookup:
            return "lookup " + e.classPath + "." + e.name + e.signature + (e.found ? " found" : " missing");
        case Kind::CallWithString: return "call " + e.name + " '" + e.text + "'";
        case Kind::CallWithInt: return "call " + e.name + " " + std::to_string(e.number);
        case Kind::Release: return "release " + e.name;
    }
    // Reached only if kind holds none of the four values above; it gives the function a result on
    // that path too.
    return "?";
}

std::vector<std::string> describeAll(const eng::RecordingHostSeam& seam) {
    std::vector<std::string> out;
    for (const auto& e : seam.events()) out.push_back(describe(e));
    return out;
}

// What the bridge does for one outgoing command: look up, call, release.
void sendText(eng::HostSeam& seam, const char* method, const std::string& text) {
    eng::HostMethod m;
    // A failed lookup ends the command at once, so it leaves one lookup event and neither a call
    // nor a release.
    if (!seam.findStaticMethod(m, kClass, method, kTextSig)) return;
    seam.callStaticVoid(m, text);
    seam.releaseLocalRefs(m);
}

void sendNumber(eng::HostSeam& seam, const char* method, int number) {
    eng::HostMethod m;
    if (!seam.findStaticMethod(m, kClass, method, kIntSig)) return;
    // The int argument selects the numeric overload, which the recorder logs as CallWithInt and
    // reports through sentNumbers instead of sentTexts.
    seam.callStaticVoid(m, number);
    seam.releaseLocalRefs(m);
}

// Puts the default seam back when a test scope ends, however it ends. Without it, a later test
// could reach a seam that was a local variable of an earlier one. Declare it before that local, so
// that it is destroyed last and the reset also covers an early exit.
class CurrentSeamGuard {
public:
    ~CurrentSeamGuard() { eng::HostSeam::setCurrent(nullptr); }
};

// --- recording seam: lookups -------------------------------------------------------------

TEST(RecordingHostSeamLookup, FindsAnyMethodNotMarkedMissing) {
    eng::RecordingHostSeam seam;
    eng::HostMethod m;
    ASSERT_TRUE(seam.findStaticMethod(m, kClass, "cppCallJava", kTextSig));
    EXPECT_EQ(m.classPath, kClass);
    EXPECT_EQ(m.name, "cppCallJava");
    EXPECT_EQ(m.signature, kTextSig);
    // Success must fill both handles; the failed lookup tested further down expects both to stay
    // null, so the pair tells the two outcomes apart.
    EXPECT_NE(m.classRef, nullptr);
    EXPECT_NE(m.methodId, nullptr);
    // The count rises with the successful lookup and stays at 1 because this test does not
    // release.
    EXPECT_EQ(seam.openReferences(), 1);
    EXPECT_EQ(
        describeAll(seam),
        (std::vector<std::string>{"lookup org/example/host/HostActivity.cppCallJava(Ljava/lang/String;)V found"}));
}

// One row of the table: which method to mark, and what should still reach the host. A null
// missingMethod marks nothing, and an empty expected list means the command was skipped.
struct MissingCase {
    const char* what;
    const char* missingMethod;
    std::vector<std::string> expectedTexts;
    std::vector<int> expectedNumbers;
};

class RecordingHostSeamMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(RecordingHostSeamMissing, AMissingMethodIsSkippedAndTheOtherStillWorks) {
    const MissingCase& c = GetParam();
    eng::RecordingHostSeam seam;
    if (c.missingMethod) seam.setMissing(kClass, c.missingMethod);
    sendText(seam, "cppCallJava", "{\"cmd\":\"showBanner\"}");
    sendNumber(seam, "openUrl", 10000);
    EXPECT_EQ(seam.sentTexts(), c.expectedTexts) << c.what;
    EXPECT_EQ(seam.sentNumbers(), c.expectedNumbers) << c.what;
    // Holds for both outcomes: a found method is released by the helper, and a failed lookup opens
    // no reference.
    EXPECT_EQ(seam.openReferences(), 0) << c.what;
    // Two is the floor, one lookup per command. With nothing marked there are six events, and with
    // one method marked there are four: three for the working command and one for the failed
    // lookup.
    ASSERT_GE(seam.events().size(), 2u);
    // Both lookups are recorded whether or not they succeeded.
    int lookups = 0;
    // Calls and releases are passed over, because found describes the result of a lookup.
    for (const auto& e : seam.events())
        if (e.kind == Kind::Lookup) {
            ++lookups;
            // With "openUrl" marked, its lookup must report false and cppCallJava's true. The null
            // test comes first because comparing a std::string with a null pointer is undefined.
            EXPECT_EQ(e.found, !c.missingMethod || e.name != c.missingMethod) << c.what << " " << e.name;
        }
    EXPECT_EQ(lookups, 2) << c.what;
}

// In the second and third rows the list for the marked method is empty while the other stays
// filled, which shows that one failure does not affect the next command. The descriptions go
// through caseName because gtest accepts only letters, digits and underscores in a parameter name.
INSTANTIATE_TEST_SUITE_P(
    Methods, RecordingHostSeamMissing,
    ::testing::Values(MissingCase{"nothing missing", nullptr, {"{\"cmd\":\"showBanner\"}"}, {10000}},
                      MissingCase{"text method missing", "cppCallJava", {}, {10000}},
                      MissingCase{"number method missing", "openUrl", {"{\"cmd\":\"showBanner\"}"}, {}}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

TEST(RecordingHostSeamLookup, AFailedLookupLeavesNothingToReleaseOrCall) {
    eng::RecordingHostSeam seam;
    seam.setMissing(kClass, "openUrl");
    eng::HostMethod m;
    EXPECT_FALSE(seam.findStaticMethod(m, kClass, "openUrl", kIntSig));
    EXPECT_EQ(m.classRef, nullptr);
    EXPECT_EQ(m.methodId, nullptr);
    // Calling and releasing with an unresolved method must do nothing. The event list checked
    // below therefore holds the lookup alone, with no "call openUrl 4" and no release.
    seam.callStaticVoid(m, 4);
    seam.releaseLocalRefs(m);
    EXPECT_EQ(describeAll(seam),
              (std::vector<std::string>{"lookup org/example/host/HostActivity.openUrl(I)V missing"}));
    EXPECT_EQ(seam.openReferences(), 0);
}

TEST(RecordingHostSeamLookup, MissingIsPerClassAndMethodAndCanBeUndone) {
    eng::RecordingHostSeam seam;
    seam.setMissing(kClass, "openUrl");
    eng::HostMethod m;
    EXPECT_FALSE(seam.findStaticMethod(m, kClass, "openUrl", kTextSig));  // any signature
    // The mark is keyed on class and method together, so the same method name in another class
    // still resolves.
    EXPECT_TRUE(seam.findStaticMethod(m, "org/example/Other", "openUrl", kIntSig));
    // m is reused for the next lookup, so what it holds is released first.
    seam.releaseLocalRefs(m);
    // Passing false as the third argument takes back this one mark.
    seam.setMissing(kClass, "openUrl", false);
    EXPECT_TRUE(seam.findStaticMethod(m, kClass, "openUrl", kIntSig));
    seam.releaseLocalRefs(m);
    seam.setMissing(kClass, "openUrl");
    // The mark has just been set again, so the successful lookup that follows can only come from
    // clearMissing.
    seam.clearMissing();
    EXPECT_TRUE(seam.findStaticMethod(m, kClass, "openUrl", kIntSig));
    seam.releaseLocalRefs(m);
}

TEST(RecordingHostSeamLookup, NullNamesNeverResolve) {
    eng::RecordingHostSeam seam;
    eng::HostMethod m;
    // Each of the three names is null in turn while the other two are valid, so every argument is
    // shown to be checked by itself.
    EXPECT_FALSE(seam.findStaticMethod(m, nullptr, "openUrl", kIntSig));
    EXPECT_FALSE(seam.findStaticMethod(m, kClass, nullptr, kIntSig));
    EXPECT_FALSE(seam.findStaticMethod(m, kClass, "openUrl", nullptr));
    EXPECT_EQ(seam.openReferences(), 0);
}

// --- recording seam: calls and releases -------------------------------------------------------

TEST(RecordingHostSeamCalls, RecordsEveryStepInOrder) {
    eng::RecordingHostSeam seam;
    sendText(seam, "cppCallJava", "{\"cmd\":\"hideBanner\"}");
    sendNumber(seam, "openUrl", 0);
    sendText(seam, "cppCallJava", "{\"cmd\":\"showVideo\"}");
    sendNumber(seam, "openUrl", 4);
    // Each command finishes its lookup, call and release before the next begins. The second use of
    // a method looks it up again, because the helpers keep no method between commands.
    EXPECT_EQ(describeAll(seam), (std::vector<std::string>{
                                     "lookup org/example/host/HostActivity.cppCallJava(Ljava/lang/String;)V found",
                                     "call cppCallJava '{\"cmd\":\"hideBanner\"}'",
                                     "release cppCallJava",
                                     "lookup org/example/host/HostActivity.openUrl(I)V found",
                                     "call openUrl 0",
                                     "release openUrl",
                                     "lookup org/example/host/HostActivity.cppCallJava(Ljava/lang/String;)V found",
                                     "call cppCallJava '{\"cmd\":\"showVideo\"}'",
                                     "release cppCallJava",
                                     "lookup org/example/host/HostActivity.openUrl(I)V found",
                                     "call openUrl 4",
                                     "release openUrl",
                                 }));
    // The two lists split the calls by kind but keep the order within each kind, so 0 precedes 4
    // although a text was sent between them.
    EXPECT_EQ(seam.sentTexts(), (std::vector<std::string>{"{\"cmd\":\"hideBanner\"}", "{\"cmd\":\"showVideo\"}"}));
    EXPECT_EQ(seam.sentNumbers(), (std::vector<int>{0, 4}));
}

TEST(RecordingHostSeamCalls, TextsAndNumbersPassUnchanged) {
    // Covers text that escaping or re-encoding would damage: an empty string, quotes, a backslash,
    // and UTF-8 sequences of three and four bytes.
    const std::vector<std::string> texts{"", "{\"cmd\":\"showChaping\"}", "with \"quotes\" and \\ backslash",
                                         "\xE6\x8B\x89\xE9\x9D\xA2 \xF0\x9F\x8D\x9C"};
    // Includes a negative value and the largest 32-bit signed integer, so narrowing or a lost sign
    // would show.
    const std::vector<int> numbers{0, 4, 10000, -1, 2147483647};
    eng::RecordingHostSeam seam;
    for (const auto& t : texts) sendText(seam, "cppCallJava", t);
    for (int n : numbers) sendNumber(seam, "openUrl", n);
    EXPECT_EQ(seam.sentTexts(), texts);
    EXPECT_EQ(seam.sentNumbers(), numbers);
}

TEST(RecordingHostSeamCalls, ReleaseIsIdempotentAndEndsTheMethod) {
    eng::RecordingHostSeam seam;
    eng::HostMethod m;
    ASSERT_TRUE(seam.findStaticMethod(m, kClass, "openUrl", kIntSig));
    seam.releaseLocalRefs(m);
    // The first release empties m, so the repeat adds no event and must not take the count below
    // 0.
    seam.releaseLocalRefs(m);
    // A call after the release is dropped, which is why 7 appears neither in sentNumbers nor in
    // the event list.
    seam.callStaticVoid(m, 7);
    EXPECT_EQ(seam.openReferences(), 0);
    EXPECT_TRUE(seam.sentNumbers().empty());
    EXPECT_EQ(describeAll(seam),
              (std::vector<std::string>{"lookup org/example/host/HostActivity.openUrl(I)V found", "release openUrl"}));
}

TEST(RecordingHostSeamCalls, OpenReferencesShowAForgottenRelease) {
    eng::RecordingHostSeam seam;
    eng::HostMethod a, b;
    ASSERT_TRUE(seam.findStaticMethod(a, kClass, "cppCallJava", kTextSig));
    ASSERT_TRUE(seam.findStaticMethod(b, kClass, "openUrl", kIntSig));
    EXPECT_EQ(seam.openReferences(), 2);
    seam.releaseLocalRefs(a);
    EXPECT_EQ(seam.openReferences(), 1);
    // Clearing the log must leave the count alone: b is still open, so it stays at 1 until b is
    // released.
    seam.clearEvents();
    EXPECT_TRUE(seam.events().empty());
    EXPECT_EQ(seam.openReferences(), 1);
    seam.releaseLocalRefs(b);
    EXPECT_EQ(seam.openReferences(), 0);
}

// --- the current seam -------------------------------------------------------------------------

TEST(HostSeamCurrent, DefaultsToTheSharedRecordingSeam) {
    CurrentSeamGuard guard;
    // Null selects the default seam instead of leaving none, so current() can return a reference.
    eng::HostSeam::setCurrent(nullptr);
    EXPECT_EQ(&eng::HostSeam::current(), &eng::RecordingHostSeam::shared());
}

TEST(HostSeamCurrent, AnInstalledSeamGetsTheCallsUntilReset) {
    CurrentSeamGuard guard;
    eng::RecordingHostSeam mine;
    // The shared recorder may still hold events from earlier tests, and the emptiness check below
    // means something only after this.
    eng::RecordingHostSeam::shared().clearEvents();
    eng::HostSeam::setCurrent(&mine);
    sendNumber(eng::HostSeam::current(), "openUrl", 4);
    EXPECT_EQ(mine.sentNumbers(), (std::vector<int>{4}));
    EXPECT_TRUE(eng::RecordingHostSeam::shared().events().empty());

    eng::HostSeam::setCurrent(nullptr);
    sendNumber(eng::HostSeam::current(), "openUrl", 10000);
    // Still just the 4: the second number went to the shared recorder, so a reset takes effect on
    // the next call to current().
    EXPECT_EQ(mine.sentNumbers(), (std::vector<int>{4}));
    EXPECT_EQ(eng::RecordingHostSeam::shared().sentNumbers(), (std::vector<int>{10000}));
    eng::RecordingHostSeam::shared().clearEvents();
}

// --- inbox --------------------------------------------------------------------------------------

TEST(HostInboxDelivery, MessagesBeforeAHandlerAreDropped) {
    eng::HostInbox inbox;
    EXPECT_FALSE(inbox.hasHandler());
    // The result tells the caller whether a handler received the message; with none set, the
    // message is lost.
    EXPECT_FALSE(inbox.deliver("{\"cmd\":\"videoCallback\"}"));
    std::vector<std::string> got;
    inbox.setHandler([&](const std::string& m) { got.push_back(m); });
    EXPECT_TRUE(got.empty());  // not replayed on registration
    EXPECT_TRUE(inbox.deliver("{\"cmd\":\"noVideo\"}"));
    EXPECT_EQ(got, (std::vector<std::string>{"{\"cmd\":\"noVideo\"}"}));
}

TEST(HostInboxDelivery, TheHandlerRunsInsideDeliverOnTheCallingThread) {
    eng::HostInbox inbox;
    std::vector<std::string> got;
    // A default id stands for no thread, so the final comparison fails if the handler did not run.
    std::thread::id ranOn;
    inbox.setHandler([&](const std::string& m) {
        got.push_back(m);
        ranOn = std::this_thread::get_id();
    });
    // The inbox passes content on without looking at it, so an empty string and text that is not
    // JSON arrive like the rest.
    const std::vector<std::string> messages{"{\"cmd\":\"videoCallback\"}", "", "not json",
                                            "{\"cmd\":\"clickedChaping\"}"};
    for (const auto& m : messages) {
        const std::size_t before = got.size();
        EXPECT_TRUE(inbox.deliver(m));
        // The size is checked right after each deliver, which would catch queued delivery. ASSERT
        // stops the test here because back() on an empty vector is undefined.
        ASSERT_EQ(got.size(), before + 1) << "handled before deliver returned";
        EXPECT_EQ(got.back(), m);
    }
    EXPECT_EQ(got, messages);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(HostInboxDelivery, ReplacingOrClearingTheHandler) {
    eng::HostInbox inbox;
    std::vector<std::string> first, second;
    inbox.setHandler([&](const std::string& m) { first.push_back(m); });
    inbox.deliver("a");
    // A second handler replaces the first instead of joining it, so "b" reaches second alone.
    inbox.setHandler([&](const std::string& m) { second.push_back(m); });
    inbox.deliver("b");
    inbox.clearHandler();
    EXPECT_FALSE(inbox.deliver("c"));
    // Setting a null handler has the same effect as clearHandler: deliver returns false and does
    // not try to call it.
    inbox.setHandler(nullptr);
    EXPECT_FALSE(inbox.deliver("d"));
    EXPECT_EQ(first, (std::vector<std::string>{"a"}));
    EXPECT_EQ(second, (std::vector<std::string>{"b"}));
}

TEST(HostInboxDelivery, AHandlerMayClearItselfWhileRunning) {
    eng::HostInbox inbox;
    std::vector<std::string> got;
    std::string captured = "state kept alive by the copy";
    // captured is copied into the closure, so its text lives exactly as long as the closure does.
    // Clearing drops the inbox's own handler in the middle of the call, so deliver has to keep the
    // running closure alive until it returns.
    inbox.setHandler([&inbox, &got, captured](const std::string& m) {
        inbox.clearHandler();
        got.push_back(m + " " + captured);  // uses the closure after it was cleared
    });
    EXPECT_TRUE(inbox.deliver("once"));
    EXPECT_FALSE(inbox.deliver("twice"));
    EXPECT_EQ(got, (std::vector<std::string>{"once state kept alive by the copy"}));
}

TEST(HostInboxDelivery, TheProcessInboxIsOneInstance) {
    eng::HostInbox& inbox = eng::HostInbox::instance();
    EXPECT_EQ(&inbox, &eng::HostInbox::instance());
    std::string got;
    // The handler refers to a local string while the inbox outlives this test, so it must be
    // cleared before the function returns.
    inbox.setHandler([&](const std::string& m) { got = m; });
    EXPECT_TRUE(eng::HostInbox::instance().deliver("{\"cmd\":\"noVideo\"}"));
    inbox.clearHandler();
    EXPECT_EQ(got, "{\"cmd\":\"noVideo\"}");
}

// --- JNI seam: builds here, runs against a VM elsewhere ---------------------------------------

#ifdef NUVELTA_HAVE_JNI
static_assert(std::is_base_of_v<eng::HostSeam, eng::JniHostSeam>);
// The VM is enough to build the seam, and the jobject is an optional second argument.
static_assert(std::is_constructible_v<eng::JniHostSeam, JavaVM*>);
static_assert(std::is_constructible_v<eng::JniHostSeam, JavaVM*, jobject>);
// Copying is ruled out at compile time.
static_assert(!std::is_copy_constructible_v<eng::JniHostSeam>);

TEST(JniHostSeamWithoutVm, EveryLookupFailsAndCallsDoNothing) {
    // With no VM there is no environment, so each operation below has to return before using JNI.
    // The calls without an expectation pass by returning normally.
    eng::JniHostSeam seam(nullptr);
    EXPECT_EQ(seam.environment(), nullptr);
    eng::HostMethod m;
    EXPECT_FALSE(seam.findStaticMethod(m, kClass, "openUrl", kIntSig));
    EXPECT_EQ(m.classRef, nullptr);
    seam.callStaticVoid(m, 1);
    seam.callStaticVoid(m, std::string("x"));
    seam.releaseLocalRefs(m);
    // Null arguments must be tolerated here too, without a message being made from them.
    eng::JniHostSeam::deliverToInbox(nullptr, nullptr);
}

// A row holds the same text in both encodings and is checked in both directions, so it has to be
// well formed. Malformed input belongs in BrokenCase.
struct Utf16Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

class JniHostSeamText : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(JniHostSeamText, Utf8ToUtf16AndBack) {
    const Utf16Case& c = GetParam();
    EXPECT_EQ(eng::JniHostSeam::utf16FromUtf8(c.utf8), c.utf16) << c.what;
    EXPECT_EQ(eng::JniHostSeam::utf8FromUtf16(c.utf16), c.utf8) << c.what;
}

// The pair for F0 9F 8D 9C, code point 1F35C: subtracting 10000 leaves F35C, whose upper ten bits
// 3C give D83C and whose lower ten bits 35C give DF5C. The NUL row passes an explicit length of 3,
// since building from the bare literal would stop after "a".
INSTANTIATE_TEST_SUITE_P(
    Valid, JniHostSeamText,
    ::testing::Values(Utf16Case{"empty", "", u""},
                      Utf16Case{"command", "{\"cmd\":\"showVideo\"}", u"{\"cmd\":\"showVideo\"}"},
                      Utf16Case{"two-byte", "\xC3\xA9", u"\u00E9"},
                      Utf16Case{"three-byte", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
                      Utf16Case{"outside the BMP becomes a pair", "\xF0\x9F\x8D\x9C", u"\xD83C\xDF5C"},
                      Utf16Case{"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                      Utf16Case{"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

// Checked from UTF-8 to UTF-16 only, because the replacement character does not preserve the bytes
// it stands for.
struct BrokenCase {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

class JniHostSeamBrokenText : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(JniHostSeamBrokenText, MalformedUtf8BecomesReplacement) {
    EXPECT_EQ(eng::JniHostSeam::utf16FromUtf8(GetParam().utf8), GetParam().utf16) << GetParam().what;
}

// The number of replacements matters. A sequence that is cut short but valid so far, E4 B8,
// becomes one; bytes that cannot start or continue a valid sequence get one each, so C0 AF gives
// two and F4 90 80 80 gives four. Decoding resumes at the next byte, which is why the "z" after a
// broken lead survives.
INSTANTIATE_TEST_SUITE_P(Utf8, JniHostSeamBrokenText,
                         ::testing::Values(BrokenCase{"stray continuation", "a\x80z", u"a\uFFFDz"},
                                           BrokenCase{"truncated at the end", "a\xE4\xB8", u"a\uFFFD"},
                                           BrokenCase{"truncated before ASCII", "\xE4z", u"\uFFFDz"},
                                           BrokenCase{"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                                           BrokenCase{"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                                           BrokenCase{"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                           BrokenCase{"beyond Unicode", "\xF4\x90\x80\x80",
                                                      u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           BrokenCase{"invalid lead", "\xFF", u"\uFFFD"}),
                         [](const auto& info) { return testing_support::caseName(info.param.what); });

TEST(JniHostSeamSurrogates, LoneHalvesBecomeReplacement) {
    // A high half followed by an ordinary character is replaced and the "b" is kept. The expected
    // literal is split in two because a hex escape would otherwise take the "b" as another digit.
    EXPECT_EQ(eng::JniHostSeam::utf8FromUtf16(std::u16string(u"a") + char16_t(0xD83C) + u"b"),
              "a\xEF\xBF\xBD"
              "b");
    // A low half with no high half before it, then a high half at the very end of the string,
    // where the converter must not read past the last unit.
    EXPECT_EQ(eng::JniHostSeam::utf8FromUtf16(std::u16string(1, char16_t(0xDF5C))), "\xEF\xBF\xBD");
    EXPECT_EQ(eng::JniHostSeam::utf8FromUtf16(std::u16string(1, char16_t(0xD83C))), "\xEF\xBF\xBD");
}
#endif

}  // namespace
