/*
 * Builds the restock popup and carries out its deliveries. The constructor reads the capacity,
 * then init registers the touch listener and builds the panel, with a card for each listed food or
 * drink that has a counter button. A touch moves cards in and out of picked, and the menu buttons
 * hand that list to the normal or the express delivery. Both check the money before they change
 * any button, charge levelMoney at the end and close through destory. Cards and counter buttons
 * are matched by tag, which is the food or drink id.
 */
#include "play/PhoneLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ColorLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "foundation/ActionUtil.h"
#include "foundation/CounterTables.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/LevelTables.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "play/AwayFood.h"
#include "play/FoodButton.h"
#include "play/InGameScene.h"
#include "play/LevelScreenTables.h"
#include "play/RefList.h"

namespace {

constexpr float kPopInSeconds = 0.1f;  // the panel's grow to 1.1 as it pops in
constexpr int kPhoneAtlas = 55;
constexpr int kLevelsPerBlock = 15;
constexpr int kDrinkBase = 2000;
constexpr int kMachineSlotOffset = 7;
constexpr float kTicksLabelSeconds = 0.2f;
constexpr eng::Color3B kTicksColour = sharedPalette[5];
constexpr eng::Color3B kEmbossBase{127, 127, 127};
constexpr eng::Color3B kEmbossTop{255, 255, 255};

std::string ticksText(int picked, int capacity) { return NumberedName::of("%d/%d", picked, capacity); }

// The counter buttons a card stands for (one in practice).
template <class Fn>
void forEachButton(const AwayFood* card, Fn fn) {
    // The loop walks a copy of the list, so fn may change mFoodBtnList without upsetting the
    // iteration.
    for (FoodButton* button : std::vector<FoodButton*>(InGameScene::mFoodBtnList))
        if (button->getTag() == card->getTag()) fn(button);
}

}  // namespace

PhoneLayer* PhoneLayer::create() { return eng::makeNode<PhoneLayer>(); }

PhoneLayer::PhoneLayer() {
    // picksLeft and pickedCount move in opposite directions on each tick, so their sum stays at
    // the capacity read here.
    const int capacity = GameData::getInstance()->phoneCapacity;
    picksLeft = capacity;
    picksMax = capacity;
}

PhoneLayer::~PhoneLayer() {
    // Freed with its scene, the popup must leave no callback to itself behind.
    removeTouchListener();
    // Balances the retain in addEvents. The listener is taken off the dispatcher first, because
    // its callback captures this popup.
    if (touchListener) touchListener->release();
    ref_list::clear(cards);
    ref_list::clear(picked);
}

bool PhoneLayer::init() {
    if (!eng::Layer::init()) return false;
    Utils::takeEveryTouch(this);
    addEvents();
    if (eng::ColorLayer* dim = eng::ColorLayer::create(dimColor)) addChild(dim);
    initSkin();
    return true;
}

void PhoneLayer::addEvents() {
    // An existing listener ends the call, so a second call neither registers twice nor leaks a
    // reference.
    if (touchListener) return;
    touchListener = eng::TouchListener::create();
    if (!touchListener) return;
    touchListener->retain();
    // Not swallowing: the popup's own buttons still get the touch after the cards.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    // The flag stays true when the dispatcher refuses the listener, and removeTouchListener then
    // has nothing to undo.
    listenerRemoved = !eng::EventDispatcher::instance().addWithFixedPriority(touchListener, kListenerPriority, this);
}

// May be called repeatedly: destory runs it when the popup closes and the destructor runs it
// again, and the flag turns the later call into a no-op.
void PhoneLayer::removeTouchListener() {
    if (listenerRemoved || !touchListener) return;
    eng::EventDispatcher::instance().removeListener(touchListener);
    listenerRemoved = true;
}

