#pragma once
// The phone's restock popup: a card for each counter button; up to phoneCapacity
// cards are ticked, then a normal delivery starts their restock bars or an express one
// adds their stock at once for a fee. Paid from the level's money.
#include <vector>

#include "engine/Layer.h"

namespace eng {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
class TouchListener;
}  // namespace eng

class AwayFood;

class PhoneLayer : public eng::Layer {
public:
    static constexpr int kCloseTag = 1;
    static constexpr int kNormalTag = 2;
    static constexpr int kExpressTag = 3;
    static constexpr int kListenerPriority = -2;

    static PhoneLayer* create();
    ~PhoneLayer() override;
    bool init() override;
    const char* kind() const override { return "PhoneLayer"; }

    void initSkin();
    void awayFoodSkin();
    void createAwayFood(int id, int slot, bool isDrink);
    void addEvents();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void menuCallback(eng::Ref* item);
    void updataMoney();
    void updataTickNumCount(float);
    void skinAction(eng::Layer* panel);
    void destory();

    eng::Sprite* phoneBox = nullptr;
    std::vector<AwayFood*> cards;
    // Held by the popup as well, so that it can be let go in any order.
    eng::TouchListener* touchListener = nullptr;
    int picksLeft = 0;
    int picksMax = 0;
    std::vector<AwayFood*> picked;
    eng::Label* moneyLabel = nullptr;
    bool listenerRemoved = true;
    int deliveryMode = 0;
    int pickedCount = 0;
    eng::Label* picksLabel = nullptr;
    int expressFee = 25;

protected:
    PhoneLayer();
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void removeTouchListener();
    void deliverNormal();
    void deliverExpress();
};
