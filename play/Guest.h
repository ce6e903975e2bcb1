/*
 * Holds the state of one customer as plain fields with simple accessors; apart from createGuest
 * and guestAction, its methods only store or return a value, so keeping the fields consistent is
 * up to the callers.
 */
#pragma once
// A seated customer: its order, its hearts and its mood animations. Tagged with its
// seat number on the level layer, like its bubble.
#include "engine/Sprite.h"

// The values double as row numbers of the frame table in Guest.cpp, and guestAction rejects a
// state above GUEST_EAT_AND_WAIT, so a new state needs both a row and a new bound.
enum GUEST_STATE {
    GUEST_CALM = 0,
    GUEST_IMPATIENT = 1,
    GUEST_ANGRY = 2,
    GUEST_EAT_AND_LEAVE = 3,
    GUEST_EAT_AND_WAIT = 4,
};

class Guest : public eng::Sprite {
public:
    static Guest* create();
    const char* kind() const override { return "Guest"; }

    void createGuest(int type);
    void guestAction(GUEST_STATE state);

    void setGuestNoodleType(int dish) { needType = dish; }
    int getNeedType() const { return needType; }
    void setGuestDrinkType(int drink) { drinkType = drink; }
    int getDrinkType() const { return drinkType; }
    void setNoodleIsOk(bool ok) { noodleIsOk = ok; }
    bool getNoodleIsOk() const { return noodleIsOk; }
    void setIsEated(bool eaten) { isEated = eaten; }
    bool getIsEated() const { return isEated; }
    void setIsDrinked(bool drunk) { isDrinked = drunk; }
    bool getIsDrinked() const { return isDrinked; }
    void setIsEating(bool eating) { isEating = eating; }
    bool getIsEating() const { return isEating; }
    void setHeartNum(int hearts) { heartNum = hearts; }
    int getHeartNum() const { return heartNum; }
    int getGuestType() const { return guestType; }

    int servedNoodlePrice = 0;
    int servedDrinkPrice = 0;
    int noodleMark = 0;
    int drinkMark = 0;
    int guestType = 0;
    int needType = 0;
    int drinkType = 0;
    // Starts at the same 5 as GuestMessageBox::kHearts. The bubble has its own count, and setting
    // one doesn't change the other.
    int heartNum = 5;
    bool noodleIsOk = false;
    bool isEated = false;
    bool isDrinked = false;
    bool isEating = false;

protected:
    Guest() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
