// InGameScene: the counter (ingredient, drink and soup buttons, locks, workbench and
// function buttons) and what its function buttons do.
#include <algorithm>
#include <string>

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "foundation/CounterTables.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/LevelTables.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "play/FoodButton.h"
#include "play/GamePauseLayer.h"
#include "play/InGameScene.h"
#include "play/LevelScreenTables.h"
#include "play/PhoneLayer.h"
#include "play/RefList.h"

namespace {

constexpr int kLevelsPerBlock = 15;
// Lock numbers count from 1, and createLock reads row k - 1 of kLockPositions, so lock 8 uses row
// 7.
constexpr int kLockMachine2 = 8;
constexpr int kLockMachine3 = 9;
constexpr int kLockSnacks = 16;
constexpr int kRedSoupFromLevel = 61;
constexpr int kRedSoupAtlas = 51;
// A drink id is this base plus ten times the machine plus the variety: 2023 is variety 3 of
// machine 2.
constexpr int kDrinkBase = 2000;
// Added to the machine number to get its counter slot, so machine 1 stands in slot 8 and machine 3
// in slot 10.
constexpr int kMachineSlotOffset = 7;
constexpr float kSoupPressedScale = 1.1f;
constexpr int kPopupZ = 50;

// The counter always has a pot and a phone: a level outside 1 to 3 draws level 1's.
int counterLevel(int level) { return std::clamp(level, 1, 3); }

// Both states use the same picture, the pressed one scaled to 1.1. Gives null when a picture can't
// be created, so callers check the result before using the menu.
eng::Menu* addButton(InGameScene* scene, const std::string& frame, void (InGameScene::*fn)(eng::Ref*), int tag,
                     eng::Vec2 at, int z, eng::Vec2 anchor = eng::Vec2(0.5f, 0.5f)) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(frame);
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return nullptr;
    pressed->setScale(kSoupPressedScale);
    return Utils::getInstance()->addSpriteMenu(normal, pressed, scene, fn, tag, at, scene, z, 1.f, 255, anchor);
}

}  // namespace

// Fills the counter from the level and the kitchen upgrades: locks first, then the ingredient
// buttons of the level's block, the owned drinks and last the soup pots. An upgrade at level 0
// gets a lock picture.
void InGameScene::foodButtonSkin() {
    GameData* data = GameData::getInstance();
    const int level = data->curLevel;

    std::vector<int> locks;
    if (kitchenLevel(kDrinkMachine2) == 0) locks.push_back(kLockMachine2);
    if (kitchenLevel(kDrinkMachine3) == 0) locks.push_back(kLockMachine3);
    if (kitchenLevel(kSnackItem) == 0) locks.push_back(kLockSnacks);
    createLock(locks);

    // Levels 1 to 15 share block 0 and level 16 opens block 1, since (16 - 1) / 15 is 1. Levels
    // beyond the table stay on its last block.
    const int block = std::clamp((level - 1) / kLevelsPerBlock, 0, COUNTER_BLOCK_COUNT - 1);
    // The row's first cell holds the number of buttons, so ids are read from j + 1 while the slot
    // table is read from j. The clamp keeps a count from running past the row.
    const int count = std::clamp(counterButtonTable[block][0], 0, COUNTER_SLOT_CELLS);
    for (int j = 0; j < count; ++j) {
        const int id = counterButtonTable[block][j + 1];
        const int slot = counterSlotTable[block][j];
        // Ids 99 and 100 are created as noodle buttons. A zero or negative id leaves its place
        // empty.
        if (id == 100 || id == 99)
            createFoodButton(id, slot, false, true);
        else if (id > 0)
            createFoodButton(id, slot, false, false);
    }

    // Depends on progress as well as on the level: replaying level 20 after reaching level 31
    // doesn't add this lock.
    if (level >= 16 && level <= 30 && data->reachedLevel <= 30) createLock({kLockMachine3});

    // Ids up to 2010 are skipped, as they hold no variety of a machine. 2023 gives (2023 - 2000) /
    // 10 + 7, which is slot 9.
    for (int drink : data->drinkList)
        if (drink > kDrinkBase + 10)
            createFoodButton(drink, (drink - kDrinkBase) / 10 + kMachineSlotOffset, true, false);

    addSoups(counterLevel(kitchenLevel(kPotItem)));
}

