// InGameScene: taps on the level that no counter button took, and serving.
#include <cmath>

#include "engine/EventDispatcher.h"
#include "engine/FadeOut.h"
#include "engine/MenuItem.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/VisibleRect.h"
#include "play/Bowl.h"
#include "play/Guest.h"
#include "play/GuestMessageBox.h"
#include "play/InGameScene.h"
#include "play/Money.h"
#include "play/Noodle.h"
#include "play/RefList.h"
#include "play/Snacks.h"
#include "ui/NoodleIntroduceLayer.h"

namespace {

constexpr float kRecipeAboveBubble = 0.125f;
constexpr int kRecipeZ = 10;
constexpr float kFlySeconds = 0.3f;
constexpr float kFlyScale = 0.3f;
constexpr float kEatDelay = 0.3f;
// Equal to kFlySeconds, so guestLeave is due when the guest's fade-out in serveDrink ends.
constexpr float kLeaveAfterDrink = 0.3f;
constexpr int kHeartTicks = GuestMessageBox::kHeartTicks;

// Turns a snack's level into extra waiting time, counted in heart ticks: levels 1, 2 and 3 give 2,
// 3 and 5 ticks, any other level gives one.
int snackBonus(int level) {
    switch (level) {
        case 1: return kHeartTicks * 2;
        case 2: return kHeartTicks * 3;
        case 3: return kHeartTicks * 5;
        default: return kHeartTicks;
    }
}

}  // namespace

void InGameScene::addEvent() {
    eng::TouchListener* listener = eng::TouchListener::create();
    if (!listener) return;
    listener->setSwallowTouches(false);
    // The lambda captures this, so the listener must not fire after the scene is gone; it is
    // registered against the scene for that node's place in the graph.
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [](eng::Touch*, eng::Event*) {};
    listener->onTouchEnded = [](eng::Touch*, eng::Event*) {};
    eng::EventDispatcher::instance().addWithSceneGraphPriority(listener, this);
}

// Tries the possible meanings of a tap in a fixed order and stops at the first that takes it:
// tutorial step, coin pile, snack, drink, then bowl. The order decides what happens where areas
// overlap, for example a pile lying in front of a guest.
bool InGameScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!touch) return false;
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    // A tap that moves the tutorial on does nothing else, even when it lands on a pile or a guest.
    if (tutorialCue(TutorialCue::AnyTap)) return true;
    if (pickUpPileAt(point)) return true;
    // giveSnack animates snackTick without a null check, so this test is its guard.
    if (snackTick && giveSnackAt(point)) return true;
    if (heldDrink && drinkInHand == 1 && drinksEnabled && serveDrinkAt(point)) return true;

    // Never takes the tap: serving may follow with the same tap. Walked by index: a
    // bubble leaves the list only when a customer eats or leaves, never here.
    for (std::size_t i = guestBoxes.size(); i-- > 0;) {
        GuestMessageBox* box = guestBoxes[i];
        // serveBowl clears the noodle flag, so a bubble whose dish has been served no longer opens
        // a recipe.
        if (box->getNoodleRight() != 0 && box->getBoundingBox().contains(point)) toggleRecipe(box);
    }

    if (noodle && cooked && !guests.empty() && bowlServable == 1) return serveBowlAt(point);
    return false;
}

bool InGameScene::pickUpPileAt(eng::Vec2 point) {
    // Walks from the newest entry back, so where piles overlap the one added last is taken, and
    // one tap takes one pile.
    for (std::size_t i = moneyPiles.size(); i-- > 0;) {
        Money* pile = moneyPiles[i];
        if (!pile->getBoundingBox().contains(point)) continue;
        pickUpPile(pile);
        return true;
    }
    return false;
}

// Hits a guest by distance from its position, where drinks and bowls use the bounding box. With a
// width of 200 the reach is 100: a tap 60 across and 80 up is exactly 100 away and still counts.
bool InGameScene::giveSnackAt(eng::Vec2 point) {
    if (snacks.empty()) return false;
    for (Guest* guest : guests) {
        GuestMessageBox* box = boxOfSeat(guest->getTag());
        if (!box) continue;
        const eng::Vec2 at = guest->getPosition();
        const float reach = guest->getContentSize().width / 2.f;
        if (std::hypot(at.x - point.x, at.y - point.y) > reach) continue;
        giveSnack(guest, box);
        return true;
    }
    return false;
}

bool InGameScene::serveDrinkAt(eng::Vec2 point) {
    for (Guest* guest : guests) {
        GuestMessageBox* box = boxOfSeat(guest->getTag());
        if (!box) continue;
        // Runs before the hit test, so guests without a drink order who are passed in the scan get
        // mark 2 wherever the tap fell. The next line then skips them, as it wants a mark of 0.
        if (box->getBoxDrinkType() == 0) guest->drinkMark = 2;
        if (!guest->getBoundingBox().contains(point) || guest->drinkMark != 0 || drinkInHand != 1) continue;
        const int drink = heldDrink->getTag();
        // Bubble and guest must both name the held drink. A mismatch moves on to the next guest
        // and leaves the drink in hand.
        if (box->getBoxDrinkType() != drink || guest->getDrinkType() != drink || guest->getIsDrinked()) continue;
        serveDrink(guest, box);
        return true;
    }
    return false;
}

