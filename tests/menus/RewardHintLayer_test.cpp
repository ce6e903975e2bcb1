/*
 * Opens the video offer on a plain layer that takes the map's place and checks its layout, its two
 * buttons and its hold on touches, at two screen widths. Each test calls open(), which adds the
 * offer to that layer and runs one frame before anything is tapped. Yes sends a JSON message to
 * the host, and an answer comes back through the inbox and ends in a popup on the scene. AdHelper
 * is shared by the whole process, so it is reset before and after every test.
 */
#include "menus/RewardHintLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AdHelper.h"
#include "engine/ColorLayer.h"
#include "engine/HostInbox.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "support/CaseNames.h"
#include "support/Harness.h"
#include "ui/FreeLayer.h"

namespace {

// Placed positions come out of float arithmetic, so they are compared with a small tolerance and
// not for equality.
constexpr float kTol = 1e-3f;
constexpr const char* kClick = "sound/buttondown.mp3";

class VideoOffer : public ::testing::TestWithParam<float> {
protected:
    // The screen width is the test parameter, so the harness has to be built with it here, before
    // SetUp runs.
    VideoOffer() : h(testing_support::Harness::Options(eng::Size(GetParam(), 1136))) {}
    void SetUp() override {
        AdHelper::resetForTests();
        h.boot();
        // Gives the frames a known size, so the sprites and buttons made from them have an area
        // that a tap can hit.
        for (const char* frame :
             {"language_box_tip.png", "setting_tip_no.png", "setting_tip_ok.png", "free_claim_btn.png", "free_box.png"})
            h.registerFrame(frame, eng::Size(160, 90));
        // The tests read the click from the list of played effects, so effects must be switched
        // on.
        SoundData::getInstance()->effectOn = true;
        // Where the map keeps its popups.
        mapLayer = eng::Layer::create();
        h.scene()->addChild(mapLayer, 0, TAG_MAP);
    }
    void TearDown() override { AdHelper::resetForTests(); }

    // ASSERT macros return from the function without a value and cannot be used where one is
    // returned. A failed creation is therefore only reported here, and the caller gets null.
    RewardHintLayer* open() {
        RewardHintLayer* offer = RewardHintLayer::create();
        EXPECT_NE(offer, nullptr);
        if (offer) mapLayer->addChild(offer, 15);
        h.step(1);
        return offer;
    }
    // Searches only below the given offer. A missing button is reported here as well, since the
    // callers pass the result straight to a tap.
    eng::MenuItemSprite* buttonTagged(eng::Node* offer, int tag) {
        for (const auto& found : h.findByKind("MenuItemSprite", offer))
            if (found.node->getTag() == tag) return static_cast<eng::MenuItemSprite*>(found.node);
        ADD_FAILURE() << "no button with tag " << tag;
        return nullptr;
    }
    // Looks at direct children only, so a picture nested inside a button is not found. Gives null
    // when no child has the frame.
    static eng::Sprite* spriteOf(eng::Node* parent, const std::string& frame) {
        for (eng::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->getSpriteFrameName() == frame) return sprite;
        }
        return nullptr;
    }
    // A button picture must carry exactly one child, its text. With none or several the result is
    // empty and the comparison with the expected frame fails.
    static std::string overlayOf(eng::Node* picture) {
        if (!picture || picture->getChildren().size() != 1) return "";
        auto* overlay = dynamic_cast<eng::Sprite*>(picture->getChildren()[0]);
        return overlay ? overlay->getSpriteFrameName() : "";
    }
    // A design point placed with the aspect kept and the design centred.
    float designX(float x) const { return x + (GetParam() - 640.f) / 2.f; }

    testing_support::Harness h;
    eng::Layer* mapLayer = nullptr;
};

