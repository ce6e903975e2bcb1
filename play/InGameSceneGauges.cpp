// InGameScene: the coin bar with its three stars, and the heart meter with its
// full-heart period.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/DelayTime.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/StarRules.h"
#include "foundation/VisibleRect.h"
#include "play/Guest.h"
#include "play/GuestMessageBox.h"
#include "play/InGameScene.h"

namespace {

constexpr int kBurstZ = 7;
constexpr int kBurstFrames = 14;
constexpr float kBurstSeconds = 0.045f;
constexpr float kFullHeartHold = 1.0f;
// Forty steps of 0.25 s make the fill sink over 10 s, after the 1 s hold at the top.
constexpr float kDrainSeconds = 0.25f;
constexpr float kDrainSteps = 40.f;

// Single precision, as the bar is drawn; a goal of 0 would light nothing.
float moneyRatio(int money, int target) {
    // The casts come before the division, since whole numbers would give 0 until the goal is met:
    // 50 of 200 has to be 0.25.
    return target > 0 ? static_cast<float>(money) / static_cast<float>(target) : 0.f;
}

}  // namespace

// Stars count from 0 to 2, the index into kStarFractions, which the first test keeps in range. The
// comparison includes the limit, so takings of exactly the fraction earn the star.
bool InGameScene::starReached(int money, int target, int star) {
    if (star < 0 || star > 2 || target <= 0) return false;
    return moneyRatio(money, target) >= kStarFractions[star];
}

// Works out bar and stars afresh from levelMoney, so an extra call does no harm. With a fill 300
// wide, 150 of 200 coins put it at x = 225; the goal itself puts it at 300.
void InGameScene::coinMaskMove(float) {
    if (!coinMask) return;
    const GameData* data = GameData::getInstance();
    const float top = VisibleRect::top().y;
    coinMask->setPositionX(moneyRatio(data->levelMoney, data->targetMoney) * coinMask->getContentSize().width);
    for (std::size_t k = 0; k < starSprites.size() && k < 3; ++k) {
        eng::Sprite* star = starSprites[k];
        if (!starReached(data->levelMoney, data->targetMoney, static_cast<int>(k))) {
            // Takings that fall back below the limit put the star out, and earning it again plays
            // the burst again.
            star->setOpacity(0);
            continue;
        }
        // Opacity doubles as the mark for a star already lit. Without this test each call would
        // replay the burst and the sound.
        if (star->getOpacity() != 0) continue;
        if (eng::Sprite* burst = eng::Sprite::createWithSpriteFrameName("game_star_1.png")) {
            burst->setPosition(star->getPositionX() + 0.0053f * top, 0.9573f * top);
            addChild(burst, kBurstZ);
            starAction(burst);
        }
        star->setOpacity(255);
        // The wait of 0.4 s lies within the burst, which lasts 14 x 0.045 = 0.63 s, so the star
        // bounces while the burst still plays. The last scale, 1.1, is the one addGauges gave the
        // star.
        star->runAction(eng::Sequence::create(eng::DelayTime::create(0.4f), eng::ScaleTo::create(0.1f, 0.5f),
                                              eng::ScaleTo::create(0.1f, 2.0f), eng::ScaleTo::create(0.07f, 1.1f)));
    }
}

void InGameScene::starAction(eng::Sprite* burst) {
    if (!burst) return;
    SoundData::getInstance()->playSound(kSoundStar, false);
    std::vector<std::string> frames;
    for (int f = 1; f <= kBurstFrames; ++f) frames.push_back("game_star_" + std::to_string(f) + ".png");
    burst->runAction(eng::Sequence::create(eng::Animate::create(frames, kBurstSeconds), eng::RemoveSelf::create()));
}

// Runs every frame once the first full-heart period is over: keep it free of work
// beyond placing the fill.
void InGameScene::heartMaskMove(float) {
    GameData* data = GameData::getInstance();
    // While heartLocked is set, fullHeartOver moves the fill; a leftover call from payAndLeave
    // must not pull it back up.
    if (data->heartLocked || !heartMask) return;
    const float h = heartMask->getContentSize().height;
    const float ratio = moneyRatio(heartsCollected, data->heartCapacity);
    // The fill climbs from its start by its own height: 30 hearts of 40 with a height of 80 lift
    // it by 60.
    heartMask->setPositionY(heartMaskStartY + ratio * h);
    if (ratio < 1.f) return;

    unschedule(&InGameScene::heartMaskMove);
    data->fullHeart = true;
    data->heartLocked = true;
    // The last customer can overshoot the capacity, as 42 of 40 gives 1.05, so the fill is set to
    // the exact top from which the forty steps count down.
    heartMask->setPositionY(heartMaskStartY + h);
    for (GuestMessageBox* box : guestBoxes) {
        // Added to the patience left, not put in its place. The heart number is read from the
        // bubble further down, after these calls.
        box->setWaitingTime(box->getWaitTime() + GuestMessageBox::kFullPatience);
        box->eatSnacks();
        box->fullHeartAction();
        Guest* guest = guestOfSeat(box->getTag());
        if (!guest) continue;
        // A customer who is eating keeps that animation.
        if (!guest->getIsEating()) guest->guestAction(GUEST_CALM);
        guest->setHeartNum(box->getHeartNum());
    }
    scheduleOnce(&InGameScene::fullHeartDelay, kFullHeartHold);
}

// Keeps the meter full for the hold of 1 s; the first step down comes 0.25 s after this call.
void InGameScene::fullHeartDelay(float) { schedule(&InGameScene::fullHeartOver, kDrainSeconds); }

// Ends the full-heart period once the fill is down. Until then fullHeart makes waitingStep skip
// its ticks, so patience stands still, and heartLocked keeps payAndLeave from collecting hearts.
void InGameScene::fullHeartOver(float) {
    if (!heartMask) return;
    const float step = heartMask->getContentSize().height / kDrainSteps;
    heartMask->setPositionY(heartMask->getPositionY() - step);
    // Half a step of slack: forty float steps need not land exactly on the start.
    if (heartMask->getPositionY() > heartMaskStartY + step / 2.f) return;
    heartMask->setPositionY(heartMaskStartY);
    unschedule(&InGameScene::fullHeartOver);
    for (GuestMessageBox* box : guestBoxes) {
        box->removeFullHeart();
        if (Guest* guest = guestOfSeat(box->getTag())) guest->setHeartNum(box->getHeartNum());
    }
    GameData* data = GameData::getInstance();
    data->fullHeart = false;
    data->heartLocked = false;
    // Counting begins again at 0, together with the fill, before heartMaskMove is let back in.
    heartsCollected = 0;
    // A function that already has a timer is refused a second one, so a one-shot still pending
    // from payAndLeave is cleared first. From here on the fill follows heartsCollected each frame.
    unschedule(&InGameScene::heartMaskMove);
    schedule(&InGameScene::heartMaskMove, 0.f);
}
