// Customers: arrival, order, patience and seats.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Tests here start play at a level, steer who arrives by narrowing layer->freeSeats or queueing
// the draws, step the frames, and then read the customer and its bubble by seat number. One tick
// of patience is 60 frames.
class LevelGuests : public LevelTest {
protected:
    // Until the first customer has sat down (1 s after play starts).
    void firstArrival() { seconds(1); }
    // Only a fully opaque heart counts, so one in the middle of its fade is already left out.
    // Callers step past the animation first to read a settled number.
    int fullHeartsShown(GuestMessageBox* box) const {
        int n = 0;
        for (eng::Sprite* heart : box->fullHearts) n += heart->getOpacity() == 255 ? 1 : 0;
        return n;
    }
};

TEST_F(LevelGuests, AnUnservedCustomerWaitsSixtyTicksLosingAHeartEveryTwelve) {
    playing(7);
    // With a single free seat, whatever the seat draw gives must land on seat 2, so nothing has to
    // be queued.
    layer->freeSeats = {2};
    firstArrival();
    GuestMessageBox* box = bubbleAt(2);
    Guest* guest = guestAt(2);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(guest, nullptr);
    // Emptied once the customer sits: no one else can arrive during the minute, and the later size
    // checks speak of this customer alone.
    layer->freeSeats.clear();
    EXPECT_EQ(box->getWaitTime(), 60);

    struct Expect {
        int tick, wait, hearts, shown;
    };
    // Heart pictures go at 48, 36, 24, 12 and 1 (the animation takes half a second);
    // the count is the patience in twelfths rounded up.
    const Expect timeline[] = {{11, 49, 5, 5}, {12, 48, 4, 4}, {24, 36, 3, 3}, {36, 24, 2, 2},
                               {37, 23, 2, 2}, {48, 12, 1, 1}, {58, 2, 1, 1},  {59, 1, 1, 0}};
    int frame = 0;  // frames since the customer sat down; a tick every 60
    for (const Expect& e : timeline) {
        // Steps to the exact frame of the tick, allowing for the 40 extra frames of the preceding
        // row. Row one steps 11 * 60 - 0 = 660 and leaves frame at 700, so row two steps 12 * 60 -
        // 700 = 20.
        h.step(e.tick * 60 - frame);
        EXPECT_EQ(box->getWaitTime(), e.wait) << e.tick;
        EXPECT_EQ(box->getHeartNum(), e.hearts) << e.tick;
        EXPECT_EQ(guest->getHeartNum(), e.hearts) << e.tick;
        // 40 frames outlast the half second of the heart animation but stay below 60, so no
        // further tick changes the values.
        h.step(40);
        EXPECT_EQ(fullHeartsShown(box), e.shown) << e.tick;
        frame = e.tick * 60 + 40;
    }
    // The last row leaves frame at 59 * 60 + 40 = 3580, so this steps 19 frames, to one frame
    // before the sixtieth tick. The customer must still be there, and gone one frame later.
    h.step(60 * 60 - 1 - frame);
    EXPECT_EQ(layer->guests.size(), 1u);
    h.step(1);
    EXPECT_TRUE(layer->guests.empty());
    EXPECT_TRUE(layer->guestBoxes.empty());
    EXPECT_TRUE(h.findByKind("Guest", layer).empty());
    EXPECT_TRUE(h.findByKind("GuestMessageBox", layer).empty());
    // Someone who leaves unserved pays nothing, so no coin pile may appear.
    EXPECT_TRUE(h.findByKind("Money", layer).empty());
}

TEST_F(LevelGuests, TheAngryFaceShowsFromSeventeenDown) {
    playing(7);
    layer->freeSeats = {1};
    firstArrival();
    layer->freeSeats.clear();
    GuestMessageBox* box = bubbleAt(1);
    ASSERT_NE(box, nullptr);
    // Two ticks above the limit: the first brings 18, still the plain bubble, and the second
    // brings 17, where the face replaces it.
    box->setWaitingTime(19);
    seconds(1);
    EXPECT_EQ(box->getWaitTime(), 18);
    EXPECT_EQ(box->angryFace->getOpacity(), 0);
    EXPECT_EQ(box->getOpacity(), 255);
    seconds(1);
    EXPECT_EQ(box->angryFace->getOpacity(), 255);
    EXPECT_EQ(box->getOpacity(), 0);
    // The change must also work backwards: once patience is raised, the next tick (39) brings the
    // plain bubble back.
    box->setWaitingTime(40);
    seconds(1);
    EXPECT_EQ(box->angryFace->getOpacity(), 0);
    EXPECT_EQ(box->getOpacity(), 255);
}

