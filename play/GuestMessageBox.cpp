/*
 * Shows an order and turns the customer's remaining patience into hearts and an angry face. The
 * caller sets the patience with setWaitingTime, then calls waitting as it runs down or eatSnacks
 * after it has risen. Hearts exist as pairs, a full one over an empty one, and are switched by
 * opacity instead of being created anew. At zero patience the bubble removes itself.
 */
#include "play/GuestMessageBox.h"

#include <algorithm>
#include <string>

#include "engine/Animate.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "foundation/NumberedName.h"
#include "play/RefList.h"
#include "ui/NoodleIntroduceLayer.h"

namespace {

constexpr int kAngryBelow = 18;
constexpr int kSparkleFrames = 15;
constexpr float kSparkleSeconds = 0.04f;
constexpr float kShake = 5.f;
// Patience values at which hearts 4, 3, 2, 1 and 0 are lost.
constexpr int kHeartLostAt[GuestMessageBox::kHearts] = {1, 12, 24, 36, 48};

}  // namespace

GuestMessageBox* GuestMessageBox::create() { return eng::makeNode<GuestMessageBox>(); }

// The heart lists are filled through ref_list::push, so they are let go through ref_list too;
// waitting may have emptied them already.
GuestMessageBox::~GuestMessageBox() {
    ref_list::clear(fullHearts);
    ref_list::clear(emptyHearts);
}

bool GuestMessageBox::init() {
    if (!eng::Sprite::init()) return false;
    // The picture comes first because the size read next, which places the face and hearts,
    // depends on it.
    setSpriteFrame("box_01.png");
    const eng::Size size = getContentSize();
    angryFace = eng::Sprite::createWithSpriteFrameName("box_02.png");
    if (!angryFace) return false;
    angryFace->setPosition(size.width / 2.f, size.height / 2.f);
    // The face is hidden by opacity alone, and showAngry reads that opacity as its record of the
    // current mood.
    angryFace->setOpacity(0);
    addChild(angryFace, 0);
    createHeart();
    return true;
}

void GuestMessageBox::createHeart() {
    const eng::Size size = getContentSize();
    // The hearts run from 0.15 of the width for k = 0 to 0.85 for k = 4. A full heart is tagged k
    // and its empty partner 2k, so tag 2 means heart 2 in one list and heart 1 in the other:
    // search only the matching list.
    for (int k = kHearts - 1; k >= 0; --k) {
        const eng::Vec2 at(size.width * (0.15f + 0.175f * static_cast<float>(k)), 0.195f * size.height);
        eng::Sprite* empty = eng::Sprite::createWithSpriteFrameName("heart_b.png");
        eng::Sprite* full = eng::Sprite::createWithSpriteFrameName("heart_t.png");
        // A pair is added whole or not at all, which is why later lookups must allow for a missing
        // heart.
        if (!empty || !full) continue;
        empty->setPosition(at);
        empty->setOpacity(0);
        addChild(empty, 3, 2 * k);
        ref_list::push(emptyHearts, empty);
        full->setPosition(at);
        addChild(full, 4, k);
        ref_list::push(fullHearts, full);
    }
    heartNum = kHearts;
}

void GuestMessageBox::createNoodle(int dish) {
    // The dish is recorded before the picture is tried, so the order stands even without an icon.
    boxNoodleType = dish;
    const eng::Size size = getContentSize();
    noodleIcon = eng::Sprite::createWithSpriteFrameName(NoodleIntroduceLayer::dishPictureName(dish));
    if (!noodleIcon) return;
    noodleIcon->setScale(0.53f);
    noodleIcon->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    noodleIcon->setPosition(size.width * 0.53f, size.height * 0.155f);
    addChild(noodleIcon, 2, dish);
}

void GuestMessageBox::createDrink(int drink) {
    constexpr int kDrinkBase = 2000;
    // Values up to 2000 mean no drink. Above that the last two digits pick the picture: 2023 gives
    // upgrade_2_3.png.
    boxDrinkType = drink > kDrinkBase ? drink : 0;
    if (boxDrinkType == 0) return;
    const eng::Size size = getContentSize();
    drinkIcon = eng::Sprite::createWithSpriteFrameName(
        NumberedName::of("upgrade_%d_%d.png", (drink % kDrinkBase) / 10, drink % 10));
    if (!drinkIcon) return;
    drinkIcon->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    drinkIcon->setPosition(size.width * 0.28f, size.height * 0.45f);
    addChild(drinkIcon, 1, drink);
}

// The clamp matters to waitting, which tests for exactly 0: a time of -1 is stored as 0 and still
// ends the wait.
void GuestMessageBox::setWaitingTime(int time) { waitTime = std::clamp(time, 0, kFullPatience); }

void GuestMessageBox::setNoodleRight(bool wanted) {
    if (!noodleIcon) return;
    noodleIcon->runAction(eng::FadeOut::create(0.1f));
    noodleIcon->setOpacity(wanted ? 255 : 0);
}

// Returns the icon's current opacity, from 0 to 255; 0 stands both for a hidden icon and for none.
int GuestMessageBox::getNoodleRight() const { return noodleIcon ? noodleIcon->getOpacity() : 0; }

