/*
 * Runs the results of a finished level as a chain of timed steps. initSkin builds the panel and
 * schedules scoreStep, which counts up the takings and pays them; closing then lights the stars
 * and shows the outcome, and delayAward saves the win, pays star awards and opens the buttons.
 * Each step schedules the next, so no button works until the results have been written. starsLit
 * and won, set while the stars light up, decide what is recorded.
 */
#include "play/ClosingLayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "bridge/AdHelper.h"
#include "engine/ColorLayer.h"
#include "engine/FadeIn.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/ActionUtil.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TutorialStep.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "play/InGameScene.h"
#include "ui/GuideLayer.h"

namespace {

constexpr float kPopInSeconds = 0.1f;  // the panel's grow to 1.1 as it pops in
constexpr int kStarCount = 3;
constexpr int kMoneyTicks = 15;   // the count-up adds a fifteenth of the takings per tick
constexpr int kUnlockLevel = 15;  // its first win points at the map button
constexpr int kGuideZ = 50;
constexpr int kBubbleZ = 7;
constexpr eng::Color3B kLevelColour{147, 30, 9};
constexpr eng::Color3B kTextColour{142, 77, 15};
constexpr eng::Color3B kBubbleColour{255, 0, 0};
constexpr float kTextSize = 40.f;

struct Place {
    const char* frame;
    float dx, y;  // x offset from the centre and y, as fractions of the top
};

// The index is the button's tag, so the rows must keep the order of the TAG_ constants.
constexpr Place kButtons[ClosingLayer::kButtonCount] = {
    {"closing_achievement_btn.png", -0.1778f, 0.3143f},
    {"closing_level_btn.png", -0.0185f, 0.3116f},
    {"closing_replay_btn.png", 0.0801f, 0.3116f},
    {"closing_next_btn.png", 0.1813f, 0.3116f},
};
constexpr Place kStars[kStarCount] = {
    {"closing_star.png", -0.1144f, 0.6224f},
    {"closing_star.png", 0.0018f, 0.6136f},
    {"closing_star.png", 0.118f, 0.6224f},
};
// Right-aligned captions of the takings and the award; frame patterns take the language.
constexpr Place kCaptions[] = {
    {"score_%02d.png", -0.0634f, 0.4577f},
    {"reward_%02d.png", -0.0634f, 0.4102f},
};

// Both fractions are taken of the height, so horizontal spacing follows the height and not the
// width.
eng::Vec2 at(float dx, float y) {
    const float top = VisibleRect::top().y;
    return eng::Vec2(VisibleRect::center().x + dx * top, y * top);
}

eng::Label* numberLabel(const char* font, eng::Vec2 pos, eng::Node* parent) {
    eng::Label* label = eng::Label::createWithBMFont(font, "0");
    if (!label) return nullptr;
    label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    label->setPosition(pos);
    parent->addChild(label, 5);
    return label;
}

// Adds in 64 bits and caps at 4294967295, so a full balance stays full instead of wrapping to a
// small number. A negative amount counts as 0.
std::uint32_t saturatingAdd(std::uint32_t balance, int amount) {
    const std::uint64_t sum = static_cast<std::uint64_t>(balance) + static_cast<std::uint64_t>(std::max(amount, 0));
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

// The per-level entry of a results vector; a short vector grows rather than being read past.
int& levelEntry(std::vector<int>& values, int level) {
    // Level 1 maps to index 0. The returned reference is valid only until the same vector grows
    // again; grantAwards may hold two because they point into different vectors.
    const std::size_t index = static_cast<std::size_t>(std::clamp(level, 1, kLevelCount) - 1);
    if (values.size() <= index) values.resize(index + 1, 0);
    return values[index];
}

void recountAlbum() {
    GameData* data = GameData::getInstance();
    data->initCustomersAward(true);
    data->initRamenAward(true);
}

}  // namespace

ClosingLayer* ClosingLayer::create() { return eng::makeNode<ClosingLayer>(); }

bool ClosingLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!Utils::takeEveryTouch(this)) return false;
    if (eng::ColorLayer* dim = eng::ColorLayer::create(dimColor)) addChild(dim, 0);
    // Kept apart from curLevel because recordWin raises this copy while curLevel still names the
    // played level.
    level = GameData::getInstance()->curLevel;
    initSkin();
    return true;
}

