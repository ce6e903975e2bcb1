#pragma once
// One card of the phone popup: an ingredient or drink of the counter with its delivery
// price and the stock on the counter when the popup opened. Tagged with the item's id.
#include <string>

#include "engine/Sprite.h"

namespace eng {
class Label;
}

class AwayFood : public eng::Sprite {
public:
    static AwayFood* create();
    bool init() override;
    const char* kind() const override { return "AwayFood"; }

    void initSkin(const std::string& picture);
    void setFontNum(int price) { fontNum = price; }
    int getFontNum() const { return fontNum; }
    void setHaveNum(int have) { haveNum = have; }
    eng::Sprite* getTick() const { return tick; }
    // Rewrite both labels; toggle the tick.
    void updateFontNum();
    void updateTick();

    eng::Sprite* tick = nullptr;
    eng::Label* priceLabel = nullptr;
    eng::Label* haveLabel = nullptr;
    int fontNum = 0;
    int haveNum = 0;

protected:
    AwayFood() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