TEST_P(VideoOffer, ShowsAQuestionAndTwoButtonsOnADimBackdrop) {
    // The text pictures have the language number in their frame names, so each language must bring
    // its own question and button texts, while the box and the button shapes stay the same.
    for (int language : {0, 1, 22}) {
        GameData::getInstance()->language = language;
        RewardHintLayer* offer = open();
        ASSERT_NE(offer, nullptr);
        const std::string code = std::to_string(language);
        EXPECT_TRUE(ImageControl::bImageLoadFlag[64]) << "atlas 64, reward";

        // The backdrop must be the first child. at() throws when there are no children, where an
        // index would read past the end.
        auto* dim = dynamic_cast<eng::ColorLayer*>(offer->getChildren().at(0));
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->getColor4B(), dimColor);
        EXPECT_EQ(dim->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(dim->getContentSize().width, GetParam());
        EXPECT_FLOAT_EQ(dim->getContentSize().height, 1136.f);

        ASSERT_NE(offer->contentLayer, nullptr);
        EXPECT_EQ(offer->contentLayer->getParent(), offer);
        EXPECT_EQ(offer->contentLayer->getLocalZOrder(), 1);
        EXPECT_STREQ(offer->contentLayer->kind(), "Layer");

        eng::Sprite* box = spriteOf(offer->contentLayer, "language_box_tip.png");
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->getPositionX(), designX(320), kTol);
        EXPECT_NEAR(box->getPositionY(), 568, kTol);
        EXPECT_EQ(box->getLocalZOrder(), 0);
        eng::Sprite* question = spriteOf(offer->contentLayer, "djggts_" + code + ".png");
        ASSERT_NE(question, nullptr) << code;
        EXPECT_NEAR(question->getPositionX(), designX(320), kTol);
        EXPECT_NEAR(question->getPositionY(), 620, kTol);
        EXPECT_EQ(question->getLocalZOrder(), 1);

        const struct {
            int tag;
            float x;
            const char* normal;
            std::string overlay;
        } buttons[] = {
            {RewardHintLayer::TAG_NO, 200, "setting_tip_no.png", "djgg_no_" + code + ".png"},
            {RewardHintLayer::TAG_YES, 440, "setting_tip_ok.png", "djgg_ok_" + code + ".png"},
        };
        for (const auto& b : buttons) {
            eng::MenuItemSprite* item = buttonTagged(offer, b.tag);
            ASSERT_NE(item, nullptr);
            eng::Node* menu = item->getParent();
            EXPECT_EQ(menu->getParent(), offer->contentLayer);
            EXPECT_EQ(menu->getLocalZOrder(), 3);
            EXPECT_NEAR(menu->getPositionX(), designX(b.x), kTol) << b.tag;
            EXPECT_NEAR(menu->getPositionY(), 500, kTol) << b.tag;
            EXPECT_FLOAT_EQ(item->getScale(), 1.f);
            EXPECT_EQ(item->getOpacity(), 255);
            EXPECT_EQ(item->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
            auto* normal = dynamic_cast<eng::Sprite*>(item->getNormalImage());
            auto* pressed = dynamic_cast<eng::Sprite*>(item->getSelectedImage());
            ASSERT_TRUE(normal && pressed);
            EXPECT_EQ(normal->getSpriteFrameName(), b.normal);
            // The pressed look is the same frame with a tint, not a picture of its own, and it
            // needs its own copy of the text on top.
            EXPECT_EQ(pressed->getSpriteFrameName(), b.normal);
            EXPECT_EQ(pressed->getColor(), pressedTint);
            EXPECT_EQ(overlayOf(normal), b.overlay);
            EXPECT_EQ(overlayOf(pressed), b.overlay);
        }
        // Closes this offer before the language changes, so offers do not pile up on the layer.
        offer->removeFromParent();
        h.step(1);
    }
}

TEST_P(VideoOffer, NoClosesTheOfferWithoutAskingTheHost) {
    RewardHintLayer* offer = open();
    h.clearSounds();
    h.tap(buttonTagged(offer, RewardHintLayer::TAG_NO));
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    // The offer is gone as soon as the tap returns, with no frame in between.
    EXPECT_TRUE(mapLayer->getChildren().empty());
    EXPECT_TRUE(h.host().sentTexts().empty());
}