void PhoneLayer::initSkin() {
    GameData* data = GameData::getInstance();
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    Utils* u = Utils::getInstance();
    ImageControl::initImageResourse(kPhoneAtlas);

    eng::Layer* panel = eng::Layer::create();
    if (!panel) return;
    // The panel starts at half size, and skinAction at the end of the setup makes it pop in.
    panel->setScale(0.5f);
    addChild(panel, 0);
    phoneBox = u->addSpriteFrame("phoneBox.png", eng::Vec2(cx, 0.504f * top), panel, 1);
    // Without the box the money label, the close button and the cards have no parent, so the setup
    // stops here. init still returns true.
    if (!phoneBox) return;
    // Children of phoneBox are placed in fractions of this size, while children of the panel use
    // multiples of the screen's top. Moving a node between the two parents means recomputing its
    // position.
    const eng::Size box = phoneBox->getContentSize();
    u->addSpriteFrame(ImageControl::withLanguage("supplies_%02d.png"), eng::Vec2(cx - 0.1529f * top, 0.8143f * top),
                      panel, 3);

    moneyLabel = eng::Label::createWithBMFont("bmFont/level_num.fnt", std::to_string(data->levelMoney),
                                              eng::TextAlignment::Left);
    if (moneyLabel) {
        moneyLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        moneyLabel->setPosition(0.7f * box.width, 0.925f * box.height);
        phoneBox->addChild(moneyLabel, 2);
    }
    u->addMenuFrame("store_close.png", "", "", this, &PhoneLayer::menuCallback, kCloseTag,
                    eng::Vec2(0.95f * box.width, 0.94f * box.height), phoneBox, 1);
    // The loop index picks both tag and side: 0 gives kNormalTag on the left, 1 gives kExpressTag
    // on the right. The two tags must stay consecutive for this to hold.
    for (int i = 0; i < 2; ++i)
        u->addMenuFrame("phoneLayerBtn.png", "", "", this, &PhoneLayer::menuCallback, kNormalTag + i,
                        eng::Vec2(cx - 0.1188f * top + static_cast<float>(i) * 0.2377f * top, 0.2218f * top), panel, 2);
    u->addSpriteFrame(ImageControl::withLanguage("normal_%02d.png"), eng::Vec2(cx - 0.118f * top, 0.2474f * top), panel,
                      3);
    u->addSpriteFrame(ImageControl::withLanguage("phone_free_%02d.png"), eng::Vec2(cx - 0.118f * top, 0.2148f * top),
                      panel, 3);
    u->addSpriteFrame(ImageControl::withLanguage("express_%02d.png"), eng::Vec2(cx + 0.118f * top, 0.2474f * top),
                      panel, 3);
    u->addSpriteFrame("phoneCoin.png", eng::Vec2(cx + 0.0836f * top, 0.213f * top), panel, 3);
    LabelTool::Label3D(std::to_string(expressFee), fontMain, 40, eng::Vec2(cx + 0.132f * top, 0.2148f * top), panel, 3,
                       eng::Vec2(0.5f, 0.5f), kEmbossBase, kEmbossTop);
    picksLabel = LabelTool::mLabel(ticksText(pickedCount, data->phoneCapacity), fontMain, 40,
                                   eng::Vec2(cx, 0.745f * top), kTicksColour);
    if (picksLabel) panel->addChild(picksLabel, 2);
    // The label is refreshed on a timer, so a tick shows in the count up to 0.2 s after the touch.
    schedule(&PhoneLayer::updataTickNumCount, kTicksLabelSeconds);
    awayFoodSkin();
    skinAction(panel);
}

void PhoneLayer::awayFoodSkin() {
    if (!phoneBox) return;
    const eng::Size box = phoneBox->getContentSize();
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            eng::Sprite* pane = eng::Sprite::createWithSpriteFrameName("pane.png");
            if (!pane) continue;
            const eng::Size size = pane->getContentSize();
            pane->setAnchorPoint(eng::Vec2(0.f, 0.f));
            // The grid point is the pane's centre. With the anchor at the lower left corner, half
            // the pane's size is taken off each coordinate.
            pane->setPosition(0.17f * box.width + static_cast<float>(i) * 0.22f * box.width - size.width / 2.f,
                              0.28f * box.height + static_cast<float>(k) * 0.15f * box.height - size.height / 2.f);
            phoneBox->addChild(pane, 1);
        }
    GameData* data = GameData::getInstance();
    // Levels 1 to 15 give block 0 and level 16 gives 15 / 15 = 1. The clamp keeps later levels on
    // the last block.
    const int block = std::clamp((data->curLevel - 1) / kLevelsPerBlock, 0, COUNTER_BLOCK_COUNT - 1);
    const int count = std::clamp(counterButtonTable[block][0], 0, COUNTER_SLOT_CELLS);
    for (int j = 0; j < count; ++j) {
        // Column 0 of the row holds the count, so ids start one column later than their slots: id
        // j + 1 belongs to slot j.
        const int id = counterButtonTable[block][j + 1];
        if (id > 0) createAwayFood(id, counterSlotTable[block][j], false);
    }
    for (int drink : data->drinkList)
        if (drink > kDrinkBase + 10) createAwayFood(drink, (drink % kDrinkBase) / 10 + kMachineSlotOffset, true);
}

