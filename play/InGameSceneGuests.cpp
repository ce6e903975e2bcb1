// InGameScene: customers arrive, wait with their hearts and moods, and leave unpaid when
// their patience runs out.
#include <algorithm>
#include <limits>

#include "engine/FadeIn.h"
#include "engine/Random.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/VisibleRect.h"
#include "play/Guest.h"
#include "play/GuestMessageBox.h"
#include "play/InGameScene.h"
#include "play/RefList.h"
#include "ui/NoodleIntroduceLayer.h"

namespace {

constexpr int kTutorialSeat = 3;
constexpr int kTutorialDish = 1001;
constexpr int kTutorialGuestType = 1;
constexpr int kSpecialGuestType = 10;
constexpr int kSpecialCustomerId = 8;
constexpr float kGuestY = 0.6259f;
constexpr float kBubbleY = 0.75f;
constexpr float kArriveSeconds = 0.2f;
constexpr int kGuestZ = 5;
constexpr int kBubbleZ = 6;
constexpr int kSnackTutorialPatience = 36;

// A mood that a customer plays at a patience from `from` to `to`.
struct MoodBand {
    // Both bounds belong to the band.
    int from, to;
    GUEST_STATE mood;
};
constexpr int kNoBound = std::numeric_limits<int>::max();
// While waiting, one every third tick.
constexpr int kWaitingMoodEvery = 3;
// The bounds are multiples of 3, like the ticks on which waitingStep looks, so the gaps lose
// nothing: 39 plays impatient and 42 calm, while 40 and 41 are not looked up. Above 57 no mood is
// played.
constexpr MoodBand kWaitingMoods[] = {{42, 57, GUEST_CALM}, {24, 39, GUEST_IMPATIENT}, {3, 21, GUEST_ANGRY}};
// Eaten, the drink still wanted.
constexpr MoodBand kMoodsAfterEating[] = {
    {37, kNoBound, GUEST_CALM}, {18, 36, GUEST_IMPATIENT}, {-kNoBound, 17, GUEST_ANGRY}};
// Given a snack; a short patience plays nothing.
constexpr MoodBand kMoodsAfterSnack[] = {{43, kNoBound, GUEST_CALM}, {24, 42, GUEST_IMPATIENT}};

// The table's length comes from its type, so a band can be added without touching a count. The
// first band that fits wins, and a patience outside them leaves the customer's animation as it is.
template <std::size_t N>
void playMood(Guest* guest, const MoodBand (&bands)[N], int wait) {
    for (const MoodBand& band : bands)
        if (wait >= band.from && wait <= band.to) {
            guest->guestAction(band.mood);
            return;
        }
}

// Picks an entry by remainder: a draw of 7 in a list of four gives index 3. The number is drawn
// before the list is tested, so an empty list uses one up as well and later draws don't shift. An
// empty list gives 0.
int drawFrom(const std::vector<int>& list) {
    const std::int32_t draw = eng::Random::instance().nextIndexDraw();
    if (list.empty()) return 0;
    return list[static_cast<std::size_t>(draw) % list.size()];
}

// The two steps in which createGuest sets the seat and the order itself.
bool isTutorialArrival(int step) {
    return step == stepValue(TutorialStep::FirstCustomer) || step == stepValue(TutorialStep::DrinkIntro);
}

void unlockSpecialCustomer() {
    GameData* data = GameData::getInstance();
    for (Tasks& entry : data->tasksCustomerVec) {
        // Passes over entries whose state has already left 0, so the name and the stored state are
        // set on the first visit and later visits change nothing.
        if (entry.id != kSpecialCustomerId || entry.state != 0) continue;
        entry.state = 1;
        entry.name = ResourceLoader::getInstance()->getStringByKey(
            NumberedName::of("tasks_customers_name_%d", entry.id).c_str());
        ConfigXml::setProp(SaveKeys::kCustomerState.of(entry.id), 1);
    }
}

}  // namespace

// The first customer comes with this call, and the repeating timer takes over from the next
// interval. It is set on createGuest itself, which is the function playTimeOver unschedules at
// closing.
void InGameScene::createGuestOnce(float) {
    createGuest(0.f);
    schedule(&InGameScene::createGuest, GameData::getInstance()->spawnInterval);
}

