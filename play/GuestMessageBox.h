#pragma once
// A customer's order bubble: the dish and drink wanted, five patience hearts, the
// angry face and the full-heart sparkle. Tagged with its customer's seat number.
#include <vector>

#include "engine/Sprite.h"

class GuestMessageBox : public eng::Sprite {
public:
    static constexpr int kFullPatience = 60;
    static constexpr int kHearts = 5;
    static constexpr int kHeartTicks = 12;  // patience seconds per heart

    static GuestMessageBox* create();
    ~GuestMessageBox() override;
    bool init() override;
    const char* kind() const override { return "GuestMessageBox"; }

    void createNoodle(int dish);
    void createDrink(int drink);
    void createHeart();

    int getBoxNoodleType() const { return boxNoodleType; }
    int getBoxDrinkType() const { return boxDrinkType; }
    // Kept within 0 to 60.
    void setWaitingTime(int time);
    int getWaitTime() const { return waitTime; }
    void setIsEat(bool eat) { isEat = eat; }
    bool getIsEat() const { return isEat; }
    void setHeartNum(int hearts) { heartNum = hearts; }
    int getHeartNum() const { return heartNum; }
    void setFullHeart(eng::Sprite* sparkle) { fullHeartSparkle = sparkle; }
    eng::Sprite* getFullHeart() const { return fullHeartSparkle; }

    void setNoodleRight(bool wanted);
    int getNoodleRight() const;
    void setDrinkRight(bool wanted);
    int getDrinkRight() const;

    void waitting();
    void eatSnacks();
    void heartAction(eng::Sprite* heart, bool lose);
    void angryAction();
    void fullHeartAction();
    // Stops and removes the sparkle, when there is one.
    void removeFullHeart();

    eng::Sprite* noodleIcon = nullptr;
    eng::Sprite* drinkIcon = nullptr;
    int boxNoodleType = 0;
    int boxDrinkType = 0;
    int waitTime = kFullPatience;
    bool isEat = false;
    std::vector<eng::Sprite*> fullHearts;
    std::vector<eng::Sprite*> emptyHearts;
    eng::Sprite* angryFace = nullptr;
    int heartNum = kHearts;
    eng::Sprite* fullHeartSparkle = nullptr;

protected:
    GuestMessageBox() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    eng::Sprite* heartWithTag(const std::vector<eng::Sprite*>& hearts, int tag) const;
    void showAngry(bool angry);
};