void ClosingLayer::initSkin() {
    ImageControl::initImageResourse(kAtlas);
    GameData* data = GameData::getInstance();
    // At least 1, so that small takings still advance. Takings of 100 give steps of 6 and reach
    // the total on the 17th tick; takings of 0 finish on the first.
    moneyStep = std::max(std::max(data->levelMoney, 0) / kMoneyTicks, 1);

    panel = eng::Layer::create();
    if (!panel) return;
    panel->setContentSize(VisibleRect::getVisibleRect().size);
    panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(panel, 0);

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("closingBox.png", at(0.f, 0.5385f), panel, 1);
    u->addSpriteFrame(ImageControl::withLanguage("closing_level_%02d.png"), at(-0.024f, 0.7483f), panel, 2);
    u->addSpriteFrame("closing_cash.png", at(-0.0194f, 0.4041f), panel, 2);
    u->addSpriteFrame("closing_sd.png", at(0.125f, 0.4049f), panel, 2);
    addButtons();

    LabelTool::Label3D(std::to_string(data->curLevel), fontMain, 55.f, at(0.0551f, 0.7493f), panel, 5,
                       eng::Vec2(0.5f, 0.5f), kLevelColour, eng::Color3B::white());
    moneyLabel = numberLabel("bmFont/closing_score_num_00.fnt", at(-0.051f, 0.4542f), panel);
    cashAwardLabel = numberLabel("bmFont/closing_reward_num_00.fnt", at(0.02f, 0.4014f), panel);
    energyAwardLabel = numberLabel("bmFont/closing_reward_num_00.fnt", at(0.1544f, 0.4049f), panel);

    for (const Place& place : kStars) {
        eng::Sprite* star = u->addSpriteFrame(place.frame, at(place.dx, place.y), panel, 4);
        if (!star) continue;
        star->setOpacity(0);
        star->setScale(1.3f);
        starSprites.push_back(star);
    }
    for (const Place& caption : kCaptions)
        if (eng::Sprite* sprite =
                u->addSpriteFrame(ImageControl::withLanguage(caption.frame), at(caption.dx, caption.y), panel, 2))
            sprite->setAnchorPoint(eng::Vec2(1.f, 0.5f));

    schedule(&ClosingLayer::scoreStep, kMoneySeconds);
    skinAction();
}

void ClosingLayer::addButtons() {
    Utils* u = Utils::getInstance();
    for (int tag = 0; tag < kButtonCount; ++tag) {
        const Place& place = kButtons[tag];
        eng::Menu* menu = u->addMenuFrame(place.frame, "", "", this, &ClosingLayer::menuCallback, tag,
                                          at(place.dx, place.y), panel, 3);
        if (!menu) continue;
        // Stays disabled until enableButtons runs at the end of delayAward.
        menu->setEnabled(false);
        menus.push_back(menu);
    }
}

void ClosingLayer::skinAction() { ActionUtil::popInAction(panel, kPopInSeconds); }

void ClosingLayer::scoreStep(float) {
    GameData* data = GameData::getInstance();
    const int takings = std::max(data->levelMoney, 0);
    // Summed in 64 bits and capped at the takings, so the last step may be shorter and the
    // equality test below is sure to be met.
    shownMoney = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(shownMoney) + moneyStep, takings));
    if (moneyLabel) moneyLabel->setString(std::to_string(shownMoney));
    SoundData::getInstance()->playSound(kSoundCoinRoll, false);
    if (shownMoney != takings) return;
    // Paid in one sum when the count ends, not tick by tick, and saved at once. The unschedule
    // below keeps it from being paid again.
    data->coins = saturatingAdd(data->coins, takings);
    ConfigXml::setProp(SaveKeys::kCoins, data->coins);
    unschedule(&ClosingLayer::scoreStep);
    schedule(&ClosingLayer::closing, kStarSeconds);
}

