/*
 * Builds one card from sprites and labels and keeps its two numbers on display. The price and
 * stock must be set before initSkin, which writes both into the new labels; later changes stay
 * unseen until updateFontNum is called. updateTick flips the mark that initSkin leaves hidden.
 */
#include "play/AwayFood.h"

#include "engine/Label.h"
#include "foundation/LabelTool.h"
#include "foundation/SharedConstants.h"

namespace {

constexpr eng::Color3B kHaveColour{157, 89, 12};
constexpr eng::Color3B kNoneLeftColour{217, 50, 31};

}  // namespace

AwayFood* AwayFood::create() { return eng::makeNode<AwayFood>(); }

bool AwayFood::init() {
    if (!eng::Sprite::init()) return false;
    setSpriteFrame("pane.png");
    return true;
}

void AwayFood::initSkin(const std::string& picture) {
    // The size comes from the pane frame set in init, and each child is placed at a fraction of
    // it.
    const eng::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    if (eng::Sprite* item = eng::Sprite::createWithSpriteFrameName(picture)) {
        item->setPosition(w / 2.f, 0.61f * h);
        addChild(item, 1);
    }
    tick = eng::Sprite::createWithSpriteFrameName("tick.png");
    if (tick) {
        tick->setPosition(w / 2.f, 0.55f * h);
        tick->setOpacity(0);
        addChild(tick, 4);
    }
    if (eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("phone_coin.png")) {
        coin->setPosition(0.22f * w, 0.22f * h);
        addChild(coin, 2);
    }
    priceLabel = eng::Label::createWithBMFont("bmFont/num.fnt", std::to_string(fontNum), eng::TextAlignment::Left);
    if (priceLabel) {
        priceLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        priceLabel->setPosition(0.4f * w, 0.185f * h);
        addChild(priceLabel, 3);
    }
    // The colour is chosen once, from the stock at this moment: 0 gives the red, anything else the
    // brown.
    haveLabel = LabelTool::mLabel(std::to_string(haveNum), fontMain, 25, eng::Vec2(0.9f * w, 0.95f * h),
                                  haveNum == 0 ? kNoneLeftColour : kHaveColour);
    if (haveLabel) addChild(haveLabel, 4);
    if (eng::Sprite* bubble = eng::Sprite::createWithSpriteFrameName("phone_qi_pao.png")) {
        bubble->setPosition(0.9f * w, 0.92f * h);
        addChild(bubble, 3);
    }
}

void AwayFood::updateFontNum() {
    if (priceLabel) priceLabel->setString(std::to_string(fontNum));
    if (haveLabel) haveLabel->setString(std::to_string(haveNum));
}

void AwayFood::updateTick() {
    // Opacity 0 becomes 255 and any other value becomes 0.
    if (tick) tick->setOpacity(tick->getOpacity() == 0 ? 255 : 0);
}
