/*
 * Feeds host messages to AdHelper and checks what the game does with them: set the pending video
 * reward, show a popup on the running scene, or nothing. Messages have no effect until the bridge
 * exists, so a test calls getInstance before it expects one to work. Random outcomes are made
 * exact by queueing numbers in the order the code draws them, and the recorded draws show how far
 * a message got. The later tests turn to malformed, oversized, deeply nested and NUL-bearing
 * input.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/AdHelper.h"
#include "bridge/HostMessage.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "ui/FreeLayer.h"
#include "BridgeFixture.h"

using bridge_test::BridgeTest;

namespace {

constexpr const char* kVideoCallback = R"({"cmd":"videoCallback"})";
constexpr const char* kNoVideo = R"({"cmd":"noVideo"})";
constexpr const char* kClickedChaping = R"({"cmd":"clickedChaping"})";

}  // namespace

class HostMessages : public BridgeTest {
protected:
    // Which kind a free-reward popup shows, read from what it drew.
    int kindOf(eng::Node* popup) const {
        if (!h.findByFrame("no_video_00.png", popup).empty()) return 0;
        if (!h.findByFrame("free_power.png", popup).empty()) return 1;
        if (!h.findByTag(FreeLayer::TAG_COIN_CLAIM, popup).empty()) return 2;
        // None of the three markers was found, so a popup of another look cannot pass for a known
        // kind.
        return -1;
    }
    GameData* data() const { return GameData::getInstance(); }
};

// ---------------------------------------------------------------- before the bridge exists

TEST_F(HostMessages, MessagesBeforeTheBridgeExistsAreDropped) {
    for (const char* message : {kVideoCallback, kNoVideo, kClickedChaping}) {
        // Were clickedChaping handled, the first 0.9 would pass its one-in-two chance and bring a
        // popup, so an empty scene here is due to the absent bridge and not to the draw.
        h.queueUniform(0.9);
        h.queueUniform(0.9);
        fromHost(message);
        // The same text also goes straight to the static entry, which has to drop it as well.
        AdHelper::hostMessage(message);
        h.step(1);
        EXPECT_FALSE(data()->videoRewardPending) << message;
        EXPECT_TRUE(freeRewards().empty()) << message;
        EXPECT_TRUE(h.randomDraws().empty()) << message << " drew a number";
    }
    EXPECT_FALSE(AdHelper::exists()) << "a message must not create the bridge";
}

TEST_F(HostMessages, FromTheBridgesFirstUseTheHostIsHeard) {
    AdHelper::getInstance();
    EXPECT_TRUE(fromHost(kVideoCallback));
    EXPECT_TRUE(data()->videoRewardPending);
}

TEST_F(HostMessages, TheEntryRegisteredAtLaunchStillWaitsForTheBridge) {
    // Registering the listener does not create the bridge. A true result from fromHost means that
    // the message was handed over, not that it had an effect.
    AdHelper::listenToHost();
    EXPECT_TRUE(fromHost(kVideoCallback)) << "the inbox hands it over";
    EXPECT_FALSE(data()->videoRewardPending) << "but the bridge is not there yet";
    AdHelper::getInstance();
    fromHost(kVideoCallback);
    EXPECT_TRUE(data()->videoRewardPending);
}

// ---------------------------------------------------------------- videoCallback

TEST_F(HostMessages, AWatchedVideoOnlyLeavesAPendingRewardForTheMap) {
    AdHelper::getInstance();
    fromHost(kVideoCallback);
    // The reward is a flag and not a count, so two videos before the map collects it leave a
    // single pending reward.
    fromHost(kVideoCallback);
    h.step(1);
    EXPECT_TRUE(data()->videoRewardPending);
    EXPECT_TRUE(freeRewards().empty());
    EXPECT_TRUE(h.randomDraws().empty());
    EXPECT_TRUE(h.host().events().empty());

    data()->videoRewardPending = false;  // the map has collected it
    fromHost(kVideoCallback);
    EXPECT_TRUE(data()->videoRewardPending) << "a flag, set again by the next video";
}

TEST_F(HostMessages, AWatchedVideoSetsItsFlagEvenWithAPopupShown) {
    AdHelper::getInstance();
    // The notice keeps other popups away, but the video flag is set without regard to what the
    // scene shows.
    fromHost(kNoVideo);
    fromHost(kVideoCallback);
    EXPECT_TRUE(data()->videoRewardPending);
    EXPECT_EQ(freeRewards().size(), 1u);
}

// ---------------------------------------------------------------- noVideo

TEST_F(HostMessages, NoVideoShowsTheNoticeAtOnceOnTheRunningScene) {
    AdHelper::getInstance();
    fromHost(kNoVideo);
    const auto popups = freeRewards();
    // An assertion rather than an expectation, since the lines below read popups[0] and must not
    // run on an empty list.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_STREQ(popups[0]->kind(), "FreeLayer");
    EXPECT_EQ(popups[0]->getLocalZOrder(), 100);
    EXPECT_EQ(popups[0]->getParent(), h.scene());
    EXPECT_EQ(kindOf(popups[0]), 0);
    // The notice has a fixed kind, so no chance, kind or amount is drawn for it.
    EXPECT_TRUE(h.randomDraws().empty());
    EXPECT_FALSE(data()->videoRewardPending);
}

TEST_F(HostMessages, NoVideoNeverAddsASecondPopup) {
    AdHelper::getInstance();
    fromHost(kNoVideo);
    eng::Node* first = freeRewards().at(0);
    // Sent again at once and then after a step, so the check for a shown popup has to hold both
    // within a frame and after one.
    fromHost(kNoVideo);
    h.step(1);
    fromHost(kNoVideo);
    ASSERT_EQ(freeRewards().size(), 1u);
    // Comparing the pointers shows that the first popup was kept, not replaced by a new one.
    EXPECT_EQ(freeRewards()[0], first);
}

TEST_F(HostMessages, NoVideoRespectsAnyNodeWithTheFreeRewardTag) {
    AdHelper::getInstance();
    // A plain layer shares only the tag with a real reward popup, so this shows that the test for
    // a shown popup goes by tag and not by type.
    eng::Layer* mapsPopup = eng::Layer::create();
    h.scene()->addChild(mapsPopup, 100, TAG_FREE_REWARD);
    fromHost(kNoVideo);
    ASSERT_EQ(freeRewards().size(), 1u);
    EXPECT_EQ(freeRewards()[0], mapsPopup);
}

TEST_F(HostMessages, OnceTheNoticeIsClosedTheNextOneIsShown) {
    AdHelper::getInstance();
    fromHost(kNoVideo);
    ASSERT_EQ(freeRewards().size(), 1u);
    h.stepSeconds(0.5);
    h.tap(h.only(h.findByKind("MenuItemSprite", freeRewards()[0]), "the notice's button"));
    h.step(1);
    EXPECT_TRUE(freeRewards().empty());
    fromHost(kNoVideo);
    EXPECT_EQ(freeRewards().size(), 1u);
}

TEST_F(HostMessages, NoVideoOnAFreshSceneGoesOnThatScene) {
    AdHelper::getInstance();
    eng::Scene* next = eng::Scene::create();
    eng::Stage::instance().replaceScene(next);
    // The step lets the stage change scenes, and the assertion below makes sure that the message
    // meets the new one.
    h.step(1);
    ASSERT_EQ(h.scene(), next);
    fromHost(kNoVideo);
    EXPECT_EQ(freeRewards().size(), 1u);
}

// ---------------------------------------------------------------- clickedChaping

TEST_F(HostMessages, ATappedAdGivesAPopupHalfOfTheTime) {
    // A popup comes when r is at least 0.5; kindDraw then gives kind 1 below 0.5 and kind 2 from
    // there up. The rows sit on both borders: 0.4999 brings nothing, {0.5, 0.4999} just reaches
    // kind 1, and {0.75, 0.5} is the first value of kind 2.
    const struct {
        double r;
        double kindDraw;
        int kind;  // -1: no popup
    } cases[] = {
        {0.0, 0.9, -1},   {0.25, 0.9, -1}, {0.4999, 0.0, -1},   {0.5, 0.0, 1},
        {0.5, 0.4999, 1}, {0.75, 0.5, 2},  {0.9999, 0.9999, 2}, {0.62, 0.3, 1},
    };
    AdHelper::getInstance();
    for (const auto& c : cases) {
        // Each case has to start bare. A popup left over would block the next one, and a case
        // without a popup uses one of its three queued numbers, so the other two would shift the
        // draws that follow.
        for (eng::Node* p : freeRewards()) p->removeFromParent();
        h.step(1);
        eng::Random::instance().clearDraws();
        eng::Random::instance().clearQueues();
        h.queueUniform(c.r);
        h.queueUniform(c.kindDraw);
        // A third number: a kind-1 popup draws its reward, a kind-2 popup its coins.
        h.queueUniform(0.0);
        fromHost(kClickedChaping);
        const auto popups = freeRewards();
        if (c.kind < 0) {
            EXPECT_TRUE(popups.empty()) << c.r;
            EXPECT_EQ(h.randomDraws().size(), 1u) << c.r << ": no kind drawn without a popup";
            continue;
        }
        ASSERT_EQ(popups.size(), 1u) << c.r;
        EXPECT_EQ(kindOf(popups[0]), c.kind) << c.r << " " << c.kindDraw;
        EXPECT_EQ(popups[0]->getLocalZOrder(), 100);
        EXPECT_EQ(h.randomDraws().size(), 3u) << "chance, kind, then the popup's amount";
    }
}

TEST_F(HostMessages, ATappedAdAddsNothingOverAShownPopup) {
    AdHelper::getInstance();
    fromHost(kNoVideo);
    eng::Node* notice = freeRewards().at(0);
    eng::Random::instance().clearDraws();
    // 0.8 passes the chance, so only the shown notice stands in the way. The single draw counted
    // below shows the order: chance first, then the look for a popup, then the kind.
    h.queueUniform(0.8);
    h.queueUniform(0.8);
    fromHost(kClickedChaping);
    ASSERT_EQ(freeRewards().size(), 1u);
    EXPECT_EQ(freeRewards()[0], notice);
    EXPECT_EQ(h.randomDraws().size(), 1u) << "the kind is drawn only for a popup about to be made";
}

TEST_F(HostMessages, OverManyAdsAboutHalfGiveAPopupOfEitherKind) {
    AdHelper::getInstance();
    // The fixed seed makes the run repeatable. Of 400 ads about 200 should give a popup, with a
    // standard deviation of 10, so the limits 140 and 260 lie six deviations out; kind 1 may take
    // between a quarter and three quarters of them.
    h.seedRandom(7);
    int popups = 0, kindOne = 0;
    for (int i = 0; i < 400; ++i) {
        fromHost(kClickedChaping);
        const auto shown = freeRewards();
        if (shown.empty()) continue;
        ++popups;
        kindOne += kindOf(shown[0]) == 1 ? 1 : 0;
        // Without this the first popup would block all later ones and the count would go wrong.
        shown[0]->removeFromParent();
        h.step(1);
    }
    EXPECT_GT(popups, 140);
    EXPECT_LT(popups, 260);
    EXPECT_GT(kindOne, popups / 4);
    EXPECT_LT(kindOne, popups * 3 / 4);
}

// ---------------------------------------------------------------- what is ignored

TEST_F(HostMessages, MalformedAndUnknownMessagesAreIgnored) {
    // Many entries are one small change away from a valid message: a lost brace, another letter
    // case, a leading space, an escaped NUL inside the command. The command must therefore match
    // exactly, and showVideo, which the game itself sends out, means nothing on the way in.
    const char* messages[] = {
        "",
        "[]",
        R"(["noVideo"])",
        "{}",
        R"({"cmd":5})",
        R"({"cmd":null})",
        R"({"cmd":true})",
        R"({"cmd":{"name":"noVideo"}})",
        R"({"cmd":["noVideo"]})",
        R"("noVideo")",
        "noVideo",
        R"({"cmd":"noVideo")",
        R"({"CMD":"noVideo"})",
        R"({"command":"videoCallback"})",
        R"({"cmd":"novideo"})",
        R"({"cmd":" noVideo"})",
        R"({"cmd":"videoCallbackX"})",
        R"({"cmd":"noVideo\u0000x"})",
        R"({"cmd":"showVideo"})",
        "{\"cmd\":\"videoCallback\"} trailing",
    };
    AdHelper::getInstance();
    for (const char* message : messages) {
        h.queueUniform(0.9);
        h.queueUniform(0.9);
        fromHost(message);
        h.step(1);
        EXPECT_FALSE(data()->videoRewardPending) << message;
        EXPECT_TRUE(freeRewards().empty()) << message;
        // Unused numbers are thrown away so that they do not pile up from one message to the next.
        eng::Random::instance().clearQueues();
    }
    EXPECT_TRUE(h.randomDraws().empty());
    EXPECT_TRUE(h.host().events().empty()) << "the bridge never answers the host";
    // A null text given directly to the bridge counts as one more message without a command.
    AdHelper::getInstance()->javaCallCpp(nullptr);
    EXPECT_TRUE(freeRewards().empty());
}

TEST_F(HostMessages, OtherMembersBesideTheCommandDoNotMatter) {
    AdHelper::getInstance();
    fromHost(R"({"extra":[1,2,3],"cmd":"videoCallback","more":{"a":null}})");
    EXPECT_TRUE(data()->videoRewardPending);
    // Whitespace around the object and between its parts is valid JSON, unlike the trailing word
    // in the test above, which spoils the message.
    fromHost(" \n{ \"cmd\" : \"noVideo\" }\t");
    EXPECT_EQ(freeRewards().size(), 1u);
}

// ---------------------------------------------------------------- size, depth and NULs

namespace {

// A valid noVideo message of exactly the given length, padded inside another member.
std::string noVideoOfLength(std::size_t length) {
    // The length must be at least the 26 characters of head and tail, or the unsigned subtraction
    // below wraps round to a huge count. A length of 100 gives 74 characters of padding.
    const std::string head = R"({"cmd":"noVideo","pad":")";
    const std::string tail = R"("})";
    return head + std::string(length - head.size() - tail.size(), 'x') + tail;
}

// The result is 2 * depth characters plus the inside: depth 2 around x gives [[x]].
std::string nested(char open, char close, std::size_t depth, const std::string& inside = "") {
    return std::string(depth, open) + inside + std::string(depth, close);
}

// Runs f on a thread with a small stack, as a phone's engine thread may have.
void onSmallStack(const std::function<void()>& f) {
    constexpr std::size_t kStackBytes = 256 * 1024;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_t thread;
    // pthread_create takes a plain function pointer, which only a lambda without captures can
    // become, so f travels through the void pointer.
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&f)), 0);
    // Waiting here keeps f, held only by reference, alive until the thread has finished with it,
    // and lets the caller read the results straight after.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace

TEST_F(HostMessages, AMessageAboveTheSizeLimitIsIgnoredEvenWhenValid) {
    AdHelper::getInstance();
    // Both messages have the same shape and differ by one byte of padding, so only the length can
    // decide between them.
    fromHost(noVideoOfLength(HostMessage::kMaxBytes + 1));
    EXPECT_TRUE(freeRewards().empty());
    fromHost(noVideoOfLength(HostMessage::kMaxBytes));
    EXPECT_EQ(freeRewards().size(), 1u) << "the limit itself is allowed";
}

TEST_F(HostMessages, DeepNestingUpToTheSizeLimitNeedsNoCallStack) {
    AdHelper::getInstance();
    // Each level takes two bytes, so this depth fills the limit with brackets alone. Going 100 or
    // 40 levels less deep frees 200 or 80 bytes, enough for the command text of the other two
    // messages.
    const std::size_t depth = HostMessage::kMaxBytes / 2;
    const std::string messages[] = {
        nested('[', ']', depth),
        nested('[', ']', depth - 100, R"({"cmd":"noVideo"})"),
        R"({"cmd":"videoCallback","deep":)" + nested('[', ']', depth - 40) + "}",
    };
    // The handler runs on the calling thread: the parse must fit a small stack.
    onSmallStack([&] {
        for (const std::string& m : messages) AdHelper::hostMessage(m);
    });
    EXPECT_TRUE(freeRewards().empty()) << "a nested command is no command";
    EXPECT_TRUE(data()->videoRewardPending) << "depth elsewhere in a message does not matter";
}

TEST_F(HostMessages, AMessageWithANulInsideIsIgnoredWhateverComesBeforeIt) {
    AdHelper::getInstance();
    // The lengths are given because a string built from the bare literal would end at the first
    // NUL. The first is 17 characters and the NUL, 18 in all; the second adds 23 more, which makes
    // 41.
    const std::string messages[] = {
        std::string("{\"cmd\":\"noVideo\"}\0", 18),
        std::string("{\"cmd\":\"noVideo\"}\0{\"cmd\":\"videoCallback\"}", 41),
        std::string("{\"cmd\":\"noVideo\0\"}", 18),
    };
    for (const std::string& m : messages) {
        fromHost(m);
        // The string_view carries the full length past the inbox, so the bridge itself has to
        // notice the NUL.
        AdHelper::getInstance()->javaCallCpp(std::string_view(m));
    }
    EXPECT_TRUE(freeRewards().empty());
    EXPECT_FALSE(data()->videoRewardPending);
}

TEST_F(HostMessages, EscapedCharactersInOtherMembersDoNotMatter) {
    AdHelper::getInstance();
    fromHost(u8R"({"note":"\u0000 \ud83c\udf5c 🍜","cmd":"noVideo"})");
    EXPECT_EQ(freeRewards().size(), 1u);
}