// Expects a pot level from 1 to 3, as counterLevel gives. Level 3 has its own positions, slightly
// different from those the first two share. The tags given here are what foodCallback recognises
// as soup.
void InGameScene::addSoups(int pot) {
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    const bool third = pot == 3;
    const eng::Vec2 yellowAt(cx + (third ? 0.2065f : 0.2025f) * top, (third ? 0.3295f : 0.3345f) * top);
    const eng::Vec2 redAt(cx + (third ? 0.2089f : 0.2069f) * top, (third ? 0.24f : 0.243f) * top);

    eng::Menu* yellow = addButton(this, NumberedName::of("soup_yellow_0%d.png", pot), &InGameScene::foodCallback,
                                  TAG_SOUP_YELLOW, yellowAt, 3, eng::Vec2(0.5f, 0.f));
    if (yellow) {
        ref_list::push(counterMenus, yellow);
        // The height comes from the menu's first child, or is 0 for an empty menu. Steam is put a
        // third of that above the menu's position: a pot 90 high lifts it by 30.
        const float height = yellow->getChildren().empty() ? 0.f : yellow->getChildren()[0]->getContentSize().height;
        if (eng::Sprite* steamPot = eng::Sprite::createWithSpriteFrameName("yan_gun_01.png")) {
            steamPot->setAnchorPoint(eng::Vec2(0.5f, 0.f));
            steamPot->setPosition(cx + 0.1972f * top, yellow->getPositionY() + height / 3.f);
            // The same constant is the node's tag and the kind for playAnimation, where it selects
            // the looping steam.
            addChild(steamPot, 4, TAG_STEAM_YELLOW);
            playAnimation(steamPot, TAG_STEAM_YELLOW);
        }
    }

    // Below level 61 the method ends here, so neither the red pot nor its steam is created.
    if (GameData::getInstance()->curLevel < kRedSoupFromLevel) return;
    // Has to stay ahead of the first request for a red soup picture.
    ImageControl::initImageResourse(kRedSoupAtlas);
    eng::Menu* red = addButton(this, NumberedName::of("soup_red_0%d.png", pot), &InGameScene::foodCallback,
                               TAG_SOUP_RED, redAt, 4, eng::Vec2(0.5f, 0.f));
    if (!red) return;
    red->setTag(eng::Node::kNoTag);
    const float height = red->getChildren().empty() ? 0.f : red->getChildren()[0]->getContentSize().height;
    if (eng::Sprite* steamPot = eng::Sprite::createWithSpriteFrameName("yan_gun_red_01.png")) {
        steamPot->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        steamPot->setPosition(cx + 0.2016f * top, red->getPositionY() + height / 3.f);
        addChild(steamPot, 4, TAG_STEAM_RED);
        playAnimation(steamPot, TAG_STEAM_RED);
    }
}