// One arrival per call. If the game is paused or no seat is free, the call is dropped and not made
// up for; the next chance is the next interval.
void InGameScene::createGuest(float) {
    if (tutorialPause || freeSeats.empty()) return;
    GameData* data = GameData::getInstance();
    const int step = data->guideStep;

    // Seat, drink, dish and type are drawn in this order even when a tutorial step replaces them
    // below, so each arrival that gets past the seat check takes the same four draws.
    int seat = drawFrom(freeSeats);
    if (isTutorialArrival(step)) seat = kTutorialSeat;
    // The seat indexes seatX further down, so anything outside 1 to kSeatCount has to stop here.
    if (seat < 1 || seat > kSeatCount) return;
    // Takes out each copy of the seat number. If the tutorial seat is not in the list, nothing is
    // removed.
    freeSeats.erase(std::remove(freeSeats.begin(), freeSeats.end(), seat), freeSeats.end());

    int drink = drawFrom(data->drinkList);
    int dish = drawFrom(data->noodleList);
    int type = drawFrom(data->guestList);
    if (step == stepValue(TutorialStep::FirstCustomer)) {
        drink = 0;
        dish = kTutorialDish;
        type = kTutorialGuestType;
        guideStep(0.f);
        setCounterEnabled(false);
        // Stops the clock, the loss of patience and further arrivals at once, as playTimeOver,
        // waitingStep and this method all test the flag first.
        tutorialPause = true;
    }
    // Level 1 has no drinks. The rule stands before the DrinkIntro step, which can then still put
    // its own drink in.
    if (data->curLevel <= 1) drink = 0;
    if (step == stepValue(TutorialStep::DrinkIntro)) {
        drink = data->drinkList.empty() ? 0 : data->drinkList.front();
        dish = kTutorialDish;
        type = kTutorialGuestType;
        guideStep(0.f);
        tutorialPause = true;
        setCounterEnabled(false);
    }
    if (type == kSpecialGuestType) unlockSpecialCustomer();

    const float top = VisibleRect::top().y;
    Guest* guest = Guest::create();
    GuestMessageBox* box = GuestMessageBox::create();
    if (!guest || !box) return;
    SoundData::getInstance()->playSound(kSoundCustomerAppears, false);
    guest->createGuest(type);
    guest->setPosition(seatX[seat - 1], kGuestY * top);

    // A customer who arrives during the full-heart period joins it; the walk over the bubbles in
    // heartMaskMove was done when it began.
    if (data->fullHeart) box->fullHeartAction();
    box->createDrink(drink);
    box->createNoodle(dish);
    box->setPosition(guest->getPositionX(), kBubbleY * top);
    // The order is read back from the bubble and not taken from the drawn numbers, so customer and
    // bubble agree on what is wanted.
    guest->setGuestNoodleType(box->getBoxNoodleType());
    guest->setGuestDrinkType(box->getBoxDrinkType());

    guest->setOpacity(0);
    box->setOpacity(0);
    guest->runAction(eng::FadeIn::create(kArriveSeconds));
    box->runAction(eng::FadeIn::create(kArriveSeconds));
    // Customer and bubble both carry the seat number as their tag. That number is the link by
    // which boxOfSeat and guestOfSeat find one from the other.
    addChild(guest, kGuestZ, seat);
    addChild(box, kBubbleZ, seat);
    ref_list::push(guests, guest);
    ref_list::push(guestBoxes, box);
}

// Searches the list and not the scene's children, because customer, bubble and coin pile share the
// seat number as their tag. Goes from the newest back and gives null when the seat has no bubble.
GuestMessageBox* InGameScene::boxOfSeat(int seat) const {
    for (auto it = guestBoxes.rbegin(); it != guestBoxes.rend(); ++it)
        if ((*it)->getTag() == seat) return *it;
    return nullptr;
}

