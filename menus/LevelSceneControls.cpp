// The map's fixed frame: balance boxes, side buttons, bubbles, stars box, countdown,
// and their refreshes.
#include <cstdio>
#include <string>

#include "bridge/AdHelper.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TutorialStep.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "menus/RewardHintLayer.h"
#include "menus/SettingSoundLayer.h"
#include "shop/CollectionLayer.h"
#include "shop/GashapoCollectLayer.h"
#include "shop/GashapoLayer.h"
#include "shop/StoreLayer.h"
#include "shop/UpgradeFoodLayer.h"
#include "shop/UpgradeLayer.h"
#include "ui/BalanceBoxes.h"
#include "ui/BalanceText.h"
#include "ui/FreeLayer.h"
#include "ui/GuideLayer.h"

namespace {

constexpr float kLabelSize = 25.f;
constexpr eng::Color3B kBubbleColour{217, 50, 31};
constexpr eng::Color3B kStarsColour{254, 248, 194};
constexpr int kControlZ = 5;
constexpr int kCaptionZ = 6;
constexpr int kBubbleZ = 7;
constexpr int kBubbleLabelZ = 8;
constexpr float kSideX = 0.8969f;
constexpr float kMoreGamesY = 0.0612f;

// Sixteen bytes hold the widest 32-bit value: -2147483648 takes 11 characters plus the terminator.
std::string number(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// The leading zero is fixed text, so minutes must be a single digit from 0 to 9: 5 and 0 give
// "05:00", 4 and 7 give "04:07".
std::string countdownText(int minutes, int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "0%d:%02d", minutes, seconds);
    return text;
}

// Integer division drops the unspent stars that do not fill a whole kStarsPerUpgrade, so the count
// stays 0 until the first full share is reached.
int foodUpgrades() {
    const GameData* data = GameData::getInstance();
    return (data->totalStars - data->spentStars) / LevelScene::kStarsPerUpgrade;
}

// The three counters are summed right after a recount, so the total reflects the current state.
// updataData calls this on every refresh, which repeats the recount each time.
int claimableEntries() {
    GameData* data = GameData::getInstance();
    data->recountNewEntries();
    return data->newRamen + data->newDrinks + data->newCustomers;
}

// Called on every refresh, so the text is set only when it differs. A null label is accepted
// because the lookups in uiSkin may find nothing.
void setIfChanged(eng::Label* label, const std::string& text) {
    if (label && label->getString() != text) label->setString(text);
}

void saveEnergySeconds(int seconds) {
    ConfigXml::setProp(SaveKeys::kEnergySeconds, static_cast<std::uint32_t>(seconds));
}

}  // namespace

// No parent is passed, so whoever calls this must add the returned menu. The tag is what
// uiCallback later switches on.
eng::Menu* LevelScene::addTintedButton(const char* frame, int tag, eng::Vec2 at) {
    return Utils::getInstance()->addMenuFrame(frame, "", "", this, &LevelScene::uiCallback, tag, at, nullptr, 0);
}

