/*
 * Checks what a press on the video reward popup's button sets going: the reward is credited at
 * once, two icons fly to the top bar, and the popup closes when both have landed. The tests fix
 * the reward by queueing the random draw before the popup opens, then tap and step the game frame
 * by frame. At 60 frames a second the flight takes 30 frames, and the icons land on the 33rd.
 * Landing adds no credit; it counts the icons down and restores the music.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "FreePopupFixture.h"

using free_popup_test::FreePopupTest;

namespace {

// For positions that should be exact; the halfway checks allow half a unit instead.
constexpr float kTol = 1e-3f;
constexpr const char* kClick = "sound/buttondown.mp3";

}  // namespace

class VideoRewardClaim : public FreePopupTest {
protected:
    // r 0.8 gives one cash, r 0.4 gives 150 coins plus the level bonus.
    FreeLayer* openReward(double r) {
        // Queued first, so the draw is waiting when the popup picks its reward.
        h.queueUniform(r);
        return openSettled(FreeLayer::KIND_VIDEO_REWARD);
    }
    std::vector<eng::Sprite*> flyingIcons(FreeLayer* popup) const {
        std::vector<eng::Sprite*> out;
        // The flying icons are recognised by their z-order of 5. A child there that is not a
        // sprite comes out as null.
        for (eng::Node* child : popup->getChildren())
            if (child->getLocalZOrder() == 5) out.push_back(dynamic_cast<eng::Sprite*>(child));
        return out;
    }
};

TEST_F(VideoRewardClaim, TheClaimSendsTwoIconsFromTheButtonToTheTopBar) {
    const struct {
        double r;
        const char* icon;
        float targetX;  // fraction of the visible width
    } cases[] = {
        {0.8, "free_cash.png", 0.0672f},
        {0.4, "free_coin.png", 0.3813f},
    };
    for (const auto& c : cases) {
        FreeLayer* popup = openReward(c.r);
        // Drops the sounds made while opening, so the list below holds the tap's alone.
        h.clearSounds();
        h.tap(button(popup));
        EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
        EXPECT_TRUE(popup->claimed);
        const auto icons = flyingIcons(popup);
        // Fatal, because the lines below index both icons.
        ASSERT_EQ(icons.size(), 2u) << c.icon;
        ASSERT_TRUE(icons[0] && icons[1]);
        // Held so that they can be read after they have removed themselves.
        for (eng::Sprite* icon : icons) icon->retain();
        EXPECT_EQ(icons[0]->getSpriteFrameName(), c.icon);
        EXPECT_EQ(icons[1]->getSpriteFrameName(), "free_power.png");
        for (eng::Sprite* icon : icons) {
            // Both icons start from the same point, on the centre line at 0.463 of the height.
            EXPECT_NEAR(icon->getPositionX(), cx(), kTol);
            EXPECT_NEAR(icon->getPositionY(), 0.463f * top(), kTol);
        }
        const eng::Vec2 rewardTarget(right() * c.targetX, 0.971f * top());
        const eng::Vec2 energyTarget(right() * 0.7578f, 0.971f * top());
        // 15 frames are 0.25 s, so each icon should be midway between the button and its target.
        h.step(15);  // half of the 0.5 s flight
        EXPECT_NEAR(icons[0]->getPositionX(), (cx() + rewardTarget.x) / 2.f, 0.5f) << c.icon;
        EXPECT_NEAR(icons[1]->getPositionY(), (0.463f * top() + energyTarget.y) / 2.f, 0.5f);
        h.step(15);
        EXPECT_NEAR(icons[0]->getPositionX(), rewardTarget.x, kTol) << c.icon;
        EXPECT_NEAR(icons[0]->getPositionY(), rewardTarget.y, kTol) << c.icon;
        EXPECT_NEAR(icons[1]->getPositionX(), energyTarget.x, kTol);
        EXPECT_NEAR(icons[1]->getPositionY(), energyTarget.y, kTol);
        EXPECT_TRUE(shown()) << "the icons wait a moment before they land";
        // Frames 31 to 33 cover the short wait after the flight.
        h.step(3);
        EXPECT_FALSE(shown()) << c.icon;
        EXPECT_EQ(icons[0]->getParent(), nullptr);
        EXPECT_EQ(icons[1]->getParent(), nullptr);
        // Gives back the references taken above, once the last reads are done.
        for (eng::Sprite* icon : icons) icon->release();
        h.step(1);
    }
}

TEST_F(VideoRewardClaim, TheRewardIsCreditedAtThePressAndThePopupClosesWhenBothIconsHaveLanded) {
    // Energy rises by one but ends no higher than energyMax: 5 becomes 6, 29 becomes 30, and 35
    // comes down to 30. The coin rows add a bonus that is 50 at level 57, 40 at level 40 and 0 at
    // level 3, so r 0.2 at level 40 gives 100 + 40 = 140.
    const struct {
        double r;
        int reached;
        int energy, energyMax;
        std::uint32_t coins, cash;
        std::uint32_t coinsAfter, cashAfter;
        int energyAfter;
    } cases[] = {
        {0.4, 57, 5, 30, 100, 2, 300, 2, 6},  // 150 + 50 coins
        {0.8, 57, 5, 30, 100, 2, 100, 3, 6},  // one cash, no coins
        {0.0, 3, 29, 30, 0, 0, 50, 0, 30},    // to the cap
        {0.0, 3, 30, 30, 0, 0, 50, 0, 30},    // full energy stays full
        {0.8, 3, 30, 30, 7, 0, 7, 1, 30},     // full energy, the cash still comes
        {0.2, 40, 35, 30, 0, 0, 140, 0, 30},  // above the cap: brought back to it
    };
    for (const auto& c : cases) {
        data()->reachedLevel = c.reached;
        data()->energy = c.energy;
        data()->energyMax = c.energyMax;
        data()->coins = c.coins;
        data()->cash = c.cash;
        FreeLayer* popup = openReward(c.r);
        // Keeps the popup alive after it has closed, so its counter and parent can still be read.
        popup->retain();
        h.tap(button(popup));
        const std::string what = "r " + std::to_string(c.r) + " energy " + std::to_string(c.energy);
        // No frame has been stepped since the tap, so the credit cannot have come from a landing.
        EXPECT_EQ(data()->coins, c.coinsAfter) << what << ": credited at the press";
        EXPECT_EQ(data()->cash, c.cashAfter) << what;
        EXPECT_EQ(data()->energy, c.energyAfter) << what;
        // One frame short of the landing: both icons are still counted and the popup is still in
        // the scene.
        h.step(32);
        EXPECT_EQ(popup->iconsToLand, 2) << what;
        EXPECT_EQ(popup->getParent(), h.scene()) << what;
        // Both icons land within this frame, taking the count from 2 to 0.
        h.step(1);
        EXPECT_EQ(popup->iconsToLand, 0) << what;
        // The amounts are compared again to show that landing did not credit a second time.
        EXPECT_EQ(data()->coins, c.coinsAfter) << what;
        EXPECT_EQ(data()->cash, c.cashAfter) << what;
        EXPECT_EQ(data()->energy, c.energyAfter) << what;
        EXPECT_EQ(popup->getParent(), nullptr) << what;
        popup->release();
        h.step(1);
    }
}

TEST_F(VideoRewardClaim, TappingAgainOnlyClicks) {
    data()->energyMax = 30;
    data()->energy = 1;
    FreeLayer* popup = openReward(0.0);
    h.clearSounds();
    h.tap(button(popup));
    // The next tap comes while the icons are flying, with the popup still open.
    h.step(5);
    h.tap(button(popup));
    h.tap(button(popup));
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{kClick, kClick, kClick}));
    EXPECT_EQ(flyingIcons(popup).size(), 2u) << "one pair of icons";
    h.stepSeconds(1);
    EXPECT_FALSE(shown());
    // At r 0.0 one claim is worth 50 coins, so a second credit would show as 100.
    EXPECT_EQ(data()->coins, 50u) << "one credit";
    EXPECT_EQ(data()->energy, 2);
}

TEST_F(VideoRewardClaim, EachLandedIconCountsDownAndCreditsNothingMore) {
    data()->energyMax = 30;
    FreeLayer* popup = openReward(0.0);
    popup->claimed = true;  // as after a tap, without the flights
    // Calls the landing step directly, once for each icon.
    popup->callFunc(nullptr);
    EXPECT_EQ(popup->iconsToLand, 1);
    EXPECT_TRUE(shown());
    popup->callFunc(nullptr);
    EXPECT_EQ(popup->iconsToLand, 0);
    EXPECT_FALSE(shown());
    // The press, which does the crediting, was left out, so any amount here would have come from
    // the landings.
    EXPECT_EQ(data()->coins, 0u);
    EXPECT_EQ(data()->energy, 0);
    h.step(1);
}

TEST_F(VideoRewardClaim, LandingRestoresTheMusicWithItsSwitchOn) {
    for (bool on : {true, false}) {
        // Starts from silence, so music heard later was started by the claim.
        eng::AudioEngine::instance().stopMusic();
        SoundData::getInstance()->musicOn = on;
        FreeLayer* popup = openReward(0.0);
        h.tap(button(popup));
        EXPECT_EQ(h.music(), eng::AudioEngine::MusicState::Stopped) << "not on the tap";
        // 0.6 s is 36 frames, just past the 33 the icons need.
        h.stepSeconds(0.6);
        EXPECT_FALSE(shown());
        EXPECT_EQ(h.music(), on ? eng::AudioEngine::MusicState::Playing : eng::AudioEngine::MusicState::Stopped) << on;
        if (on) {
            EXPECT_EQ(eng::AudioEngine::instance().musicFile(), "sound/backgroundMusic.mp3");
        }
    }
}

TEST_F(VideoRewardClaim, ThePopupHoldsTouchesWhileTheIconsFly) {
    FreeLayer* popup = openReward(0.0);
    h.tap(button(popup));
    h.step(10);
    // Ten frames in, the icons are still flying, and the touch has to go to the popup itself
    // rather than to something under it.
    const auto report = h.tapAt(eng::Vec2(320, 1100));
    EXPECT_TRUE(report.accepted);
    EXPECT_EQ(report.node, popup);
    h.stepSeconds(1);
    EXPECT_FALSE(shown());
    // The same point is taken by nothing once the popup is gone, so it was the popup that held the
    // touch.
    EXPECT_FALSE(h.tapAt(eng::Vec2(320, 1100)).accepted) << "gone, it takes nothing";
}
