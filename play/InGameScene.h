#pragma once
// The level being played: one layer, alone in its scene, that owns every object of
// the restaurant (customers, bubbles, coin piles, counter, bowl, snacks) and the
// heads-up display. Its member definitions are split over twelve sources, one theme
// each; a field is written only by the sources that name it (besides the destructor,
// which lets the lists go):
//   InGameScene.cpp          set-up, the shared statics, the tutorial overlay shown
//                            writes seatX clockMinutes clockSeconds freeSeats drinksEnabled guide
//   InGameSceneScreen.cpp    the screen and heads-up display built
//                            writes bowl seatX moneyLabel coinMask heartMask heartMaskStartY starSprites
//                                   backgroundName mFoodBtnList (emptied)
//   InGameSceneFlow.cpp      goal panel, start, clock, closing and the results
//                            writes clockMinutes clockSeconds closingDue
//   InGameSceneGuests.cpp    arrivals, patience, hearts and moods, leaving unpaid, seats
//                            writes guests guestBoxes freeSeats tutorialPause
//   InGameSceneTouch.cpp     the level's taps, recipe strip, snack given, dish and drink served
//                            writes guestBoxes snacks snackTick heldDrink heldDrinkPrice drinkInHand bowlPrice
//                                   bowlServable recipePopup recipePopupX
//   InGameScenePayment.cpp   eating, paying, coin piles and their pick-up
//                            writes guests moneyPiles leavingHearts heartsCollected
//   InGameSceneGauges.cpp    coin bar and stars, heart meter and its full-heart period
//                            writes heartsCollected
//   InGameSceneCounter.cpp   counter and side buttons and their presses
//                            writes counterMenus mFoodBtnList snackRefillMenu snackRefillItem
//   InGameSceneBowl.cpp      bowl, ingredients, soups, cooking, the rubbish bin
//                            writes bowl bowlMark bowlFoods bowlFoodSprites noodle cooked bowlPrice bowlServable
//                                   cookBarMask steam
//   InGameSceneDrinks.cpp    drink machines: a drink taken and put down
//                            writes heldDrink heldDrinkPrice drinkInHand
//   InGameSceneSnacks.cpp    snack plate and refill panel
//                            writes snacks snackTick snackRefillPopup
//   InGameSceneTutorial.cpp  the tutorial table's transitions applied
//                            writes guide tutorialPause counterMenus drinksEnabled
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "play/LevelTutorial.h"

namespace eng {
class ClippingNode;
class Event;
class Label;
class Menu;
class MenuItem;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class Bowl;
class FoodButton;
class Guest;
class GuestMessageBox;
class GuideLayer;
class Money;
class Noodle;
class NoodleIntroduceLayer;
class Snacks;

class InGameScene : public eng::Layer {
public:
    static constexpr int TAG_CLOCK = 100000;
    static constexpr int TAG_LUCKY_CAT = 789;
    static constexpr int TAG_COIN_BAR = 30;
    static constexpr int TAG_COOK_BAR_TOP = 20000;
    static constexpr int TAG_COOK_BAR_BOTTOM = 20001;
    static constexpr int TAG_COOK_BAR_CLIP = 20002;
    static constexpr int TAG_STEAM_YELLOW = 1001;
    static constexpr int TAG_STEAM_RED = 1002;
    static constexpr int kSeatCount = 4;
    // Kitchen items by id.
    static constexpr int kDrinkMachine2 = 2;
    static constexpr int kDrinkMachine3 = 3;
    static constexpr int kLuckyCatItem = 4;
    static constexpr int kSnackItem = 5;
    static constexpr int kPhoneItem = 6;
    static constexpr int kPotItem = 7;
    static constexpr int kNoodleFailed = 10000;

    static eng::Scene* createScene();
    static InGameScene* create();
    ~InGameScene() override;
    bool init() override;
    void onEnterSettled() override;
    const char* kind() const override { return "InGameScene"; }

    // --- screen and flow ---
    void initSkin();
    void readyActionSkin();
    void readyActionCall(eng::Ref*);
    void gameStep(eng::Ref*);
    void playTimeOver(float);
    void timeOverCallback(float);
    void closingCallback(float);
    void updataUserData(float);
    void noodleType(int level);
    void guideStep(float);

    // --- customers ---
    void createGuest(float);
    void createGuestOnce(float);
    void waitingStep(float);
    void guestWait(float);
    void seat_1Callback(float);
    void seat_2Callback(float);
    void seat_3Callback(float);
    void seat_4Callback(float);

    // --- touches ---
    void addEvent();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    // --- serving and payment ---
    void eatNoodle(float);
    void guestLeave(float);
    static int getGuestTypeMoney(int type);
    // The pile's amount before the type bonus: the served prices scaled by the hearts
    // left, (prices / 10) x (hearts + 5), rounded up from .45 on.
    static int servedAmount(int noodlePrice, int drinkPrice, int hearts);
    static int tipFor(int hearts);
    void collectMoneyAction(eng::Label* label, float delay, eng::Sprite* sprite);

    // --- coin bar, stars and heart meter ---
    void coinMaskMove(float);
    void starAction(eng::Sprite* burst);
    void heartMaskMove(float);
    void fullHeartDelay(float);
    void fullHeartOver(float);
    // Star k (0 to 2) is earned by money against the goal.
    static bool starReached(int money, int target, int star);

