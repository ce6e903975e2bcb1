/*
 * Prepares a level and cleans up after it. init resets the per-level figures in GameData, derives
 * speeds from the kitchen items owned, sets the clock and tutorial step, and only then builds the
 * screen; the opening sequence waits for onEnterSettled. The button list and the cash register are
 * static, so two levels alive at once during a replay share them, and releaseShared decides which
 * may clear them.
 */
#include "play/InGameScene.h"

#include <algorithm>
#include <string>

#include "bridge/AdHelper.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/WallClock.h"
#include "foundation/CalculateTimes.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/KitchenTables.h"
#include "foundation/LevelTables.h"
#include "foundation/SaveKeys.h"
#include "foundation/VisibleRect.h"
#include "play/FoodButton.h"
#include "play/Guest.h"
#include "play/GuestMessageBox.h"
#include "play/Money.h"
#include "play/RefList.h"
#include "play/Snacks.h"
#include "ui/GuideLayer.h"

namespace {

constexpr int kLevelAtlases[] = {50, 48, 52, 53};
constexpr float kSeatFractions[InGameScene::kSeatCount] = {0.2219f, 0.4313f, 0.6406f, 0.85f};
// Picked by item level less one and multiplied by the screen height in init, as are the cooking
// speeds.
constexpr float kRestockSpeeds[] = {0.0009f, 0.0018f, 0.0036f};
constexpr float kCookSpeeds[] = {0.0006f, 0.0012f, 0.0026f};
constexpr float kBowlDelay = 0.3f;
constexpr int kDrinkTutorialLevel = 2;
constexpr int kGuideZ = 50;

}  // namespace

std::vector<FoodButton*> InGameScene::mFoodBtnList;

eng::Scene* InGameScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    InGameScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG_LEVEL_LAYER);
    return scene;
}

InGameScene* InGameScene::create() { return eng::makeNode<InGameScene>(); }

InGameScene::~InGameScene() {
    // Done first, while the buttons can still be recognised by their parent.
    releaseShared();
    ref_list::clear(bowlFoodSprites);
    ref_list::clear(guests);
    ref_list::clear(guestBoxes);
    ref_list::clear(moneyPiles);
    ref_list::clear(snacks);
    ref_list::clear(starSprites);
    ref_list::clear(counterMenus);
}

void InGameScene::releaseShared() {
    // A replay builds the next level before this one goes: leave its statics alone.
    const bool ownsButtons = std::any_of(mFoodBtnList.begin(), mFoodBtnList.end(),
                                         [this](const FoodButton* b) { return b->getParent() == this; });
    // One button of this layer is enough to clear the whole list, as it holds a single level's
    // buttons at a time.
    if (ownsButtons) ref_list::clear(mFoodBtnList);
    if (Money::cashRegister && Money::cashRegister->getParent() == this) Money::cashRegister = nullptr;
}

// Ids count from 1 and the table from 0. An unknown id or an item missing from the save gives 0,
// and a saved level beyond the table is brought down to its maximum.
int InGameScene::kitchenLevel(int id) {
    if (id < 1 || id > KITCHEN_ITEM_COUNT) return 0;
    for (const UpKitchen& item : GameData::getInstance()->upKitchenVec)
        if (item.id == id) return std::clamp(item.level, 0, kitchenTables.maxLevel[id - 1]);
    return 0;
}

FoodButton* InGameScene::findFoodButton(int id) {
    for (FoodButton* button : mFoodBtnList)
        if (button->getTag() == id) return button;
    return nullptr;
}

bool InGameScene::init() {
    if (!eng::Layer::init()) return false;
    GameData* data = GameData::getInstance();
    // A damaged save must not index the level tables.
    data->curLevel = std::clamp(data->curLevel, 1, kLevelCount);
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;
    for (int s = 0; s < kSeatCount; ++s) seatX[s] = right * kSeatFractions[s];

    eng::WallClock& clock = eng::WallClock::instance();
    // The seed is the time in milliseconds: 12 seconds with a microsecond count of 3456789 gives
    // 12456. The cast keeps the low 32 bits.
    eng::Random::instance().seed(
        static_cast<std::uint32_t>(clock.seconds() * 1000 + (clock.microseconds() % 1000000) / 1000));

    data->levelMoney = 0;
    data->levelStars = 0;
    data->fullHeart = false;
    data->heartLocked = false;
    data->phoneOrders = 0;

    for (int atlas : kLevelAtlases) ImageControl::initImageResourse(atlas);

    if (CalculateTimes* energyClock = CalculateTimes::create()) {
        energyClock->calculate();
        addChild(energyClock);
    }

    if (data->curLevel == 1) data->guideStep = stepValue(TutorialStep::FirstCustomer);
    // Level 1 runs half a minute, every other level a minute and ten; the first tick
    // shows 00:30 or 01:10.
    clockMinutes = data->curLevel == 1 ? 0 : 1;
    clockSeconds = data->curLevel == 1 ? 31 : 11;

    const int phone = kitchenLevel(kPhoneItem);
    // At phone level 2 and a height of 1000 the speed is 1.8; levels above 3 use the third entry.
    // Without a phone the earlier value in GameData is left alone, and the pot below works the
    // same way.
    if (phone >= 1) data->restockSpeed = top * kRestockSpeeds[std::min(phone, 3) - 1];
    data->bowlDelay = kBowlDelay;
    const int pot = kitchenLevel(kPotItem);
    if (pot >= 1) data->cookSpeed = top * kCookSpeeds[std::min(pot, 3) - 1];
    data->snackLevel = kitchenLevel(kSnackItem);
    if (data->snackLevel > 0) createSnacks();

    // Applies only until the saved mark is set, and keeps the drinks switched off while the
    // introduction is due.
    if (data->curLevel == kDrinkTutorialLevel && ConfigXml::getProp(SaveKeys::kDrinkTutorialDone) == 0) {
        data->guideStep = stepValue(TutorialStep::DrinkIntro);
        drinksEnabled = false;
    }

    // Seeding again, now by whole seconds, makes the draws that follow independent of how many
    // were made above.
    eng::Random::instance().seed(static_cast<std::uint32_t>(clock.seconds()));
    noodleType(data->curLevel);
    initSkin();
    phoneCount();
    AdHelper::getInstance()->showBannerAd(true);
    return true;
}

void InGameScene::onEnterSettled() {
    eng::Layer::onEnterSettled();
    readyActionSkin();
}

void InGameScene::noodleType(int level) {
    GameData::getInstance()->initDataList(level);
    // Seats are numbered from 1 here, while seatX is indexed from 0.
    freeSeats = {1, 2, 3, 4};
}

// The first call creates the overlay and later ones change its content in place. If creation
// fails, guide stays null and the next call tries again.
void InGameScene::guideStep(float) {
    const int step = GameData::getInstance()->guideStep;
    if (!guide) {
        guide = GuideLayer::create();
        if (!guide) return;
        guide->createGuideWithType(step);
        addChild(guide, kGuideZ);
        return;
    }
    guide->createGuideWithType(step);
}

void InGameScene::updataUserData(float) {
    if (!moneyLabel) return;
    const std::string text = std::to_string(GameData::getInstance()->levelMoney);
    // The label is touched only when the amount has changed, which spares rebuilding the same text
    // on each call.
    if (moneyLabel->getString() != text) moneyLabel->setString(text);
}