void PhoneLayer::createAwayFood(int id, int slot, bool isDrink) {
    // Slots count from 1, and slot 1 reads row 0 of the positions. Anything outside the table is
    // dropped before it is used as an index.
    if (!phoneBox || slot < 1 || slot > kCounterSlots) return;
    const eng::Vec2 at(kPhoneCardPositions[slot - 1][0], kPhoneCardPositions[slot - 1][1]);
    int price = 0;
    std::string picture;
    if (isDrink) {
        picture = NumberedName::of("upgrade_%d_%d.png", (id % kDrinkBase) / 10, id % 10);
        // A drink's price follows from its slot: slot 8 costs 8 * 10 - 25 = 55, slot 9 costs 65.
        price = slot * 10 - 25;
    } else {
        // Guards the index into foodTable, which starts at FOOD_FIRST_ID.
        if (id < FOOD_FIRST_ID || id >= FOOD_FIRST_ID + FOOD_ROW_COUNT) return;
        price = foodTable[id - FOOD_FIRST_ID][FOOD_COL_RESTOCK_PRICE];
        picture = id == 99    ? "phone_soba.png"
                  : id == 100 ? "phone_noodle.png"
                              : NumberedName::of("food_btn_%d.png", id);
    }
    // A card needs a counter button to act on. The stock it shows is read here, when the card is
    // built.
    const FoodButton* button = InGameScene::findFoodButton(id);
    if (!button) return;
    AwayFood* card = AwayFood::create();
    if (!card) return;
    card->setFontNum(price);
    card->setHaveNum(button->getFontNum());
    card->initSkin(picture);
    card->setPosition(at);
    // The id becomes the tag, which forEachButton compares with the buttons' tags.
    phoneBox->addChild(card, 2, id);
    ref_list::push(cards, card);
}

// Tests the touch against each card and toggles the one it hits. It returns true whether or not a
// card was hit.
bool PhoneLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!touch) return true;
    SoundData* sound = SoundData::getInstance();
    const eng::Vec2 point = touch->getLocation();
    for (AwayFood* card : cards) {
        const eng::Size size = card->getContentSize();
        // The card's centre is converted to world space, because the touch location is not
        // relative to the card or its parents.
        const eng::Vec2 centre = card->convertToWorldSpace(eng::Vec2(size.width / 2.f, size.height / 2.f));
        // The hit area is a circle with half the card's width as radius, so touches on the corners
        // are ignored.
        if (std::hypot(point.x - centre.x, point.y - centre.y) > size.width / 2.f) continue;
        eng::Sprite* tick = card->getTick();
        const bool ticked = std::find(picked.begin(), picked.end(), card) != picked.end();
        // Unticking comes before the test of picksLeft, so a ticked card can be released even when
        // no picks are left. Each branch that changes picked also moves both counters, which keeps
        // pickedCount equal to the list's size.
        if (ticked) {
            sound->playSound(kSoundClick, false);
            if (tick) tick->setOpacity(0);
            ref_list::erase(picked, card);
            picksLeft += 1;
            pickedCount -= 1;
        } else if (picksLeft > 0) {
            sound->playSound(kSoundClick, false);
            if (tick) tick->setOpacity(255);
            ref_list::push(picked, card);
            picksLeft -= 1;
            pickedCount += 1;
        } else {
            sound->playSound(kSoundWarning, false);
        }
    }
    return true;
}