// Pairs guests with bubbles by equal tags and serves the first pair that wants this dish and lies
// under the tap. Returning false leaves the bowl as it was.
bool InGameScene::serveBowlAt(eng::Vec2 point) {
    const int dish = noodle->getNoodleType();
    for (Guest* guest : guests) {
        for (std::size_t i = guestBoxes.size(); i-- > 0;) {
            GuestMessageBox* box = guestBoxes[i];
            if (box->getTag() != guest->getTag()) continue;
            if (guest->getNeedType() != dish || box->getBoxNoodleType() != dish || guest->getNoodleIsOk()) continue;
            // An order without a drink counts as already drunk, so the dish alone completes it.
            // This is settled before the tap position is looked at.
            if (box->getBoxDrinkType() == 0) {
                guest->setIsDrinked(true);
                guest->drinkMark = 2;
            }
            if (guest->getBoundingBox().contains(point) && guest->noodleMark == 0 && bowlServable == 1) {
                serveBowl(guest, box);
                return true;
            }
        }
    }
    return false;
}

void InGameScene::closeRecipe() {
    if (recipePopup) {
        recipePopup->pointerX = 0.f;
        recipePopup->removeFromParent();
        recipePopup = nullptr;
    }
    // Zero stands for no open recipe; toggleRecipe compares bubble positions with this value.
    recipePopupX = 0.f;
}

void InGameScene::toggleRecipe(GuestMessageBox* box) {
    // Must be read before closeRecipe, which resets recipePopupX. A second tap on the same bubble
    // then just closes the strip, while another bubble replaces it.
    const bool sameBubble = box->getPositionX() == recipePopupX;
    closeRecipe();
    SoundData::getInstance()->playSound(kSoundRecipe, false);
    if (sameBubble) return;
    recipePopup = NoodleIntroduceLayer::create();
    if (!recipePopup) return;
    const float top = VisibleRect::top().y;
    recipePopup->initSkin(box->getBoxNoodleType(),
                          eng::Vec2(VisibleRect::center().x, box->getPositionY() + kRecipeAboveBubble * top),
                          box->getPositionX(), false);
    addChild(recipePopup, kRecipeZ);
    // Set only once a strip exists. If creation fails the value stays 0 from closeRecipe, so the
    // next tap tries to open it again.
    recipePopupX = box->getPositionX();
    tutorialCue(TutorialCue::RecipeOpened);
}

// The sprite removes itself when the flight ends, so callers drop their own pointer right after
// this call.
void InGameScene::flyToGuest(eng::Sprite* sprite, const Guest* guest) {
    sprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(kFlySeconds, guest->getPosition()),
                           eng::ScaleTo::create(kFlySeconds, kFlyScale), eng::FadeOut::create(kFlySeconds)),
        eng::RemoveSelf::create()));
}

void InGameScene::removeBubble(GuestMessageBox* box) {
    box->removeFullHeart();
    box->removeFromParent();
    ref_list::erase(guestBoxes, box);
}

// Needs a picked-up tick and at least one snack, since back() on an empty list is undefined;
// onTouchBegan and giveSnackAt check both.
void InGameScene::giveSnack(Guest* guest, GuestMessageBox* box) {
    flyToGuest(snackTick, guest);
    snackTick = nullptr;
    Snacks* snack = snacks.back();
    SoundData::getInstance()->playSound(kSoundTaskProgress, false);
    // Extends the bubble's current waiting time. A level 3 snack adds five heart ticks, and the
    // mood below is worked out from the raised value.
    box->setWaitingTime(box->getWaitTime() + snackBonus(snack->getLevel()));
    if (!guest->getIsEating()) moodAfterSnack(guest, box->getWaitTime());
    snack->removeFromParent();
    ref_list::erase(snacks, snack);
    // Tested after the erase, so giving the last snack is what brings the refill item back.
    if (snacks.empty() && snackRefillItem) snackRefillItem->setOpacity(255);
}

void InGameScene::serveDrink(Guest* guest, GuestMessageBox* box) {
    drinkInHand = 0;
    guest->drinkMark = 2;
    flyToGuest(heldDrink, guest);
    // The cast drops any fraction, so 12.9 is stored as 12. The price passes to the guest before
    // the held price is zeroed.
    guest->servedDrinkPrice = static_cast<int>(heldDrinkPrice);
    heldDrinkPrice = 0.f;
    heldDrink = nullptr;
    SoundData::getInstance()->playSound(kSoundTaskProgress, false);
    tutorialCue(TutorialCue::DrinkServed);
    box->setDrinkRight(false);
    guest->setIsDrinked(true);
    // With the dish still pending, guest and bubble both stay; serveBowl finishes the order later.
    if (box->getNoodleRight() != 0) return;
    // The dish came first: nothing is pending any more.
    heartsFromPatience(guest, box);
    // Comes after heartsFromPatience, which still needs the bubble.
    removeBubble(box);
    guest->runAction(eng::FadeOut::create(kFlySeconds));
    scheduleOnce(&InGameScene::guestLeave, kLeaveAfterDrink);
}

void InGameScene::serveBowl(Guest* guest, GuestMessageBox* box) {
    // Cleared first: serveBowlAt and onTouchBegan both require 1, so the same bowl cannot be
    // served twice.
    bowlServable = 0;
    guest->noodleMark = 2;
    guest->setNoodleIsOk(true);
    ActionUtil::flyBowlAction(guest->getPosition(), noodle);
    guest->servedNoodlePrice = static_cast<int>(bowlPrice);
    bowlPrice = 0.f;
    box->setNoodleRight(false);
    // Closes the strip only if it points at this bubble; another guest's open recipe stays.
    if (recipePopup && recipePopup->pointerX == box->getPositionX()) closeRecipe();
    scheduleOnce(&InGameScene::eatNoodle, kEatDelay);
    // Last, because the flight above still uses noodle and the price has to be copied to the guest
    // first.
    clearBowl();
}