// Slots count from 1, and one out of range creates nothing, which protects the table read below.
// The button's tag is its id; foodInBowl and drinkCallback search mFoodBtnList for that tag to
// find the stock to reduce.
void InGameScene::createFoodButton(int id, int slot, bool isDrink, bool isNoodle) {
    if (slot < 1 || slot > kCounterSlots) return;
    const eng::Vec2 at = Utils::getInstance()->setAbsolutePos(kSlotPositions[slot - 1][0], kSlotPositions[slot - 1][1]);
    // Drinks take their picture from the two digits of the id, so 2023 gives upgrade_2_3.png,
    // while ingredient 103 gives food_btn_103.png.
    const std::string picture = id > kDrinkBase + 10
                                    ? NumberedName::of("upgrade_%d_%d.png", (id % kDrinkBase) / 10, id % 10)
                                    : NumberedName::of("food_btn_%d.png", id);
    FoodButton* button = FoodButton::create();
    if (!button) return;
    if (isNoodle) button->setIsNoodleBtn(true);
    // The handler is chosen once, here, and captured by value in the button's callback, so it
    // outlasts this call.
    auto handler = isDrink ? &InGameScene::drinkCallback : &InGameScene::foodCallback;
    button->createBtn(
        picture, [this, handler](eng::Ref* sender) { (this->*handler)(sender); }, id, at, isDrink);
    addChild(button, 4, id);
    ref_list::push(mFoodBtnList, button);
    if (button->menu) {
        // Tagged with the id so that narrowCounter can leave just this button enabled.
        button->menu->setTag(id);
        ref_list::push(counterMenus, button->menu);
    }
}

// Adds half-transparent lock pictures and keeps no pointer to them.
void InGameScene::createLock(std::vector<int> locks) {
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    for (int k : locks) {
        // A lock number outside the table stays here, half a screen height above the visible top,
        // so it isn't seen.
        eng::Vec2 at(cx, 1.5f * top);
        if (k >= 1 && k <= kLockCount)
            at = eng::Vec2(cx + kLockPositions[k - 1][0] * top, kLockPositions[k - 1][1] * top);
        eng::Sprite* lock = eng::Sprite::createWithSpriteFrameName("gameLock.png");
        if (!lock) continue;
        lock->setOpacity(150);
        lock->setPosition(at);
        addChild(lock, 5);
    }
}

// Draws the workbench and the bin, phone, pause and snack buttons. The tags passed here are the
// cases of btnCallback.
void InGameScene::gameButton() {
    GameData* data = GameData::getInstance();
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    const float right = VisibleRect::right().x;
    const int pot = counterLevel(kitchenLevel(kPotItem));
    const int phone = counterLevel(kitchenLevel(kPhoneItem));

    // Which image resources are loaded depends on the pot level, and they must be loaded before
    // the workbench pictures are requested.
    if (pot == 1) {
        ImageControl::initImageResourse(43);
    } else {
        ImageControl::initImageResourse(45);
        ImageControl::initImageResourse(44);
    }
    if (eng::Sprite* back = eng::Sprite::createWithSpriteFrameName(NumberedName::of("workbench_0%d.png", pot))) {
        // Fills the visible width whatever the screen's pixels.
        back->setScaleX(right / 640.f);
        back->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        back->setPosition(VisibleRect::bottom());
        addChild(back, 1);
    }
    if (eng::Sprite* front = eng::Sprite::createWithSpriteFrameName(NumberedName::of("workbench_%d.png", pot))) {
        front->setPosition(cx - 0.0106f * top, 0.3248f * top);
        addChild(front, 2);
    }

    // One x offset per pot level. The index pot - 1 stays within 0 to 2 because counterLevel
    // clamps the pot to 1 to 3.
    constexpr float kBinX[3] = {-0.1805f, -0.1692f, -0.1489f};
    eng::Menu* bin = addButton(this, "ash_bin.png", &InGameScene::btnCallback, TAG_TRASH,
                               eng::Vec2(cx + kBinX[pot - 1] * top, 0.1717f * top), 3);
    eng::Menu* phoneMenu = addButton(this, NumberedName::of("market_phone_Lv%d.png", phone), &InGameScene::btnCallback,
                                     TAG_PHONE, eng::Vec2(cx + 0.2262f * top, 0.1813f * top), 3);
    // Created at the origin and moved afterwards, because its place depends on the picture's
    // width: a button 60 wide goes 40 in from the right edge.
    eng::Menu* pause = Utils::getInstance()->addMenuFrame("stop_button.png", "", "", this, &InGameScene::btnCallback,
                                                          TAG_PAUSE, eng::Vec2(), this, 4);
    if (pause && !pause->getChildren().empty()) {
        const float width = pause->getChildren()[0]->getContentSize().width;
        pause->setPosition(right - width / 1.5f, 0.9692f * top);
    }
    // Registering the menus lets setCounterEnabled and narrowCounter reach them; a menu that
    // couldn't be created is left out.
    for (eng::Menu* menu : {bin, phoneMenu, pause})
        if (menu) ref_list::push(counterMenus, menu);

    if (data->snackLevel > 0) {
        snackRefillMenu = addButton(this, "addSnackGameBtn.png", &InGameScene::btnCallback, TAG_SNACK,
                                    eng::Vec2(cx + 0.1981f * top, 0.4815f * top), 5);
        if (snackRefillMenu && !snackRefillMenu->getChildren().empty()) {
            snackRefillItem = dynamic_cast<eng::MenuItem*>(snackRefillMenu->getChildren()[0]);
            // The refill button is present from the start but fully transparent. The item is kept
            // in a member so its opacity can be changed later.
            if (snackRefillItem) snackRefillItem->setOpacity(0);
            ref_list::push(counterMenus, snackRefillMenu);
        }
    }
}