TEST_F(LevelGuests, AnArrivalDrawsSeatDrinkDishAndTypeInThatOrder) {
    playing(20);  // machine 1 at level 1: drinks 2011, 0, 0, 0
    GameData* data = GameData::getInstance();
    ASSERT_EQ(data->drinkList, (std::vector<int>{2011, 0, 0, 0}));
    // The pools must be long enough for the dish draw 1 and the type draw 2 to be used as plain
    // indexes below.
    ASSERT_GE(data->noodleList.size(), 2u);
    ASSERT_GE(data->guestList.size(), 3u);
    // The numbers are taken in the order seat, drink, dish, type, so a changed order of draws
    // would break the checks below. The drink draw 4 wraps round the four slots to slot 0, the one
    // holding 2011.
    queueArrival(6, 4, 1, 2);  // seat index 6 mod 4 = 2: seat 3
    firstArrival();
    Guest* guest = guestAt(3);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->getDrinkType(), 2011);
    EXPECT_EQ(guest->getNeedType(), data->noodleList[1]);
    EXPECT_EQ(guest->getGuestType(), data->guestList[2]);
    EXPECT_EQ(bubbleAt(3)->getBoxDrinkType(), 2011);
    EXPECT_EQ(bubbleAt(3)->getBoxNoodleType(), data->noodleList[1]);
    // Only the drawn seat is taken out; the others keep their order, which later draws by index
    // depend on.
    EXPECT_EQ(layer->freeSeats, (std::vector<int>{1, 2, 4}));
    EXPECT_FLOAT_EQ(guest->getPositionX(), 640 * 0.6406f);
    EXPECT_FLOAT_EQ(guest->getPositionY(), 1136 * 0.6259f);
    EXPECT_FLOAT_EQ(bubbleAt(3)->getPositionY(), 1136 * 0.75f);
    EXPECT_EQ(guest->getLocalZOrder(), 5);
    // One above the customer, so the bubble is drawn over it.
    EXPECT_EQ(bubbleAt(3)->getLocalZOrder(), 6);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/Customer Appears.mp3"), 1);
}

TEST_F(LevelGuests, LevelOneCustomersNeverOrderADrink) {
    playing(1);
    // The same drink draw gives 2011 on level 20, so a drink type of 0 here comes from the rule
    // for level 1 and not from an empty slot.
    queueArrival(0, 0, 0, 0);  // drink slot 0 holds 2011
    firstArrival();
    Guest* guest = guestAt(1);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->getDrinkType(), 0);
    EXPECT_EQ(bubbleAt(1)->drinkIcon, nullptr);
}

TEST_F(LevelGuests, TheFirstCustomerOfLevelOneIsTheTutorialOrder) {
    // Started with enter and startPlay instead of playing: after playing(1) the same draws put the
    // customer on seat 1, as in the test above.
    enter(1);
    startPlay();
    queueArrival(0, 0, 0, 0);  // would be seat 1
    firstArrival();
    ASSERT_EQ(layer->guests.size(), 1u);
    Guest* guest = guestAt(3);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->getNeedType(), 1001);
    EXPECT_EQ(guest->getDrinkType(), 0);
    EXPECT_EQ(guest->getGuestType(), 1);
    EXPECT_TRUE(layer->tutorialPause);
    EXPECT_NE(layer->guide, nullptr);
    // A held level: no patience lost, no more customers.
    seconds(30);
    // Half of the patience would be gone after 30 s of normal play, and further customers would
    // have come.
    EXPECT_EQ(bubbleAt(3)->getWaitTime(), 60);
    EXPECT_EQ(layer->guests.size(), 1u);
}

TEST_F(LevelGuests, TheFirstSpecialCustomerUnlocksItsAlbumEntryOnce) {
    playing(50);
    GameData* data = GameData::getInstance();
    // The special type 10 stands last in the pool, so its index is the type draw that picks it.
    const int special = static_cast<int>(data->guestList.size()) - 1;
    ASSERT_EQ(data->guestList.back(), 10);
    ASSERT_EQ(data->tasksCustomerVec[7].state, 0);
    queueArrival(0, 0, 0, special);
    firstArrival();
    ASSERT_NE(guestAt(1), nullptr);
    EXPECT_EQ(guestAt(1)->getGuestType(), 10);
    // The vector counts from 0 and the stored keys from 1: entry 7 belongs to game17_8 and to the
    // name ending in 8.
    EXPECT_EQ(data->tasksCustomerVec[7].state, 1);
    EXPECT_EQ(ConfigXml::getProp("Game17", "game17_8"), 1);
    EXPECT_EQ(data->tasksCustomerVec[7].name, ResourceLoader::getInstance()->getStringByKey("tasks_customers_name_8"));

    // State and stored value are both set to 2, so a second unlock that wrote 1 again would show
    // in either place.
    data->tasksCustomerVec[7].state = 2;  // claimed meanwhile
    ConfigXml::setProp("Game17", "game17_8", "2", false);
    queueArrival(0, 0, 0, special);
    seconds(static_cast<int>(std::ceil(data->spawnInterval)));
    EXPECT_EQ(layer->guests.size(), 2u);
    EXPECT_EQ(data->tasksCustomerVec[7].state, 2);
    EXPECT_EQ(ConfigXml::getProp("Game17", "game17_8"), 2);
}