void InGameScene::waitingStep(float) {
    GameData* data = GameData::getInstance();
    if (tutorialPause || guestBoxes.empty() || data->fullHeart) return;
    // By index, with no copy (this runs every second): the one customer who may leave
    // ends the tick.
    for (std::size_t i = 0; i < guests.size(); ++i) {
        Guest* guest = guests[i];
        GuestMessageBox* box = boxOfSeat(guest->getTag());
        // A missing bubble or one marked as eaten means the order is settled, so patience no
        // longer runs down.
        if (!box || box->getIsEat()) continue;
        box->setWaitingTime(box->getWaitTime() - 1);
        const int wait = box->getWaitTime();
        // Has to follow the lowered patience, as the hearts are worked out from it.
        heartsFromPatience(guest, box);
        box->waitting();
        box->eatSnacks();

        if (!guest->getIsEating() && wait % kWaitingMoodEvery == 0) playMood(guest, kWaitingMoods, wait);
        if (wait == kSnackTutorialPatience && !guest->getIsEating() && data->snackLevel > 0)
            tutorialCue(TutorialCue::PatienceLow);
        // A patience of 0 ends the wait. leaveUnpaid takes entries out of both lists, so the loop
        // can't go on after it; customers further down the list lose nothing in this tick.
        if (wait >= 1) continue;
        leaveUnpaid(guest, box);
        return;
    }
}

// Clears away a customer and his bubble without a coin pile. The seat number is read first, and
// freeing it is left to a timer, because no pile will be picked up to do it.
void InGameScene::leaveUnpaid(Guest* guest, GuestMessageBox* box) {
    freeSeatLater(guest->getTag());
    box->removeFullHeart();
    // A popup belongs to the bubble at the same x, so one opened for another customer stays open.
    if (recipePopup && recipePopupX == box->getPositionX()) closeRecipe();
    box->removeFromParent();
    guest->removeFromParent();
    ref_list::erase(guestBoxes, box);
    ref_list::erase(guests, guest);
}

// Each seat has a callback of its own because a function can hold one timer at a time. If seats 1
// and 2 emptied within the same delay, a shared callback would lose one of them. A number outside
// 1 to 4 frees nothing.
void InGameScene::freeSeatLater(int seat) {
    const float delay = GameData::getInstance()->seatDelay;
    switch (seat) {
        case 1: scheduleOnce(&InGameScene::seat_1Callback, delay); break;
        case 2: scheduleOnce(&InGameScene::seat_2Callback, delay); break;
        case 3: scheduleOnce(&InGameScene::seat_3Callback, delay); break;
        case 4: scheduleOnce(&InGameScene::seat_4Callback, delay); break;
        default: break;
    }
}

void InGameScene::seat_1Callback(float) { freeSeats.push_back(1); }
void InGameScene::seat_2Callback(float) { freeSeats.push_back(2); }
void InGameScene::seat_3Callback(float) { freeSeats.push_back(3); }
void InGameScene::seat_4Callback(float) { freeSeats.push_back(4); }

// Runs 1.5 s after a dish was eaten with the drink still open. Clearing the eating mark lets
// waitingStep play its moods again; a customer without a bubble is left alone.
void InGameScene::guestWait(float) {
    for (Guest* guest : guests) {
        if (!guest->getIsEated()) continue;
        GuestMessageBox* box = boxOfSeat(guest->getTag());
        if (!box) continue;
        guest->setIsEating(false);
        playMood(guest, kMoodsAfterEating, box->getWaitTime());
    }
}

// Rounds up, so a heart lasts until its final tick is used. Were a heart worth 12 ticks, 13 would
// give (13 + 11) / 12 = 2, 12 would give 1 and 0 none. Customer and bubble both get the number,
// since payment reads the customer's after the bubble has gone.
void InGameScene::heartsFromPatience(Guest* guest, GuestMessageBox* box) {
    constexpr int kHeartTicks = GuestMessageBox::kHeartTicks;
    const int hearts = (box->getWaitTime() + kHeartTicks - 1) / kHeartTicks;
    box->setHeartNum(hearts);
    guest->setHeartNum(hearts);
}

void InGameScene::moodAfterSnack(Guest* guest, int wait) { playMood(guest, kMoodsAfterSnack, wait); }