// Phone level 2 allows two orders and level 3 allows four; another level, 0 included, allows one.
// btnCallback compares phoneOrders with this limit.
void InGameScene::phoneCount() {
    const int phone = kitchenLevel(kPhoneItem);
    GameData::getInstance()->phoneCapacity = phone == 2 ? 2 : phone == 3 ? 4 : 1;
}

// Covers the menus registered in counterMenus. Passing true also undoes narrowCounter.
void InGameScene::setCounterEnabled(bool enabled) {
    for (eng::Menu* menu : counterMenus) menu->setEnabled(enabled);
}

// Leaves on only the registered menus with this tag; a tag that none of them has turns them all
// off.
void InGameScene::narrowCounter(int tag) {
    for (eng::Menu* menu : counterMenus) menu->setEnabled(menu->getTag() == tag);
}

void InGameScene::btnCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    GameData* data = GameData::getInstance();
    SoundData* sound = SoundData::getInstance();
    switch (item->getTag()) {
        case TAG_TRASH:
            // The cue goes out before throwBowl, so it is sent even when there is no bowl to throw
            // away.
            tutorialCue(TutorialCue::BinPressed);
            throwBowl();
            break;
        case TAG_PHONE:
            // At the limit the press ends before the cue and the sound, so nothing at all happens.
            if (data->phoneOrders >= data->phoneCapacity) return;
            tutorialCue(TutorialCue::PhonePressed);
            sound->playSound(kSoundPhone, false);
            if (PhoneLayer* phone = PhoneLayer::create()) addChild(phone, kPopupZ);
            break;
        case TAG_SNACK:
            tutorialCue(TutorialCue::SnackPressed);
            sound->playSound(kSoundClick, false);
            // With snacks already out the press goes to tickSnack; with none it sets them out
            // through addSnacksSkin.
            if (!snacks.empty())
                tickSnack();
            else
                addSnacksSkin();
            break;
        case TAG_PAUSE:
            // The results are on their way: a menu would open over them or drop them.
            if (closingStarted()) {
                sound->playSound(kSoundWarning, false);
                return;
            }
            sound->playSound(kSoundClick, false);
            // The tag given to the pause menu below is looked up here, so a second press clicks
            // but doesn't open another menu.
            if (getChildByTag(TAG_PAUSE_MENU)) return;
            if (GamePauseLayer* menu = GamePauseLayer::create())
                addChild(menu, GamePauseLayer::kLevelZ, TAG_PAUSE_MENU);
            break;
        default: break;
    }
}

// Counts down because destory may take the phone out of the child list, and going backwards keeps
// the remaining indexes valid. With three children it visits 2, 1, 0; with none the loop never
// starts.
void InGameScene::closePhone() {
    for (std::size_t i = getChildren().size(); i-- > 0;)
        if (auto* phone = dynamic_cast<PhoneLayer*>(getChildren()[i])) phone->destory();
}
