/*
 * Checks what AdHelper sends to the host by reading the event log of a recording host seam. The
 * helpers turn that log into strings and build the expected trace of lookup, call and release, so
 * a test can compare a whole sequence and not just the text sent. Events pile up in the log, so
 * tests that go through several cases clear it before each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/AdHelper.h"
#include "engine/RecordingHostSeam.h"
#include "BridgeFixture.h"

using bridge_test::BridgeTest;
using Kind = eng::RecordingHostSeam::EventKind;

namespace {

// Spelled out here instead of taken from AdHelper::kHostClass, so that a change to that constant
// shows up as a failing test.
constexpr const char* kActivity = "com/nuvelta/game/AppActivity";

// The lookup text carries the signature and the outcome, so a failed lookup cannot compare equal
// to a successful one.
std::string describe(const eng::RecordingHostSeam::Event& e) {
    switch (e.kind) {
        case Kind::Lookup:
            return "lookup " + e.classPath + "." + e.name + e.signature + (e.found ? " found" : " missing");
        case Kind::CallWithString: return "call " + e.classPath + "." + e.name + " " + e.text;
        case Kind::CallWithInt: return "call " + e.classPath + "." + e.name + " " + std::to_string(e.number);
        case Kind::Release: return "release " + e.name;
    }
    return "?";
}

std::vector<std::string> events(const eng::RecordingHostSeam& seam) {
    std::vector<std::string> out;
    for (const auto& e : seam.events()) out.push_back(describe(e));
    return out;
}

// The trace has exactly three entries, so a second call or a missing release fails the comparison
// as surely as a wrong text.
std::vector<std::string> commandSent(const std::string& text) {
    return {"lookup " + std::string(kActivity) + ".cppCallJava(Ljava/lang/String;)V found",
            "call " + std::string(kActivity) + ".cppCallJava " + text, "release cppCallJava"};
}

std::vector<std::string> pageOpened(int page) {
    return {"lookup " + std::string(kActivity) + ".openUrl(I)V found",
            "call " + std::string(kActivity) + ".openUrl " + std::to_string(page), "release openUrl"};
}

}  // namespace

// ---------------------------------------------------------------- the singleton

TEST_F(BridgeTest, TheBridgeExistsFromItsFirstUseAndStaysTheSame) {
    // Has to come before getInstance, the call that creates the bridge.
    EXPECT_FALSE(AdHelper::exists());
    AdHelper* first = AdHelper::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(AdHelper::exists());
    EXPECT_EQ(AdHelper::getInstance(), first);
    EXPECT_TRUE(h.host().events().empty()) << "creating the bridge sends nothing";
}

TEST(BridgeNames, TheHostClassAndItsMethodsAreFixed) {
    // JNI finds a method by its exact name and signature, so these strings must match the Java
    // side. In a signature the brackets hold the parameters and V means no result: one method
    // takes a String, the other an int.
    EXPECT_STREQ(AdHelper::kHostClass, "com/nuvelta/game/AppActivity");
    EXPECT_STREQ(AdHelper::kCommandMethod, "cppCallJava");
    EXPECT_STREQ(AdHelper::kCommandSignature, "(Ljava/lang/String;)V");
    EXPECT_STREQ(AdHelper::kPageMethod, "openUrl");
    EXPECT_STREQ(AdHelper::kPageSignature, "(I)V");
    EXPECT_EQ(PAGE_RATING, 0);
    EXPECT_EQ(PAGE_PROMOTED_GAME, 4);
    EXPECT_EQ(PAGE_MORE_GAMES, 10000);
}

// ---------------------------------------------------------------- commands out

TEST_F(BridgeTest, EachCommandGoesOutAsOneExactJsonText) {
    // callJavaForStr wraps its name in a cmd object, even an empty name, while cppCallJava passes
    // its text on unchanged.
    const struct {
        const char* what;
        std::function<void(AdHelper*)> send;
        const char* text;
    } cases[] = {
        {"banner on", [](AdHelper* a) { a->showBannerAd(true); }, R"({"cmd":"showBanner"})"},
        {"banner off", [](AdHelper* a) { a->showBannerAd(false); }, R"({"cmd":"hideBanner"})"},
        {"full-screen ad", [](AdHelper* a) { a->showChaping(); }, R"({"cmd":"showChaping"})"},
        {"rewarded video", [](AdHelper* a) { a->showViedo(); }, R"({"cmd":"showVideo"})"},
        {"any name", [](AdHelper* a) { a->callJavaForStr("x y"); }, R"({"cmd":"x y"})"},
        {"empty name", [](AdHelper* a) { a->callJavaForStr(""); }, R"({"cmd":""})"},
        {"raw text", [](AdHelper* a) { a->cppCallJava("[1,2]"); }, "[1,2]"},
    };
    for (const auto& c : cases) {
        h.host().clearEvents();
        c.send(AdHelper::getInstance());
        EXPECT_EQ(events(h.host()), commandSent(c.text)) << c.what;
        EXPECT_EQ(h.host().openReferences(), 0) << c.what << ": the class reference is released";
    }
}

TEST_F(BridgeTest, CommandsReachTheHostInTheOrderSent) {
    AdHelper* ads = AdHelper::getInstance();
    ads->showBannerAd(true);
    ads->showChaping();
    ads->openUrl(PAGE_MORE_GAMES);
    ads->showBannerAd(false);
    ads->showViedo();
    // Texts and numbers come back as two lists, so the page opened in the middle leaves no gap
    // among the commands.
    EXPECT_EQ(h.host().sentTexts(), (std::vector<std::string>{R"({"cmd":"showBanner"})", R"({"cmd":"showChaping"})",
                                                              R"({"cmd":"hideBanner"})", R"({"cmd":"showVideo"})"}));
    EXPECT_EQ(h.host().sentNumbers(), std::vector<int>{10000});
}

TEST_F(BridgeTest, PagesAreOpenedByNumber) {
    // The -3 goes through like the named pages: openUrl passes the number on without a range
    // check.
    for (int page : {int(PAGE_RATING), int(PAGE_PROMOTED_GAME), int(PAGE_MORE_GAMES), -3}) {
        h.host().clearEvents();
        AdHelper::getInstance()->openUrl(page);
        EXPECT_EQ(events(h.host()), pageOpened(page)) << page;
        EXPECT_EQ(h.host().openReferences(), 0) << page;
    }
}

TEST_F(BridgeTest, AMissingHostMethodIsSkippedSilently) {
    // A failed lookup leaves one event, with no call and no release to follow. The failure is not
    // remembered, so the second command looks the method up again, and openUrl still works.
    h.host().setMissing(kActivity, "cppCallJava");
    AdHelper* ads = AdHelper::getInstance();
    ads->showBannerAd(true);
    ads->showViedo();
    ads->openUrl(PAGE_RATING);
    EXPECT_EQ(events(h.host()),
              (std::vector<std::string>{"lookup com/nuvelta/game/AppActivity.cppCallJava(Ljava/lang/String;)V missing",
                                        "lookup com/nuvelta/game/AppActivity.cppCallJava(Ljava/lang/String;)V missing",
                                        "lookup com/nuvelta/game/AppActivity.openUrl(I)V found",
                                        "call com/nuvelta/game/AppActivity.openUrl 0", "release openUrl"}));

    h.host().clearEvents();
    // The first method is restored before the other is taken away, so showChaping also proves that
    // an earlier failure does not block later commands.
    h.host().clearMissing();
    h.host().setMissing(kActivity, "openUrl");
    ads->openUrl(PAGE_PROMOTED_GAME);
    ads->showChaping();
    EXPECT_EQ(h.host().sentNumbers(), std::vector<int>{});
    EXPECT_EQ(h.host().sentTexts(), std::vector<std::string>{R"({"cmd":"showChaping"})"});
    EXPECT_EQ(h.host().openReferences(), 0);
}

TEST_F(BridgeTest, AMethodOfAnotherClassDoesNotStandInForTheHosts) {
    // A missing method is recorded for a class and a name together, so the same name under another
    // class must leave the host's own method usable.
    h.host().setMissing("org/other/Activity", "cppCallJava");
    AdHelper::getInstance()->showBannerAd(false);
    EXPECT_EQ(h.host().sentTexts(), std::vector<std::string>{R"({"cmd":"hideBanner"})"});
}

TEST_F(BridgeTest, TheUnusedOperationsDoNothing) {
    AdHelper* ads = AdHelper::getInstance();
    // Counted beforehand so that a popup added by one of these calls would show; the log and the
    // played effects cover the host and the sound.
    const std::size_t children = h.scene()->getChildrenCount();
    ads->shareToWeixin(1);
    ads->shareToFacebook();
    ads->chackAd();
    ads->chackCompareVersion();
    EXPECT_TRUE(h.host().events().empty());
    EXPECT_EQ(h.scene()->getChildrenCount(), children);
    EXPECT_TRUE(h.effectsPlayed().empty());
}