TEST_F(LevelGuests, TheSecondAndThirdCustomersArriveOnTime) {
    playing(7);
    // The interval in whole frames, rounded to the nearest. The first customer comes at frame 60
    // and the next ones an interval apart, each checked to the frame.
    const int interval = static_cast<int>(std::lround(GameData::getInstance()->spawnInterval * 60));
    h.step(59);
    EXPECT_TRUE(layer->guests.empty());
    h.step(1);
    EXPECT_EQ(layer->guests.size(), 1u);
    h.step(interval - 1);
    EXPECT_EQ(layer->guests.size(), 1u);
    h.step(1);
    EXPECT_EQ(layer->guests.size(), 2u);
    h.step(interval);
    EXPECT_EQ(layer->guests.size(), 3u);
}

TEST_F(LevelGuests, WithEverySeatTakenNoCustomerIsQueued) {
    playing(100);  // arrivals every 2 s, seats freed 1 s after a customer leaves
    GameData* data = GameData::getInstance();
    const int interval = static_cast<int>(std::lround(data->spawnInterval * 60));
    h.runUntil([this] { return layer->guests.size() == 4; }, 20 * 60, "four customers");
    // Five arrivals fall due here, 10 s in all, well within the 60 s of patience, so nobody leaves
    // and all five must be dropped.
    h.step(5 * interval);
    EXPECT_EQ(layer->guests.size(), 4u);
    // A seat that becomes free is taken by the next arrival tick only.
    Guest* leaving = layer->guests.front();
    const int seat = leaving->getTag();
    // One second of patience left, so the next tick sends this customer away.
    bubbleAt(seat)->setWaitingTime(1);
    h.runUntil([this] { return layer->guests.size() == 3; }, 2 * 60, "one customer leaves");
    // The customer is gone but its seat stays blocked for seatDelay. This stops one frame short of
    // the end, where the seat must not yet be listed.
    h.step(static_cast<int>(std::lround(data->seatDelay * 60)) - 1);
    EXPECT_TRUE(std::find(layer->freeSeats.begin(), layer->freeSeats.end(), seat) == layer->freeSeats.end());
    h.step(1);
    EXPECT_EQ(layer->freeSeats, (std::vector<int>{seat}));
    // Arrival ticks are one interval apart, so one must fall within this limit wherever in the
    // interval the seat came free.
    h.runUntil([this] { return layer->guests.size() == 4; }, interval + 1, "the seat is taken again");
    EXPECT_NE(guestAt(seat), nullptr);
}

// Customers and bubbles are paired by seat, never by their places in the lists.
TEST_F(LevelGuests, PatienceFollowsTheSeatTagWhateverTheListOrder) {
    playing(7);
    layer->freeSeats = {1};
    firstArrival();
    layer->freeSeats = {4};
    seconds(static_cast<int>(std::ceil(GameData::getInstance()->spawnInterval)));
    layer->freeSeats.clear();
    ASSERT_EQ(layer->guests.size(), 2u);
    // Only the bubble list is swapped. Pairing by index would now give the customer on seat 1 the
    // bubble of seat 4, and the wrong one would leave.
    std::swap(layer->guestBoxes[0], layer->guestBoxes[1]);
    bubbleAt(4)->setWaitingTime(1);
    bubbleAt(1)->setWaitingTime(30);
    seconds(1);
    ASSERT_EQ(layer->guests.size(), 1u);
    EXPECT_EQ(layer->guests[0]->getTag(), 1);
    EXPECT_EQ(bubbleAt(1)->getWaitTime(), 29);
    // 29 / 12 is 2.4, rounded up to 3 hearts.
    EXPECT_EQ(guestAt(1)->getHeartNum(), 3);
}

TEST_F(LevelGuests, ACustomerWithoutABubbleIsPassedOver) {
    playing(7);
    layer->freeSeats = {1};
    firstArrival();
    layer->freeSeats = {2};
    seconds(static_cast<int>(std::ceil(GameData::getInstance()->spawnInterval)));
    layer->freeSeats.clear();
    GuestMessageBox* eating = bubbleAt(1);
    // Leaves the customer on seat 1 without a bubble. It arrived first, so its bubble is at the
    // front of the list; release comes last because the pointer is used until then.
    eating->removeFromParent();
    layer->guestBoxes.erase(layer->guestBoxes.begin());
    eating->release();
    const int before = bubbleAt(2)->getWaitTime();
    seconds(2);
    // The customer without a bubble must not stop the walk over the others: seat 2 still loses one
    // per second, and nobody is removed.
    EXPECT_EQ(bubbleAt(2)->getWaitTime(), before - 2);
    EXPECT_EQ(layer->guests.size(), 2u);
}

TEST_F(LevelGuests, WithTheLuckyCatEveryCustomerSitsFurtherRight) {
    Kitchen k;
    k.cat = 2;
    playing(7, k);
    const float plain[4] = {0.2219f, 0.4313f, 0.6406f, 0.85f};
    // The cat moves each seat by 0.047 of the width, about 30 units: seat 1 goes from 142.0 to
    // 172.1.
    for (int s = 0; s < 4; ++s) EXPECT_FLOAT_EQ(layer->seatX[s], 640 * plain[s] + 0.047f * 640);
    EXPECT_NE(layer->getChildByTag(InGameScene::TAG_LUCKY_CAT), nullptr);
    EXPECT_GT(GameData::getInstance()->catTip, 0);
}

}  // namespace