// Builds the frame once, in a fixed order: the layer that holds the balance boxes, the label
// lookups in it, the side buttons, and countDown last. If the layer cannot be made, nothing else
// is built and no timer starts.
void LevelScene::uiSkin() {
    const eng::Size visible = VisibleRect::getVisibleRect().size;
    topLayer = eng::Layer::create();
    if (!topLayer) return;
    topLayer->setContentSize(visible);
    topLayer->setAnchorPoint(eng::Vec2(0.f, 0.f));
    topLayer->setPosition(0.f, 0.f);
    addChild(topLayer, kControlZ);
    moveLayer = topLayer;

    Utils* u = Utils::getInstance();
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;
    BalanceBoxes::addTo(
        topLayer, [this](const char* frame, int tag, const eng::Vec2& at) { return addTintedButton(frame, tag, at); });
    // These labels exist only after BalanceBoxes::addTo has run. Tags TAG_BOX_LABEL + 0, 1 and 2
    // go with BalanceBoxes::text(0), (1) and (2) in updataData, so both orders must change
    // together.
    cashLabel = dynamic_cast<eng::Label*>(topLayer->getChildByTag(TAG_BOX_LABEL));
    coinsLabel = dynamic_cast<eng::Label*>(topLayer->getChildByTag(TAG_BOX_LABEL + 1));
    energyLabel = dynamic_cast<eng::Label*>(topLayer->getChildByTag(TAG_BOX_LABEL + 2));
    schedule(&LevelScene::updataData, kRefreshSeconds);

    // Made before countDown runs, because countDown hides this icon when energy is full.
    countdownIcon = u->addSpriteFrame("countDown.png", eng::Vec2(0.8266f * right, 0.9271f * top), this, kControlZ);
    addSideButtons();

    eng::Sprite* starsBox =
        u->addSpriteFrame("xingxingkuang.png", eng::Vec2(0.1109f * right, 0.91f * top), this, kControlZ);
    if (starsBox) {
        const eng::Vec2 at(starsBox->getPositionX(),
                           starsBox->getPositionY() + 0.09f * starsBox->getContentSize().height);
        if (eng::Label* stars = LabelTool::mLabel(number(GameData::getInstance()->totalStars), fontMain, kLabelSize, at,
                                                  kStarsColour)) {
            // Anchored at its left edge, so a longer number grows to the right. The label is not
            // kept in a field, so updataData does not refresh this total.
            stars->setAnchorPoint(eng::Vec2(0.f, 0.5f));
            addChild(stars, kCaptionZ);
        }
    }
    countDown();
}

// Places the side buttons by fractions of the visible area. While reachedLevel is 1, the buttons
// that go through the add helper with pastFirst are shown but disabled; the two capsule buttons do
// not pass through it.
void LevelScene::addSideButtons() {
    GameData* data = GameData::getInstance();
    Utils* u = Utils::getInstance();
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;
    const bool pastFirst = data->reachedLevel != 1;
    // Passes the menu through, null included, so a call can be wrapped around the creation and its
    // result still used for a bubble or caption.
    auto add = [this](eng::Menu* menu, bool enabled) {
        if (!menu) return menu;
        menu->setEnabled(enabled);
        addChild(menu, kControlZ);
        return menu;
    };

    eng::Menu* food = add(
        addTintedButton("shicaishengji.png", TAG_FOOD_UPGRADE, eng::Vec2(kSideX * right, 0.7271f * top)), pastFirst);
    addBubble(food, foodUpgrades(), upgradeBubble, upgradeBubbleLabel);
    add(addTintedButton("shangcheng.png", TAG_KITCHEN, eng::Vec2(0.1f * right, 0.8354f * top)), pastFirst);

    eng::Menu* capsules =
        u->addMenuFrame("level_ndj.png", "", ImageControl::withLanguage("level_ndj_%d.png"), this,
                        &LevelScene::uiCallback, TAG_CAPSULES, u->setRelativePos(64, 70), this, kControlZ);
    // The book button stands 123 to the right of the capsule button's actual position. If that
    // button could not be made, the position it would have been asked for is used, so the book
    // still lands in its place.
    const float capsulesX = capsules ? capsules->getPositionX() : u->setRelativePos(64, 70).x;
    u->addMenuFrame("level_nd.png", "", ImageControl::withLanguage("level_nd_tw_%d.png"), this, &LevelScene::uiCallback,
                    TAG_CAPSULE_BOOK, u->setAbsoluteLeftPos(capsulesX + 123.f, 70), this, kControlZ);

    eng::Menu* album =
        add(addTintedButton("chengjiu.png", TAG_ALBUM, eng::Vec2(kSideX * right, 0.8354f * top)), pastFirst);
    addBubble(album, claimableEntries(), albumBubble, albumBubbleLabel);
    add(addTintedButton("shezhi.png", TAG_SETTINGS, eng::Vec2(kSideX * right, 0.6188f * top)), pastFirst);

    // The daily counter follows the date only once the first level is won.
    const bool freeOn = pastFirst && bShowFreeBtn();
    // The caption is placed relative to the button, 0.8 of its own height lower: a caption 40 high
    // sits 32 below the button's position.
    if (eng::Menu* free =
            add(addTintedButton("free_btn.png", TAG_FREE, eng::Vec2(kSideX * right, 0.5106f * top)), freeOn)) {
        if (eng::Sprite* caption =
                eng::Sprite::createWithSpriteFrameName(ImageControl::withLanguage("free_%02d.png"))) {
            caption->setPosition(free->getPositionX(), free->getPositionY() - 0.8f * caption->getContentSize().height);
            addChild(caption, kCaptionZ);
        }
    }

    if (data->reachedLevel >= kMoreGamesFrom) {
        // Created at the origin because the final x depends on the picture's width, known only
        // once the item exists. It is then moved half a width in from the right edge: with right
        // at 640 and a picture 100 wide, x is 590.
        eng::Menu* more = addTintedButton("more_game_btn.png", TAG_MORE_GAMES, eng::Vec2());
        if (more) {
            const float width = more->getChildren().empty() ? 0.f : more->getChildren().front()->getContentSize().width;
            more->setPosition(right - width / 2.f, kMoreGamesY * top);
            addChild(more, kControlZ);
            if (data->language == 1)
                u->addSpriteFrame(ImageControl::withLanguage("more_game_img_%d.png"), more->getPosition(), this,
                                  kControlZ + 1);
        }
    }
}