void PhoneLayer::menuCallback(eng::Ref* item) {
    const auto* node = dynamic_cast<eng::Node*>(item);
    if (!node) return;
    SoundData* sound = SoundData::getInstance();
    switch (node->getTag()) {
        case kCloseTag:
            sound->playSound(kSoundClick, false);
            // destory can free the popup, so the callback returns without touching a member again.
            destory();
            return;
        case kNormalTag: deliverNormal(); break;
        case kExpressTag: deliverExpress(); break;
        default: return;
    }
}

// Charges only the ticked cards that start a bar: a card whose button is restocking,
// or one past the free orders, starts none and costs nothing.
void PhoneLayer::deliverNormal() {
    SoundData* sound = SoundData::getInstance();
    GameData* data = GameData::getInstance();
    if (picked.empty()) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    // Orders already counted take up capacity: with a capacity of 3 and 1 order, two more bars may
    // start.
    int freeOrders = data->phoneCapacity - data->phoneOrders;
    int sum = 0;
    std::vector<FoodButton*> starting;
    for (const AwayFood* card : picked)
        forEachButton(card, [&](FoodButton* button) {
            if (!button->ready || freeOrders <= 0) return;
            // A button that is already in the list is neither started nor charged twice.
            if (std::find(starting.begin(), starting.end(), button) != starting.end()) return;
            starting.push_back(button);
            sum += card->getFontNum();
            freeOrders -= 1;
        });
    // Both refusals come before any bar is started, so the buttons, the order count and the money
    // are unchanged.
    if (starting.empty() || data->levelMoney < sum) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    for (FoodButton* button : starting) {
        if (!button->createClip()) continue;
        data->phoneOrders += 1;
        deliveryMode = 1;
    }
    // The mode becomes 1 once a bar has started. If none did, the popup stays open and nothing is
    // paid.
    if (deliveryMode != 1) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    data->levelMoney -= sum;
    // Nothing of the popup is read after this call, which can free it. The sound object was
    // fetched beforehand for that reason.
    destory();
    sound->playSound(kSoundPhoneEnd, false);
}

// Adds stock directly, so neither the free orders nor a button's ready flag matters here. The fee
// is charged once per delivery: cards of 30 and 40 cost 25 + 70 = 95.
void PhoneLayer::deliverExpress() {
    SoundData* sound = SoundData::getInstance();
    GameData* data = GameData::getInstance();
    if (picked.empty()) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    int sum = 0;
    for (const AwayFood* card : picked) sum += card->getFontNum();
    const int total = expressFee + sum;
    // The whole total must be covered. Otherwise no button is restocked and the ticks stay as they
    // are.
    if (data->levelMoney < total) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    for (const AwayFood* card : picked)
        forEachButton(card, [&](FoodButton* button) {
            button->setFontNum(button->getFontNum() + FoodButton::kRestockAmount);
            button->updateFontNum();
            ActionUtil::foodAction(button->item);
            deliveryMode = 2;
        });
    // The mode is still not 2 when no ticked card found its button, and then the money is kept.
    if (deliveryMode != 2) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    data->levelMoney -= total;
    destory();
    sound->playSound(kSoundPhoneEnd, false);
}

void PhoneLayer::updataMoney() {
    if (moneyLabel) moneyLabel->setString(std::to_string(GameData::getInstance()->levelMoney));
}

// Called by the schedule set in initSkin. The capacity is read afresh each time, unlike picksMax,
// which keeps the value from construction.
void PhoneLayer::updataTickNumCount(float) {
    if (picksLabel) picksLabel->setString(ticksText(pickedCount, GameData::getInstance()->phoneCapacity));
}

void PhoneLayer::skinAction(eng::Layer* panel) { ActionUtil::popInAction(panel, kPopInSeconds); }

// The order matters: the listener goes first so that no touch reaches a closing popup, and
// removeFromParent goes last because it can free the object. The references in cards are left to
// the destructor.
void PhoneLayer::destory() {
    removeTouchListener();
    ref_list::clear(picked);
    removeFromParent();
}