void GuestMessageBox::setDrinkRight(bool wanted) {
    if (!drinkIcon) return;
    drinkIcon->runAction(eng::FadeOut::create(0.1f));
    drinkIcon->setOpacity(wanted ? 255 : 0);
}

int GuestMessageBox::getDrinkRight() const { return drinkIcon ? drinkIcon->getOpacity() : 0; }

eng::Sprite* GuestMessageBox::heartWithTag(const std::vector<eng::Sprite*>& hearts, int tag) const {
    for (eng::Sprite* heart : hearts)
        if (heart->getTag() == tag) return heart;
    return nullptr;
}

void GuestMessageBox::showAngry(bool angry) {
    if (!angryFace) return;
    const bool shown = angryFace->getOpacity() == 255;
    // Without this stop, each call in the angry range would start another endless shake on top of
    // the last.
    if (angry == shown) return;
    if (angry) {
        angryFace->setOpacity(255);
        angryAction();
        setOpacity(0);
    } else {
        angryFace->stopAllActions();
        const eng::Size size = getContentSize();
        // Stopping the shake can catch the face up to 5 units off centre, so it is put back for
        // the next time.
        angryFace->setPosition(size.width / 2.f, size.height / 2.f);
        angryFace->setOpacity(0);
        setOpacity(255);
    }
}

// Meant to be called at each patience value on the way down, since a heart is lost only on an
// exact match: 48 takes heart 4, 36 heart 3, and 1 the last one. The face turns angry at 17, when
// hearts 0 and 1 are left.
void GuestMessageBox::waitting() {
    if (fullHearts.empty()) return;
    showAngry(waitTime < kAngryBelow);
    for (int k = 0; k < kHearts; ++k) {
        if (waitTime != kHeartLostAt[k]) continue;
        if (eng::Sprite* full = heartWithTag(fullHearts, k)) heartAction(full, true);
        if (eng::Sprite* empty = heartWithTag(emptyHearts, 2 * k)) heartAction(empty, false);
    }
    if (waitTime == 0) {
        // The emptied lists make a further call return at once. Removal comes last because it can
        // destroy the bubble.
        ref_list::clear(fullHearts);
        ref_list::clear(emptyHearts);
        removeFromParent();
    }
}

void GuestMessageBox::eatSnacks() {
    if (waitTime == 0) return;
    showAngry(waitTime < kAngryBelow);
    for (int k = 0; k < kHearts; ++k) {
        // These limits match the values at which waitting takes hearts, but the test is strict: a
        // heart lost at 24 returns from 25 on. At 30, hearts 0, 1 and 2 are shown again and 3 and
        // 4 stay lost.
        const int above = k == 0 ? 1 : kHeartTicks * k;
        if (waitTime <= above) continue;
        eng::Sprite* full = heartWithTag(fullHearts, k);
        if (!full || full->getOpacity() == 255) continue;
        full->setOpacity(255);
        if (eng::Sprite* empty = heartWithTag(emptyHearts, 2 * k)) empty->setOpacity(0);
    }
}

// The two halves are timed together: the full heart pulses for 0.4 seconds and fades for 0.1, and
// the empty one waits those 0.5 seconds before appearing. The closing ScaleTo restores normal
// size, so eatSnacks only has to reset the opacity.
void GuestMessageBox::heartAction(eng::Sprite* heart, bool lose) {
    if (!heart) return;
    if (lose) {
        heart->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.8f), eng::ScaleTo::create(0.1f, 0.5f),
                                               eng::ScaleTo::create(0.1f, 1.8f), eng::ScaleTo::create(0.1f, 0.5f),
                                               eng::FadeOut::create(0.1f), eng::ScaleTo::create(0.01f, 1.0f)));
    } else {
        heart->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeIn::create(0.1f)));
    }
}

// The two moves cancel out, so the endless shake doesn't drift.
void GuestMessageBox::angryAction() {
    if (!angryFace) return;
    angryFace->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.1f, eng::Vec2(kShake, kShake)), eng::MoveBy::create(0.1f, eng::Vec2(-kShake, -kShake)))));
}

void GuestMessageBox::fullHeartAction() {
    // The pointer doubles as the running flag, so repeated calls keep one sparkle. Its 15 frames
    // of 0.04 seconds loop every 0.6 seconds.
    if (fullHeartSparkle) return;
    fullHeartSparkle = eng::Sprite::createWithSpriteFrameName("fullHeart_1.png");
    if (!fullHeartSparkle) return;
    const eng::Size size = getContentSize();
    fullHeartSparkle->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(fullHeartSparkle, 10);
    std::vector<std::string> frames;
    for (int f = 1; f <= kSparkleFrames; ++f) frames.push_back("fullHeart_" + std::to_string(f) + ".png");
    fullHeartSparkle->runAction(eng::RepeatForever::create(eng::Animate::create(frames, kSparkleSeconds)));
}

void GuestMessageBox::removeFullHeart() {
    if (!fullHeartSparkle) return;
    fullHeartSparkle->stopAllActions();
    fullHeartSparkle->removeFromParent();
    // Cleared so that fullHeartAction can start a new sparkle later.
    fullHeartSparkle = nullptr;
}