    // --- snacks ---
    void createSnacks();
    void tickSnack();
    void addSnacksSkin();
    void addSnacksCallback(eng::Ref* item);

    // --- counter ---
    void foodButtonSkin();
    void createFoodButton(int id, int slot, bool isDrink, bool isNoodle);
    void gameButton();
    void createLock(std::vector<int> locks);
    void phoneCount();
    void btnCallback(eng::Ref* sender);
    void drinkCallback(eng::Ref* item);

    // --- bowl, soup and cooking ---
    void creatBowl(float);
    void bowlIsCanPutIn(eng::Ref*);
    void foodCallback(eng::Ref* item);
    void foodInBowl(int id);
    void delayAction(float);
    void playAnimation(eng::Sprite* sprite, int kind);
    void smogAnimation(eng::Sprite* sprite);
    void ramenWaitLong(eng::Ref*);

    // --- tutorial ---
    // Applies the first transition for cue at the current step; false when none fits.
    bool tutorialCue(TutorialCue cue);

    // The kitchen item's level, brought into its table's range (0 when not owned).
    static int kitchenLevel(int id);
    // The counter button with that id, or null.
    static FoodButton* findFoodButton(int id);

    // The counter's ingredient and drink buttons of the running level.
    static std::vector<FoodButton*> mFoodBtnList;

    std::vector<int> bowlFoods;
    std::vector<eng::Sprite*> bowlFoodSprites;
    Bowl* bowl = nullptr;
    Noodle* noodle = nullptr;
    float seatX[kSeatCount] = {};
    std::vector<Guest*> guests;
    std::vector<GuestMessageBox*> guestBoxes;
    eng::Sprite* steam = nullptr;
    std::vector<Money*> moneyPiles;
    std::vector<Snacks*> snacks;
    eng::Sprite* bowlMark = nullptr;
    bool cooked = false;
    eng::Sprite* heldDrink = nullptr;
    eng::Sprite* snackTick = nullptr;
    eng::Label* moneyLabel = nullptr;
    eng::Sprite* coinMask = nullptr;
    eng::Sprite* heartMask = nullptr;
    int clockMinutes = 1;
    int clockSeconds = 11;
    float bowlPrice = 0.f;
    float heldDrinkPrice = 0.f;
    int leavingHearts = 0;
    std::vector<eng::Sprite*> starSprites;
    eng::Sprite* cookBarMask = nullptr;
    int heartsCollected = 0;
    std::vector<int> freeSeats;
    bool closingDue = false;
    NoodleIntroduceLayer* recipePopup = nullptr;
    float recipePopupX = 0.f;
    eng::MenuItem* snackRefillItem = nullptr;
    eng::Menu* snackRefillMenu = nullptr;
    eng::Node* snackRefillPopup = nullptr;
    GuideLayer* guide = nullptr;
    bool tutorialPause = false;
    float heartMaskStartY = 0.f;
    std::vector<eng::Menu*> counterMenus;
    int drinkInHand = 0;
    int bowlServable = 0;
    bool drinksEnabled = true;

    // The background picture's name while the screen is built.
    std::string backgroundName;

protected:
    InGameScene() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    // InGameScene.cpp: drops the shared statics that still refer to this layer's nodes.
    void releaseShared();
    // Screen.
    void addHud();
    void addGauges();
    // Flow: the closing step is scheduled or the results are open.
    bool closingStarted() const;
    // Customers.
    void leaveUnpaid(Guest* guest, GuestMessageBox* box);
    void freeSeatLater(int seat);
    GuestMessageBox* boxOfSeat(int seat) const;
    // Hearts left, from the patience left, on the bubble and its customer.
    void heartsFromPatience(Guest* guest, GuestMessageBox* box);
    // The mood of a customer given a snack at this patience.
    static void moodAfterSnack(Guest* guest, int wait);
    // Touches and serving.
    bool pickUpPileAt(eng::Vec2 point);
    bool giveSnackAt(eng::Vec2 point);
    bool serveDrinkAt(eng::Vec2 point);
    bool serveBowlAt(eng::Vec2 point);
    void toggleRecipe(GuestMessageBox* box);
    void closeRecipe();
    void giveSnack(Guest* guest, GuestMessageBox* box);
    void serveDrink(Guest* guest, GuestMessageBox* box);
    void serveBowl(Guest* guest, GuestMessageBox* box);
    void flyToGuest(eng::Sprite* sprite, const Guest* guest);
    void removeBubble(GuestMessageBox* box);
    // Payment.
    void payAndLeave(Guest* guest);
    void sendHearts(const Guest* guest);
    void pickUpPile(Money* pile);
    Guest* guestOfSeat(int seat) const;
    // Counter. closePhone closes an open phone popup without charging.
    void addSoups(int pot);
    void setCounterEnabled(bool enabled);
    void narrowCounter(int tag);
    void closePhone();
    // Bowl. clearBowl takes the bowl, its mark and its steam away and brings the next one.
    static eng::Vec2 bowlPosition();
    void pourSoup(int soup);
    void addCookingBar();
    void finishCooking();
    void throwBowl();
    void clearBowl();
    void removeDish();
    void removeCookingBar();
    void removeBowlFoods();
    // Drinks.
    void putDrinkDown();
    // Tutorial.
    void applyTransition(const TutorialTransition& row);
    void removeGuide();
};
