/*
 * Drives FreeLayer through its three kinds (notice, video reward and coin popup) and checks what
 * each one draws, rolls, pays and plays. A test sets the game data and queues a random value
 * before it opens the popup, because the amounts are already settled when the fixture's open()
 * returns; openSettled() also waits out the pop-in before a tap. Game data, the sound switch and
 * the audio engine are singletons, so loops that reopen the popup set what a case depends on again
 * and have the old popup gone before the next pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "ui/FreeRewardTables.h"
#include "FreePopupFixture.h"

using free_popup_test::FreePopupTest;
using Music = eng::AudioEngine::MusicState;
using testing_support::childWithFrame;
using testing_support::expectAt;

namespace {

// The closing tests compare the whole list of effects with this one file, so a second effect
// during the tap would fail them too.
constexpr const char* kClick = "sound/buttondown.mp3";

// The label of an amount, beside its icon; nth counts labels of the same text in the
// order they were added (one cash and one energy both read "+1").
const eng::Label* amountLabel(eng::Node* popup, const std::string& text, int nth = 0) {
    for (eng::Node* child : popup->getChildren()) {
        auto* label = dynamic_cast<eng::Label*>(child);
        // The text is compared before nth is touched, so nth drops only on a matching label. With
        // nth 1 and two labels reading "+1", the first match lowers it to 0 and the second is
        // returned.
        if (label && label->getString() == text && nth-- == 0) return label;
    }
    // Reached when there are fewer matches than nth asks for; callers assert on null before they
    // read the label.
    return nullptr;
}

int labelCount(eng::Node* popup) {
    int n = 0;
    // Looks at direct children only, so a label nested deeper, for instance under the menu, would
    // not be counted.
    for (eng::Node* child : popup->getChildren()) n += dynamic_cast<eng::Label*>(child) ? 1 : 0;
    return n;
}

}  // namespace

// ---------------------------------------------------------------- construction and tables

TEST(FreeRewardTables, HoldTheRewardAmounts) {
    // The table is copied by a pointer range of FREE_REWARD_ENTRIES entries. The order matters as
    // well as the values, since a draw picks by index: the 1 at index 4 is the cash reward, the
    // other four are coins.
    EXPECT_EQ(std::vector<int>(videoRewardAmounts, videoRewardAmounts + FREE_REWARD_ENTRIES),
              (std::vector<int>{50, 100, 150, 200, 1}));
    EXPECT_EQ(std::vector<int>(coinRewardAmounts, coinRewardAmounts + FREE_REWARD_ENTRIES),
              (std::vector<int>{50, 100, 100, 150, 200}));
}

TEST_F(FreePopupTest, ANewPopupHasItsConstructionValuesAndItsAtlas) {
    // Has to be read before create(), otherwise the check after it could not show that creation is
    // what loads the atlas.
    EXPECT_FALSE(ImageControl::bImageLoadFlag[60]);
    FreeLayer* popup = FreeLayer::create();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->iconsToLand, 2);
    EXPECT_FALSE(popup->claimed);
    EXPECT_EQ(popup->rewardAmount, 0);
    EXPECT_EQ(popup->coinAmount, 0);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[60]) << "atlas 60, level_free";
    // Creation alone adds no children; the box, caption and button appear only once initSkin() has
    // run, which this test leaves out.
    EXPECT_TRUE(popup->getChildren().empty()) << "no backdrop";
}

// ---------------------------------------------------------------- layout

TEST_F(FreePopupTest, EachKindShowsItsBoxCaptionAndButtonPictures) {
    const struct {
        int kind;
        int language;
        const char* caption;
        float captionY;
        const char* buttonText;
    } cases[] = {
        {0, 0, "no_video_00.png", 0.55f, "free_ok_00.png"},
        {0, 1, "no_video_01.png", 0.55f, "free_ok_01.png"},
        {0, 22, "no_video_22.png", 0.55f, "free_ok_22.png"},
        {1, 0, "you_get_a_reward_00.png", 0.5898f, "free_claim_00.png"},
        {1, 22, "you_get_a_reward_22.png", 0.5898f, "free_claim_22.png"},
        {2, 1, "you_get_a_reward_01.png", 0.5898f, "free_claim_01.png"},
    };
    // The language ends up as a two-digit suffix of the picture name, so language 1 gives "_01".
    // Kinds 1 and 2 share the caption and button pictures and differ here only in the tag of the
    // button.
    for (const auto& c : cases) {
        data()->language = c.language;
        // Kind 0 draws nothing, so its value may stay unused. As every pass queues the same 0.0, a
        // leftover cannot change what a later pass rolls.
        h.queueUniform(0.0);
        FreeLayer* popup = open(c.kind);
        const std::string what = "kind " + std::to_string(c.kind) + " language " + std::to_string(c.language);
        eng::Sprite* box = childWithFrame(popup, "free_box.png");
        ASSERT_NE(box, nullptr) << what;
        expectAt(box, cx(), 0.5211f * top(), what + " box");
        EXPECT_EQ(box->getLocalZOrder(), 0) << what;
        eng::Sprite* caption = childWithFrame(popup, c.caption);
        ASSERT_NE(caption, nullptr) << what;
        expectAt(caption, cx(), c.captionY * top(), what + " caption");
        EXPECT_EQ(caption->getLocalZOrder(), 1) << what;
        eng::Sprite* text = childWithFrame(popup, c.buttonText);
        ASSERT_NE(text, nullptr) << what;
        expectAt(text, cx(), 0.4674f * top(), what + " button text");
        EXPECT_EQ(text->getLocalZOrder(), 2) << what;
        EXPECT_EQ(box->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

        eng::MenuItemSprite* item = button(popup);
        ASSERT_NE(item, nullptr) << what;
        eng::Node* menu = item->getParent();
        EXPECT_EQ(menu->getParent(), popup) << what;
        expectAt(menu, cx(), 0.463f * top(), what + " button");
        EXPECT_EQ(menu->getLocalZOrder(), 1) << what << ": under the button text";
        auto* normal = dynamic_cast<eng::Sprite*>(item->getNormalImage());
        auto* pressed = dynamic_cast<eng::Sprite*>(item->getSelectedImage());
        ASSERT_TRUE(normal && pressed) << what;
        EXPECT_EQ(normal->getSpriteFrameName(), "free_claim_btn.png");
        EXPECT_EQ(pressed->getSpriteFrameName(), "free_claim_btn.png");
        EXPECT_EQ(pressed->getColor(), pressedTint);
        // Only the coin popup's button carries a tag of its own; the notice and the video reward
        // leave theirs untagged.
        EXPECT_EQ(item->getTag(), c.kind == 2 ? FreeLayer::TAG_COIN_CLAIM : eng::Node::kNoTag) << what;
        // The popup has to go before the next pass, or two nodes with the same tag would share the
        // scene.
        popup->removeFromParent();
        h.step(1);
    }
}

// No value is queued here on purpose of the check: the list of draws must stay empty, and both
// amounts keep the 0 they had at creation.
TEST_F(FreePopupTest, TheNoticeShowsNoAmountsAndDrawsNothing) {
    FreeLayer* popup = open(FreeLayer::KIND_NO_VIDEO);
    EXPECT_EQ(labelCount(popup), 0);
    EXPECT_EQ(countOf(popup, "free_coin.png") + countOf(popup, "free_cash.png") + countOf(popup, "free_power.png"), 0);
    EXPECT_TRUE(h.randomDraws().empty());
    EXPECT_EQ(popup->rewardAmount, 0);
    EXPECT_EQ(popup->coinAmount, 0);
}

// The rows fit an index of r times 5 rounded down, plus a coin bonus of the level rounded down to
// a multiple of ten. Level 19 with r 0.7999 gives 3.9995, so index 3, and 200 + 10 = 210. Level
// 510 with r 0.1999 gives index 0, and 50 + 510 = 560.
TEST_F(FreePopupTest, AVideoRewardIsDrawnAndRaisedByTheLevelReached) {
    const struct {
        int reached;
        double r;
        int amount;
        const char* icon;
    } cases[] = {
        {57, 0.4, 200, "free_coin.png"},  // index 2: 150 + 50
        {57, 0.8, 1, "free_cash.png"},    // index 4: one cash, no bonus
        {0, 0.0, 50, "free_coin.png"},      {9, 0.2, 100, "free_coin.png"},    {10, 0.6, 210, "free_coin.png"},
        {19, 0.7999, 210, "free_coin.png"}, {510, 0.9999, 1, "free_cash.png"}, {510, 0.1999, 560, "free_coin.png"},
    };
    for (const auto& c : cases) {
        data()->reachedLevel = c.reached;
        // Empties the record of draws, so that the size of 1 checked below counts this pass alone.
        eng::Random::instance().clearDraws();
        h.queueUniform(c.r);
        FreeLayer* popup = open(FreeLayer::KIND_VIDEO_REWARD);
        const std::string what = "level " + std::to_string(c.reached) + " r " + std::to_string(c.r);
        EXPECT_EQ(popup->rewardAmount, c.amount) << what;
        EXPECT_EQ(h.randomDraws().size(), 1u) << what;
        EXPECT_EQ(popup->coinAmount, 0) << what;

        eng::Sprite* reward = childWithFrame(popup, c.icon);
        ASSERT_NE(reward, nullptr) << what;
        // Horizontal offsets from the centre scale with the screen height, not the width: 0.0977
        // of 1136 is about 111, which puts the icon near x 209 on the 640 wide screen.
        expectAt(reward, cx() + top() * -0.0977f, 0.5317f * top(), what + " reward icon");
        EXPECT_EQ(reward->getLocalZOrder(), 3);
        const eng::Label* rewardText = amountLabel(popup, "+" + std::to_string(c.amount));
        ASSERT_NE(rewardText, nullptr) << what;
        // The label is anchored at its left middle and starts at the right edge of the icon. The
        // width is read from the sprite because the icon varies: 32 past the centre for coins, 29
        // for cash.
        expectAt(rewardText, reward->getPositionX() + reward->getContentSize().width / 2.f, reward->getPositionY(),
                 what + " reward amount");
        EXPECT_EQ(rewardText->getAnchorPoint(), eng::Vec2(0.f, 0.5f));
        EXPECT_EQ(rewardText->getFontFile(), "bmFont/free_num.fnt");
        EXPECT_EQ(rewardText->getLocalZOrder(), 3);

        eng::Sprite* energy = childWithFrame(popup, "free_power.png");
        ASSERT_NE(energy, nullptr) << what;
        expectAt(energy, cx() + top() * 0.066f, 0.5317f * top(), what + " energy icon");
        EXPECT_EQ(energy->getLocalZOrder(), 3);
        // With a reward of one cash the first "+1" is the reward's own label, so the energy label
        // is the second match. This relies on the reward label being added first.
        const eng::Label* energyText = amountLabel(popup, "+1", c.amount == 1 ? 1 : 0);
        ASSERT_NE(energyText, nullptr);
        expectAt(energyText, energy->getPositionX() + free_popup_test::kEnergyIcon.width / 2.f, energy->getPositionY(),
                 what + " energy amount");
        EXPECT_EQ(energyText->getAnchorPoint(), eng::Vec2(0.f, 0.5f));
        EXPECT_EQ(labelCount(popup), 2) << what;
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(FreePopupTest, CoinsForATappedAdAreDrawnAndRaisedByTheLevelReached) {
    const struct {
        int reached;
        double r;
        int coins;
    } cases[] = {
        {9, 0.0, 50},     {9, 0.2, 100},   {9, 0.4, 100},  {9, 0.6, 150}, {9, 0.8, 200},
        {9, 0.9999, 200}, {9, 0.1999, 50}, {57, 0.4, 150}, {0, 0.6, 150}, {510, 0.8, 710},
    };
    // This kind rolls on coinRewardAmounts, where indexes 1 and 2 both hold 100, hence the same
    // result for r 0.2 and 0.4 at level 9. The last entry is coins as well and takes the bonus:
    // 200 + 510 = 710 at level 510.
    for (const auto& c : cases) {
        data()->reachedLevel = c.reached;
        h.queueUniform(c.r);
        FreeLayer* popup = open(FreeLayer::KIND_COINS);
        const std::string what = "level " + std::to_string(c.reached) + " r " + std::to_string(c.r);
        EXPECT_EQ(popup->coinAmount, c.coins) << what;
        EXPECT_EQ(popup->rewardAmount, 0) << what;
        eng::Sprite* coin = childWithFrame(popup, "free_coin.png");
        ASSERT_NE(coin, nullptr) << what;
        // Here the offset is one full icon width, not a share of the height: 320 - 64 = 256, so
        // the label starts at 256 + 32 = 288.
        expectAt(coin, cx() - free_popup_test::kCoinIcon.width, 0.5317f * top(), what + " coin icon");
        EXPECT_EQ(coin->getLocalZOrder(), 3);
        EXPECT_EQ(countOf(popup, "free_power.png"), 0) << what;
        const eng::Label* text = amountLabel(popup, "+" + std::to_string(c.coins));
        ASSERT_NE(text, nullptr) << what;
        expectAt(text, coin->getPositionX() + free_popup_test::kCoinIcon.width / 2.f, coin->getPositionY(), what);
        EXPECT_EQ(text->getAnchorPoint(), eng::Vec2(0.f, 0.5f));
        EXPECT_EQ(text->getFontFile(), "bmFont/free_num.fnt");
        EXPECT_EQ(labelCount(popup), 1);
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(FreePopupTest, ThePopupPopsInFromHalfSize) {
    // Uses open() because openSettled() steps 0.3 s, by which time the scale has already come to
    // rest at 1.
    FreeLayer* popup = open(FreeLayer::KIND_NO_VIDEO);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.5f);
    h.step(6);
    EXPECT_NEAR(popup->getScale(), 0.8f, 1e-3f) << "halfway to 1.1 at 0.1 s";
    h.step(6);
    EXPECT_NEAR(popup->getScale(), 1.1f, 1e-4f) << "at 0.2 s";
    // Five frames of 1/60 s make about 0.083 s, the first whole number of frames past 0.07 s; four
    // would stop at 0.067 s, before the scale has settled.
    h.step(5);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f) << "0.07 s later";
    h.stepSeconds(1);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

// ---------------------------------------------------------------- touches

TEST_F(FreePopupTest, ThePopupTakesEveryTouch) {
    // Counts presses of a button placed under the popup, at z-order 10 against the popup's 100. It
    // is tapped once with no popup open, so a count that stays at 1 later means the popup held the
    // touch back.
    int pressedBelow = 0;
    eng::Layer* below = eng::Layer::create();
    h.scene()->addChild(below, 10);
    auto* menu = eng::Menu::createWithItem(
        eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("free_box.png"), nullptr, nullptr,
                                    [&pressedBelow](eng::Ref*) { ++pressedBelow; }));
    menu->setPosition(eng::Vec2(100, 100));
    below->addChild(menu);
    h.step(1);
    h.tapAt(eng::Vec2(100, 100));
    ASSERT_EQ(pressedBelow, 1) << "the control button works without the popup";

    for (int kind : {0, 1, 2}) {
        h.queueUniform(0.0);
        FreeLayer* popup = openSettled(kind);
        // The first point lies right over the button below; the other two are near opposite
        // corners of the screen, far from the popup's own button.
        for (eng::Vec2 at : {eng::Vec2(100, 100), eng::Vec2(5, 1130), eng::Vec2(600, 20)}) {
            const auto report = h.tapAt(at);
            EXPECT_TRUE(report.accepted) << kind;
            // The touch must be taken by the popup layer itself, not by a node inside it.
            EXPECT_EQ(report.node, popup) << kind << " " << report.describe();
        }
        EXPECT_EQ(pressedBelow, 1) << kind;
        EXPECT_TRUE(shown()) << kind << ": a tap beside the button does not close it";
        popup->removeFromParent();
        h.step(1);
    }
}

// ---------------------------------------------------------------- closing kinds 0 and 2

TEST_F(FreePopupTest, TheNoticeClosesOnItsButtonWithAClick) {
    // Balances other than zero let both an added and a wiped amount show up after the tap.
    data()->coins = 300;
    data()->cash = 4;
    data()->energy = 5;
    FreeLayer* popup = openSettled(FreeLayer::KIND_NO_VIDEO);
    h.clearSounds();
    h.tap(button(popup));
    EXPECT_FALSE(shown());
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    EXPECT_EQ(data()->coins, 300u);
    EXPECT_EQ(data()->cash, 4u);
    EXPECT_EQ(data()->energy, 5);
    h.step(1);
}

TEST_F(FreePopupTest, TheCoinPopupAddsItsCoinsOnceAndCloses) {
    data()->reachedLevel = 23;
    data()->coins = 1000;
    data()->energy = 3;
    // Index 3 of the coin table is 150, and level 23 adds 20, which gives the 170 asserted below
    // and 1000 + 170 = 1170 after the tap.
    h.queueUniform(0.6);
    FreeLayer* popup = openSettled(FreeLayer::KIND_COINS);
    ASSERT_EQ(popup->coinAmount, 170);
    popup->retain();  // to read it after it has gone
    h.clearSounds();
    h.tap(button(popup));
    EXPECT_EQ(data()->coins, 1170u);
    EXPECT_EQ(popup->coinAmount, 0);
    EXPECT_EQ(data()->energy, 3);
    EXPECT_EQ(data()->cash, 0u);
    EXPECT_FALSE(shown());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    // Calls the callback by hand on a popup that has already left the scene. The first close set
    // coinAmount to 0, so this second one has nothing to add.
    popup->closeCallback(button(popup));
    EXPECT_EQ(data()->coins, 1170u) << "the amount was spent";
    // Balances the retain() above; the popup must not be used after this.
    popup->release();
    h.step(1);
}

TEST_F(FreePopupTest, ClosingRestoresTheMusicOnlyWithItsSwitchOn) {
    const struct {
        bool musicOn;
        bool started;
        bool paused;
        Music after;
        int musicCalls;
    } cases[] = {
        {true, false, false, Music::Playing, 1},  // starts the track
        {true, true, true, Music::Playing, 1},    // resumes it
        {true, true, false, Music::Playing, 1},   // asks to resume a playing track
        {false, false, false, Music::Stopped, 0}, {false, true, true, Music::Paused, 0},
    };
    for (int kind : {0, 2}) {
        for (const auto& c : cases) {
            eng::AudioEngine& audio = eng::AudioEngine::instance();
            // The engine keeps its state from the previous pass, so each case starts from stopped
            // music and then builds the state its row asks for.
            audio.stopMusic();
            if (c.started) audio.playMusic("sound/otherTrack.mp3", true);
            if (c.paused) audio.pauseMusic();
            SoundData::getInstance()->musicOn = c.musicOn;
            h.queueUniform(0.0);
            FreeLayer* popup = openSettled(kind);
            // Drops the calls made while setting up the case; otherwise its own play, pause and
            // stop would be counted against the popup.
            h.clearSounds();
            h.tap(button(popup));
            const std::string what = "kind " + std::to_string(kind) + " on " + std::to_string(c.musicOn) + " started " +
                                     std::to_string(c.started) + " paused " + std::to_string(c.paused);
            EXPECT_EQ(h.music(), c.after) << what;
            // Starting and resuming both count, so a row expecting 1 accepts either. The final
            // state and the track name, checked separately, tell the two apart.
            int musicCalls = 0;
            for (const auto& call : h.soundCalls()) {
                using Op = eng::HeadlessAudioBackend::Op;
                if (call.op == Op::PlayMusic) {
                    ++musicCalls;
                    EXPECT_EQ(call.file, "sound/backgroundMusic.mp3") << what;
                    EXPECT_TRUE(call.loop) << what;
                }
                if (call.op == Op::ResumeMusic) ++musicCalls;
                EXPECT_NE(call.op, Op::StopMusic) << what;
                EXPECT_NE(call.op, Op::PauseMusic) << what;
            }
            EXPECT_EQ(musicCalls, c.musicCalls) << what;
            if (c.started && c.musicOn) {
                // The track from before must still be the current one: closing resumes it and does
                // not replace it with the background music.
                EXPECT_EQ(eng::AudioEngine::instance().musicFile(), "sound/otherTrack.mp3");
            }
            h.step(1);
        }
    }
}

// The first half relies on the music switch being on after boot, since the test does not set it.
// With the switch off neither call has an effect: false leaves the music playing, and true leaves
// it stopped.
TEST_F(FreePopupTest, OpeningTheMusicByHandFollowsTheSwitch) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    FreeLayer* popup = open(FreeLayer::KIND_NO_VIDEO);
    popup->openBackgroundMusic(true);
    EXPECT_EQ(h.music(), Music::Playing);
    popup->openBackgroundMusic(false);
    EXPECT_EQ(h.music(), Music::Paused);
    popup->openBackgroundMusic(true);
    EXPECT_EQ(h.music(), Music::Playing);
    SoundData::getInstance()->musicOn = false;
    popup->openBackgroundMusic(false);
    EXPECT_EQ(h.music(), Music::Playing);
    audio.stopMusic();
    popup->openBackgroundMusic(true);
    EXPECT_EQ(h.music(), Music::Stopped);
}