void ClosingLayer::closing(float) {
    GameData* data = GameData::getInstance();
    // The upper limit includes the number of star sprites, because initSkin skips a star it cannot
    // create and the index below must stay in range.
    const int earned = std::clamp(data->levelStars, 0, std::min<int>(kStarCount, static_cast<int>(starSprites.size())));
    if (earned == 0) {
        showOutcome("you_lost_%02d.png", "closing_keepTrying");
        SoundData::getInstance()->playSound(kSoundFail, false);
    } else if (starsLit < earned) {
        // One star per tick; the outcome waits for the tick after the last.
        starAction(starSprites[static_cast<std::size_t>(starsLit)]);
        // Set with the first star, so a win means at least one star. Three earned stars take three
        // ticks, and the fourth shows the outcome.
        won = true;
        ++starsLit;
        return;
    } else {
        showOutcome("complete_%02d.png", starsLit == kStarCount ? "closing_excellentScore" : "closing_keepTrying");
        // level is still the played level here, as recordWin runs later. The saved flag makes this
        // guide start only once, and guideStep must be set before delayAward reads it.
        if (level == kUnlockLevel && ConfigXml::getProp(SaveKeys::kUnlockTutorialDone) == 0) {
            data->guideStep = stepValue(TutorialStep::MapButton);
            ConfigXml::setProp(SaveKeys::kUnlockTutorialDone, 1);
        }
    }
    // A loss gets here on the first tick. delayAward runs for wins and losses alike, because it
    // also opens the buttons.
    unschedule(&ClosingLayer::closing);
    scheduleOnce(&ClosingLayer::delayAward, kAwardDelay);
    if (data->curLevel > 1) AdHelper::getInstance()->showChaping();
}

void ClosingLayer::showOutcome(const char* picture, const char* textKey) {
    if (!panel) return;
    const char* font = fontForLanguage(GameData::getInstance()->language);
    Utils::getInstance()->addSpriteFrame(ImageControl::withLanguage(picture), at(0.f, 0.7007f), panel, 2);
    if (eng::Label* text = LabelTool::mLabel(ResourceLoader::getInstance()->getStringByKey(textKey), font, kTextSize,
                                             at(0.f, 0.5229f), kTextColour))
        panel->addChild(text, 4);
}

