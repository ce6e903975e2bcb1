/*
 * Builds a counter button with its stock number and runs its timed restock. createBtn sets the
 * starting stock and makes the menu item and label; createClip puts a progress bar over the button
 * and schedules delayAction, which moves the mask until the bar is done, adds the stock and takes
 * the bar down. ready is false just while a bar runs, which stops a second one from starting.
 */
#include "play/FoodButton.h"

#include <string>

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"

namespace {

constexpr float kPressedScale = 1.3f;
constexpr std::uint8_t kDimmed = 100;
constexpr float kRestockSeconds = 0.1f;  // the bar moves restockSpeed per tick

}  // namespace

FoodButton* FoodButton::create() { return eng::makeNode<FoodButton>(); }

void FoodButton::createBtn(const std::string& picture, eng::MenuItem::Callback callback, int tag, eng::Vec2 position,
                           bool raised) {
    // setIsNoodleBtn must be called first: it decides between a starting stock of 15 and 10.
    fontNum = isNoodleBtn ? kNoodleStock : kStock;
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(picture);
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName(picture);
    if (!normal || !pressed) return;
    pressed->setScale(kPressedScale);
    const eng::Size size = normal->getContentSize();
    item = eng::MenuItemSprite::create(normal, pressed, std::move(callback));
    if (!item) return;
    item->setTag(tag);
    menu = eng::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(position);
    addChild(menu, 1, TAG_MENU);

    countLabel = eng::Label::createWithBMFont("bmFont/num.fnt", std::to_string(fontNum), eng::TextAlignment::Right);
    if (!countLabel) return;
    countLabel->setAnchorPoint(eng::Vec2(1.f, 0.f));
    // The number hangs 0.6 of the picture's height below the point. For a raised button 100 high
    // both parts move up 50, so the number ends 10 below.
    countLabel->setPosition(position.x + size.width / 2.f, position.y - size.height / 5.f * 3.f);
    addChild(countLabel, 2);
    if (raised) {
        // A machine stands on its counter point instead of being centred on it.
        menu->setPositionY(position.y + size.height / 2.f);
        countLabel->setPositionY(countLabel->getPositionY() + size.height / 2.f);
    }
}

void FoodButton::updateFontNum() {
    if (countLabel) countLabel->setString(std::to_string(fontNum));
    if (!item) return;
    // Only the dimming set here is lifted, so an opacity other than 100 is left alone while stock
    // remains.
    if (fontNum == 0)
        item->setOpacity(kDimmed);
    else if (item->getOpacity() == kDimmed)
        item->setOpacity(255);
}

bool FoodButton::createClip() {
    if (!menu || !ready) return false;
    const eng::Vec2 at = menu->getPosition();
    eng::Sprite* bottom = eng::Sprite::createWithSpriteFrameName("short_progress_bar_buttom.png");
    eng::Sprite* top = eng::Sprite::createWithSpriteFrameName("short_progress_bar_top.png");
    eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName("short_progress_bar_top.png");
    restockMask = eng::Sprite::createWithSpriteFrameName("short_progress_bar_mask.png");
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    // Nothing has been added to the button yet, so a failure leaves no half-built bar and ready
    // stays true.
    if (!bottom || !top || !restockMask || !clip) {
        restockMask = nullptr;
        return false;
    }
    // Not ready only with a bar that will finish: each running bar is one phone order.
    ready = false;
    bottom->setPosition(at);
    addChild(bottom, 10, TAG_BAR_BOTTOM);
    top->setPosition(at);
    addChild(top, 11, TAG_BAR_TOP);
    clip->setAlphaThreshold(0.f);
    restockMask->setPosition(0.f, 0.f);
    clip->addChild(restockMask, 1);
    clip->setPosition(top->getPosition());
    addChild(clip, 12, TAG_BAR_CLIP);
    schedule(&FoodButton::delayAction, kRestockSeconds);
    return true;
}

void FoodButton::delayAction(float) {
    if (!restockMask) {
        unschedule(&FoodButton::delayAction);
        return;
    }
    GameData* data = GameData::getInstance();
    const float width = restockMask->getContentSize().width;
    // The mask travels from 0 to its own width. With a width of 60 and a speed of 2, that takes 30
    // ticks, or 3 seconds.
    restockMask->setPositionX(restockMask->getPositionX() + data->restockSpeed);
    if (restockMask->getPositionX() < width) return;
    unschedule(&FoodButton::delayAction);
    fontNum += kRestockAmount;
    removeChildByTag(TAG_BAR_BOTTOM);
    removeChildByTag(TAG_BAR_TOP);
    removeChildByTag(TAG_BAR_CLIP);
    // The mask is a child of the clip and goes with it, so the pointer must not be kept.
    restockMask = nullptr;
    ready = true;
    // Comes after the stock is raised, so a button dimmed at 0 returns to full opacity.
    updateFontNum();
    data->phoneOrders -= 1;
    ActionUtil::foodAction(item);
}