// Sets bubble and label by reference, so refreshBubble can update them later. With a count of 0,
// no button or no picture in it, both are left untouched. The bubble sits up and right of the
// button by a share of the picture's size: for one 100 by 110, that is 40 across and 50 up.
void LevelScene::addBubble(eng::Menu* button, int count, eng::Sprite*& bubble, eng::Label*& label) {
    if (!button || count == 0 || button->getChildren().empty()) return;
    const eng::Size picture = button->getChildren().front()->getContentSize();
    bubble = Utils::getInstance()->addSpriteFrame(
        "qipao.png",
        eng::Vec2(button->getPositionX() + picture.width / 2.5f, button->getPositionY() + picture.height / 2.2f), this,
        kBubbleZ);
    if (!bubble) return;
    const eng::Size size = bubble->getContentSize();
    label = LabelTool::mLabel(
        number(count), fontMain, kLabelSize,
        eng::Vec2(bubble->getPositionX() - size.width / 20.f, bubble->getPositionY() + size.height / 10.f),
        kBubbleColour);
    if (label) addChild(label, kBubbleLabelZ);
}

// Updates or removes a bubble made by addBubble, and creates none itself. At 0 both nodes are
// removed and both pointers cleared, so the next refresh returns at the first test and does not
// touch removed nodes.
void LevelScene::refreshBubble(int count, eng::Sprite*& bubble, eng::Label*& label) {
    if (!bubble || !label) return;
    if (count != 0) {
        setIfChanged(label, number(count));
        return;
    }
    bubble->removeFromParent();
    label->removeFromParent();
    bubble = nullptr;
    label = nullptr;
}