TEST_P(VideoOffer, YesAsksTheHostForAVideoAndCloses) {
    RewardHintLayer* offer = open();
    h.clearSounds();
    // Forgets what was sent before the press, so the list compared below holds the video request
    // and nothing else.
    h.host().clearEvents();
    h.tap(buttonTagged(offer, RewardHintLayer::TAG_YES));
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    EXPECT_EQ(h.host().sentTexts(), std::vector<std::string>{R"({"cmd":"showVideo"})"});
    EXPECT_TRUE(mapLayer->getChildren().empty());
    EXPECT_FALSE(GameData::getInstance()->videoRewardPending) << "the reward waits for the host";
}

TEST_P(VideoOffer, OtherTagsOnlyClick) {
    RewardHintLayer* offer = open();
    eng::Node* stray = eng::Node::create();
    // 7 belongs to neither button. The callback is called directly with it: the click still plays,
    // but the offer stays open and nothing is sent.
    stray->setTag(7);
    h.clearSounds();
    offer->menuCallback(stray);
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    EXPECT_EQ(offer->getParent(), mapLayer);
    EXPECT_TRUE(h.host().sentTexts().empty());
}

// A working button lies on the map layer at z 1, under the offer at 15. The three points are on
// that button, near the top left corner and near the right edge, and the offer must take all of
// them.
TEST_P(VideoOffer, TheOfferTakesEveryTouch) {
    int pressedBelow = 0;
    auto* item = eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("free_box.png"), nullptr, nullptr,
                                             [&pressedBelow](eng::Ref*) { ++pressedBelow; });
    auto* menu = eng::Menu::createWithItem(item);
    menu->setPosition(eng::Vec2(60, 60));
    mapLayer->addChild(menu, 1);
    RewardHintLayer* offer = open();
    for (eng::Vec2 at : {eng::Vec2(60, 60), eng::Vec2(10, 1120), eng::Vec2(GetParam() - 5, 300)}) {
        const auto report = h.tapAt(at);
        EXPECT_TRUE(report.accepted);
        EXPECT_EQ(report.node, offer) << report.describe();
    }
    EXPECT_EQ(pressedBelow, 0);
    // A touch beside the buttons does not close the offer either.
    EXPECT_EQ(offer->getParent(), mapLayer);
}

TEST_P(VideoOffer, TheNoVideoAnswerLiesAboveTheMapsPopups) {
    // SetUp reset the helper, so it is created here, before the host's message is delivered.
    AdHelper::getInstance();
    RewardHintLayer* offer = open();
    h.tap(buttonTagged(offer, RewardHintLayer::TAG_YES));
    h.step(1);
    RewardHintLayer* other = open();  // another popup of the map, still open
    // The answer is handled inside this call, so the notice can be looked up at once. It hangs on
    // the scene, beside the map layer and not inside it.
    eng::HostInbox::instance().deliver(R"({"cmd":"noVideo"})");
    eng::Node* notice = h.scene()->getChildByTag(TAG_FREE_REWARD);
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->kind(), "FreeLayer");
    EXPECT_EQ(notice->getLocalZOrder(), 100);
    h.stepSeconds(0.3);
    const auto report = h.tapAt(eng::Vec2(GetParam() / 2.f, 900));
    // The other offer takes every touch that reaches it, so the notice getting this one shows that
    // it lies on top. Its z of 100 is compared with the map layer's 0 and not with the offer's 15,
    // which only counts inside that layer.
    EXPECT_EQ(report.node, notice) << report.describe();
    EXPECT_EQ(other->getParent(), mapLayer);
}

// 640 is the design width, where nothing shifts; 720 shows the centring. The width is turned into
// a whole number for the name, as test names may not contain a decimal point.
INSTANTIATE_TEST_SUITE_P(Screens, VideoOffer, ::testing::Values(640.f, 720.f), [](const auto& info) {
    return testing_support::caseName("Width", static_cast<long long>(info.param));
});

}  // namespace
