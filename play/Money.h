#pragma once
// A coin pile left by a paying customer; it flies to the cash register when tapped.
#include "engine/Sprite.h"

class Money : public eng::Sprite {
public:
    // The cash register of the running level, where every pile flies to.
    static eng::Node* cashRegister;

    static Money* create();
    bool init() override;
    const char* kind() const override { return "Money"; }

    void setMoney(int amount) { money = amount; }
    int getMoney() const { return money; }
    void setTip(int amount) { tip = amount; }
    int getTip() const { return tip; }
    void setCatTip(int amount) { catTip = amount; }
    int getCatTip() const { return catTip; }

    // Flies to target, shrinks, removes itself and lets the register answer.
    void moveAction(eng::Vec2 target);
    void moneyCallFunc(eng::Ref*);

    int money = 0;
    int tip = 0;
    int catTip = 0;

protected:
    Money() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