void ClosingLayer::starAction(eng::Sprite* star) {
    if (!star) return;
    SoundData::getInstance()->playSound(kSoundStar, false);
    // Shrinks from 1.3 to 0.6, overshoots to 1.1 and rests at 1.0. This takes 0.35 seconds, longer
    // than the 0.22 between stars, so neighbouring stars overlap in time.
    star->runAction(eng::Sequence::create(eng::FadeIn::create(0.05f), eng::ScaleTo::create(0.1f, 0.6f),
                                          eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
}

void ClosingLayer::delayAward(float) {
    GameData* data = GameData::getInstance();
    // The win and its award land together with the coins, or not at all.
    SaveGroup result;
    // recordWin and grantAwards change GameData directly but only add their keys to this group,
    // which write then stores.
    result.set(SaveKeys::kCoins, data->coins);
    if (won) recordWin(result);
    if (starsLit >= 2) grantAwards(result);
    result.write();

    if (won) {
        recountAlbum();
        // recordWin has already raised reachedLevel, so the first win of level 1 gives 2 here in
        // the same pass.
        if (data->reachedLevel == 2 && ConfigXml::getProp(SaveKeys::kRamenState.of(1)) == 1)
            data->guideStep = stepValue(TutorialStep::AlbumButton);
        const float top = VisibleRect::top().y;
        const float cx = VisibleRect::center().x;
        addCountBubble(cx - 0.1391f * top, data->newCustomers + data->newDrinks + data->newRamen);
        // Integer division counts the whole upgrades that the unspent stars cover; a remainder is
        // dropped, and a result of 0 shows no bubble.
        addCountBubble(cx + 0.0085f * top, (data->totalStars - data->spentStars) / LevelScene::kStarsPerUpgrade);
    }
    buttonsLive = true;
    if (starsLit >= 2) {
        const int step = data->guideStep;
        if ((step == stepValue(TutorialStep::AlbumButton) && ConfigXml::getProp(SaveKeys::kRamenState.of(1)) == 1) ||
            step == stepValue(TutorialStep::MapButton))
            scheduleOnce(&ClosingLayer::createGuide, kGuideDelay);
    }
    // Comes after the guide step is settled, since that step decides which buttons open.
    enableButtons();
    data->videoFreeFlag = false;
    data->levelFreeFlag = false;
}

void ClosingLayer::recordWin(SaveGroup& result) {
    GameData* data = GameData::getInstance();
    // best refers into allStarVec, so assigning it updates the stored result. Going from 2 stars
    // to 3 adds 1 to totalStars; an equal or lower result changes nothing.
    int& best = levelEntry(data->allStarVec, level);
    if (best < starsLit) {
        result.set(SaveKeys::kLevelStars.of(level), starsLit);
        data->totalStars += starsLit - best;
        best = starsLit;
    }
    // From here on level means the next level, which menuCallback relies on. reachedLevel can only
    // rise here: winning level 5 with 9 reached leaves it at 9.
    level += 1;
    if (data->reachedLevel < level) {
        result.set(SaveKeys::kReachedLevel, level);
        data->reachedLevel = level;
    }
}

void ClosingLayer::grantAwards(SaveGroup& result) {
    GameData* data = GameData::getInstance();
    // Uses curLevel and not level, because recordWin has already moved level on to the next one.
    const int played = data->curLevel;
    int& cashGiven = levelEntry(data->cashAwardVec, played);
    int& energyGiven = levelEntry(data->energyAwardVec, played);
    givenCash = cashGiven;
    givenEnergy = energyGiven;
    // All that a level ever pays: 1 cash and 1 energy for two stars, 3 and 2 for three.
    const bool three = starsLit >= kStarCount;
    // Pays only the difference to what the level gave before. If a two-star win gave 1 and 1,
    // three stars now pay 3 - 1 = 2 cash and 2 - 1 = 1 energy; a repeat pays nothing.
    cashAward = std::max(0, (three ? 3 : 1) - givenCash);
    energyAward = std::max(0, (three ? 2 : 1) - givenEnergy);
    // Both parts or neither: a save whose two records are out of step pays nothing.
    if (cashAward < 1 || energyAward < 1) return;

    // Given at once, so that leaving during the count-up loses nothing; the count-up only shows it.
    givenCash += cashAward;
    givenEnergy += energyAward;
    cashGiven = givenCash;
    energyGiven = givenEnergy;
    data->cash = saturatingAdd(data->cash, cashAward);
    data->energy += energyAward;
    // The cap trims the balance only; the level's record still counts the full energy award.
    if (data->energy > data->energyMax) data->energy = data->energyMax;
    result.set(SaveKeys::kLevelCashAward.of(played), givenCash)
        .set(SaveKeys::kCash, data->cash)
        .set(SaveKeys::kLevelEnergyAward.of(played), givenEnergy)
        .set(SaveKeys::kEnergy, data->energy);

    shownCash = 0;
    shownEnergy = 0;
    schedule(&ClosingLayer::awardStep, 0.f);
}

void ClosingLayer::addCountBubble(float x, int count) {
    if (count == 0) return;
    eng::Sprite* bubble =
        Utils::getInstance()->addSpriteFrame("qipao.png", eng::Vec2(x, 0.3644f * VisibleRect::top().y), this, kBubbleZ);
    if (!bubble) return;
    const eng::Size& size = bubble->getContentSize();
    const eng::Vec2 pos(bubble->getPositionX() - size.width / 20.f, bubble->getPositionY() + size.height / 10.f);
    if (eng::Label* number = LabelTool::mLabel(std::to_string(count), fontMain, 25.f, pos, kBubbleColour))
        addChild(number, kBubbleZ + 1);
}

void ClosingLayer::awardStep(float) {
    // Each tick adds at most one to each number. With 3 cash and 2 energy, the second tick
    // completes the energy and the third ends the schedule.
    if (shownCash < cashAward && cashAwardLabel) cashAwardLabel->setString(std::to_string(++shownCash));
    if (shownEnergy < energyAward && energyAwardLabel) energyAwardLabel->setString(std::to_string(++shownEnergy));
    if (shownCash >= cashAward && shownEnergy >= energyAward) unschedule(&ClosingLayer::awardStep);
}

void ClosingLayer::createGuide(float) {
    if (guide) return;
    guide = GuideLayer::create();
    if (!guide) return;
    guide->createGuideWithType(GameData::getInstance()->guideStep);
    addChild(guide, kGuideZ);
}

void ClosingLayer::enableButtons() {
    // The album and map steps each leave a single button open, so the player can only follow the
    // guide; with any other step all of them open.
    const int step = GameData::getInstance()->guideStep;
    for (eng::Menu* menu : menus) {
        if (step == stepValue(TutorialStep::AlbumButton))
            menu->setEnabled(menu->getTag() == TAG_ALBUM);
        else if (step == stepValue(TutorialStep::MapButton))
            menu->setEnabled(menu->getTag() == TAG_LEVEL_MAP);
        else
            menu->setEnabled(true);
    }
}

void ClosingLayer::menuCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!buttonsLive || !item) return;
    // The scene changes at the next frame: a second press must not act again.
    buttonsLive = false;
    for (eng::Menu* menu : menus) menu->setEnabled(false);
    SoundData::getInstance()->playSound(kSoundClick, false);

    GameData* data = GameData::getInstance();
    // The guide moves on before the switch builds the next scene, so that scene is created with
    // the new step. Any other step is cleared to 0.
    if (data->guideStep == stepValue(TutorialStep::AlbumButton) &&
        ConfigXml::getProp(SaveKeys::kRamenState.of(1)) == 1) {
        data->guideStep = stepValue(TutorialStep::AlbumReward);
    } else if (data->guideStep == stepValue(TutorialStep::MapButton)) {
        data->guideStep = stepValue(TutorialStep::KitchenUpgrade);
        data->mapGuide = true;
    } else {
        data->guideStep = 0;
    }

    switch (item->getTag()) {
        case TAG_ALBUM:
            data->openAlbum = true;
            leaveForMap();
            break;
        case TAG_LEVEL_MAP: leaveForMap(); break;
        case TAG_REPLAY: {
            // Too little energy leads to the map instead: with 2 the player goes there, with 5 the
            // replay starts and leaves 2.
            if (data->energy < kReplayCost) {
                leaveForMap();
                break;
            }
            data->energy -= kReplayCost;
            data->gameScore(data->curLevel);
            if (eng::Scene* replay = InGameScene::createScene()) {
                eng::Stage::instance().replaceScene(replay);
            } else {
                // No scene was made, so this screen stays: the energy is returned and the buttons
                // open again.
                data->energy += kReplayCost;
                enableButtons();
                buttonsLive = true;
            }
            break;
        }
        case TAG_NEXT:
            data->openNextLevel = true;
            // After a win level is already the next one; after a loss curLevel is left alone, so
            // the same level stays chosen. Winning level 510 gives 511, the end button, so
            // curLevel stays at 510.
            if (won) {
                won = false;
                if (level < kEndLevel) data->curLevel = level;
            }
            // A locked level cancels the request set above; the map still opens.
            if (data->lockLevel == level) data->openNextLevel = false;
            leaveForMap();
            break;
        default: break;
    }
}

void ClosingLayer::leaveForMap() {
    // Recounted before the map is created. After a loss this is the first recount, as delayAward
    // does one only for wins.
    recountAlbum();
    if (eng::Scene* map = LevelScene::createScene()) eng::Stage::instance().replaceScene(map);
}