// Does more than answer: it loads the video count into GameData and, on a new day, resets it there
// and in the save.
bool LevelScene::bShowFreeBtn() {
    const eng::LocalDate date = eng::WallClock::instance().localDate();
    char today[24];
    // Zero padding keeps numeric order equal to date order. A year value of 124, month 3 and day 7
    // give 1240307, which is less than 1240410; without padding, a one-digit month would break the
    // comparison.
    std::snprintf(today, sizeof today, "%d%02d%02d", date.yearsSince1900, date.month, date.day);
    GameData* data = GameData::getInstance();
    const int stored = ConfigXml::getProp(SaveKeys::kVideoDate);
    data->videoCount = ConfigXml::getProp(SaveKeys::kVideoCount);
    // Only a later date resets the count. If the clock is set back, today is smaller than the
    // stored date, and the stored date and count both stay.
    if (stored < ConfigXml::parseInt(today)) {
        ConfigXml::setProp(SaveKeys::kVideoDate, ConfigXml::parseInt(today));
        data->videoCount = 0;
        ConfigXml::setProp(SaveKeys::kVideoCount, 0);
    }
    // The unsigned comparison turns a negative saved count into a very large number, so it fails
    // the test and the button is disabled.
    return static_cast<unsigned>(data->videoCount) <= static_cast<unsigned>(kDailyVideos);
}

// Creates the countdown label, hides it if energy is already full, and starts the one-second tick.
// A negative minute value stands for no running countdown and is shown as 05:00.
void LevelScene::countDown() {
    GameData* data = GameData::getInstance();
    // A stored 60 means a full minute not yet carried over. It is shown as 59, so 4 and 60 read
    // "04:59" and not "04:60".
    const int seconds = data->countdownSec == 60 ? 59 : data->countdownSec;
    const std::string text = data->countdownMin < 0 ? countdownText(5, 0) : countdownText(data->countdownMin, seconds);
    countdownLabel = eng::Label::createWithBMFont("bmFont/count_down_num.fnt", text, eng::TextAlignment::Left);
    if (countdownLabel) {
        countdownLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        countdownLabel->setPosition(0.85f * VisibleRect::right().x, 0.92f * VisibleRect::top().y);
        addChild(countdownLabel, kControlZ);
    }
    if (data->energy >= data->energyMax) {
        if (countdownLabel) countdownLabel->setOpacity(0);
        if (countdownIcon) countdownIcon->setOpacity(0);
        // Parks the countdown at 4 minutes 60 seconds, which updataCount turns into 5:00 on its
        // first tick after energy drops below the maximum.
        data->countdownMin = 4;
        data->countdownSec = 60;
        data->energySeconds = 0;
        saveEnergySeconds(data->energySeconds);
    }
    schedule(&LevelScene::updataCount, 1.0f);
}

// Keeps the display in step with the stored time once a second; it does not take seconds off
// itself. The label's opacity doubles as the state: 0 means energy was full at the last check.
void LevelScene::updataCount(float) {
    GameData* data = GameData::getInstance();
    if (!countdownLabel) return;
    if (data->energy < data->energyMax) {
        if (countdownLabel->getOpacity() == 0) {
            countdownLabel->setOpacity(255);
            if (countdownIcon) countdownIcon->setOpacity(255);
        }
        // Carries 60 seconds into the minutes: 4 and 60 become 5 and 0, shown as "05:00", and 3
        // and 60 become 4 and 0. A negative minute value starts again at 5.
        if (data->countdownSec == 60) {
            data->countdownMin = data->countdownMin >= 0 ? data->countdownMin + 1 : 5;
            data->countdownSec = 0;
        }
        countdownLabel->setString(countdownText(data->countdownMin, data->countdownSec));
        return;
    }
    // Also cuts energy above the maximum back down to it.
    data->energy = data->energyMax;
    // A hidden label means the reset below has already been done, so the save is written once when
    // energy fills up and not on every tick.
    if (countdownLabel->getOpacity() == 0) return;
    countdownLabel->setOpacity(0);
    data->energySeconds = 0;
    data->countdownMin = 4;
    data->countdownSec = 60;
    if (countdownIcon) countdownIcon->setOpacity(0);
    saveEnergySeconds(data->energySeconds);
}

// Runs every kRefreshSeconds from uiSkin. After the labels and bubbles, it turns a pending video
// reward into a popup on the running scene.
void LevelScene::updataData(float) {
    setIfChanged(cashLabel, BalanceBoxes::text(0));
    setIfChanged(coinsLabel, BalanceBoxes::text(1));
    setIfChanged(energyLabel, BalanceBoxes::text(2));
    refreshBubble(foodUpgrades(), upgradeBubble, upgradeBubbleLabel);
    refreshBubble(claimableEntries(), albumBubble, albumBubbleLabel);

    GameData* data = GameData::getInstance();
    if (!data->videoRewardPending) return;
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    // A reward popup already open: this one waits for it to close rather than being lost.
    if (!scene || scene->getChildByTag(TAG_FREE_REWARD)) return;
    FreeLayer* popup = FreeLayer::create();
    if (!popup) return;
    // Cleared only once the popup exists, so a failed creation leaves the reward pending for the
    // next refresh. The tag given in addChild is what the check above finds while the popup is
    // open.
    data->videoRewardPending = false;
    popup->initSkin(FreeLayer::KIND_VIDEO_REWARD);
    scene->addChild(popup, kFreeRewardZ, TAG_FREE_REWARD);
}

// One handler for every button of the frame, told apart by tag.
void LevelScene::uiCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    GameData* data = GameData::getInstance();
    // During the kitchen tutorial step every other button is ignored, before the click sound, so
    // the only way on is through the kitchen button.
    if (data->guideStep == stepValue(TutorialStep::KitchenUpgrade) && tag != TAG_KITCHEN) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    switch (tag) {
        case TAG_COIN_BOX:
        case TAG_ENERGY_BOX:
            // No screen to return to: a stale origin would re-create one.
            data->storeOrigin = 0;
            if (StoreLayer* store = StoreLayer::create()) {
                // The argument comes from the tag's value, so renumbering either box tag changes
                // what the store is opened with.
                store->initMulitplex(tag - 1);
                addChild(store, kPopupZ);
            }
            break;
        case TAG_KITCHEN:
            if (UpgradeLayer* kitchen = UpgradeLayer::create()) addChild(kitchen, kPopupZ);
            // Called on every kitchen press; outside the tutorial step it returns without effect.
            endKitchenStep();
            break;
        case TAG_FOOD_UPGRADE:
            if (UpgradeFoodLayer* foods = UpgradeFoodLayer::create()) addChild(foods, kPopupZ);
            break;
        case TAG_ALBUM:
            if (CollectionLayer* album = CollectionLayer::create()) addChild(album, kPopupZ);
            break;
        case TAG_SETTINGS:
            if (SettingSoundLayer* settings = SettingSoundLayer::create()) addChild(settings, kPopupZ);
            break;
        case TAG_FREE:
            // While a cooldown is running, the press still clicks but opens no offer.
            if (data->videoCooldown == 0)
                if (RewardHintLayer* offer = RewardHintLayer::create()) addChild(offer, kVideoOfferZ);
            break;
        case TAG_MORE_GAMES: AdHelper::getInstance()->openUrl(PAGE_MORE_GAMES); break;
        case TAG_CAPSULES:
            if (GashapoLayer* machine = GashapoLayer::create()) addChild(machine, kPopupZ, TAG_CAPSULES);
            break;
        case TAG_CAPSULE_BOOK:
            if (GashapoCollectLayer* book = GashapoCollectLayer::create()) {
                book->initSkin(0);
                addChild(book, kPopupZ, TAG_CAPSULE_BOOK);
            }
            break;
        default: break;
    }
}

// Needs both the tutorial step and a live guide. It removes the guide, clears the step so that
// uiCallback accepts the other buttons again, and saves the step as done.
void LevelScene::endKitchenStep() {
    GameData* data = GameData::getInstance();
    if (data->guideStep != stepValue(TutorialStep::KitchenUpgrade) || !guide) return;
    guide->removeFromParent();
    guide = nullptr;
    data->guideStep = 0;
    data->mapGuide = false;
    // Never shown again.
    ConfigXml::setProp(SaveKeys::kUnlockTutorialDone, 1);
}
