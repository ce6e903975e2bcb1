// InGameScene: the bowl, its ingredients and soup, cooking and the rubbish bin.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/ClippingNode.h"
#include "engine/FadeOut.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/LevelTables.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "play/Bowl.h"
#include "play/FoodButton.h"
#include "play/InGameScene.h"
#include "play/LevelScreenTables.h"
#include "play/Noodle.h"
#include "play/RefList.h"
#include "ui/GuideLayer.h"

namespace {

// A fraction of the visible top height: with a top of 1000, bowlMark sits 105.6 below the bowl's
// own position.
constexpr float kSlide = 0.1056f;
constexpr int kBowlMarkZ = 30;
constexpr int kNewBowlZ = 4;
constexpr int kSoupMarkerZ = 10;
constexpr int kPourZ = 30;
constexpr int kNoodleZ = 10;
constexpr int kSteamZ = 21;
constexpr int kAnimationFrames = 8;
constexpr float kAnimationSeconds = 0.08f;
constexpr int kSmogFrames = 12;
constexpr int kSteamFrames = 8;
constexpr unsigned kSteamRuns = 8;
constexpr float kSmogSeconds = 0.1f;
constexpr float kSmogFadeSeconds = 1.0f;

// Numbering starts at 1 and the zero in a pattern is literal, so "soup_0%d.png" with a count of 8
// gives soup_01.png to soup_08.png.
std::vector<std::string> frames(const char* pattern, int count) {
    std::vector<std::string> names;
    for (int f = 1; f <= count; ++f) names.push_back(NumberedName::of(pattern, f));
    return names;
}

// Searches by tag, which is the ingredient or soup id. It reads the sprites and not bowlFoods,
// because pourSoup empties bowlFoods while the sprites stay until cooking ends. An empty list
// gives false.
bool isMarkedIn(const std::vector<eng::Sprite*>& sprites, int tag) {
    return std::any_of(sprites.begin(), sprites.end(), [tag](const eng::Sprite* s) { return s->getTag() == tag; });
}

}  // namespace

// Both coordinates scale with the visible top height, x included. With a top of 1000 the bowl
// stands at y 257.9, or at 227.9 in chapters 6, 7, 13 and 14.
eng::Vec2 InGameScene::bowlPosition() {
    const float top = VisibleRect::top().y;
    const int c = Bowl::chapter();
    const bool low = c == 6 || c == 7 || c == 13 || c == 14;
    return eng::Vec2(VisibleRect::center().x + 0.0114f * top, (low ? 0.2279f : 0.2579f) * top);
}

// Has the scheduler's signature because clearBowl schedules it. An existing bowl makes it return,
// so clearBowl has to null the pointer before the delay runs out. Ingredients are refused until
// moveAction's callback, bowlIsCanPutIn, shows the mark.
void InGameScene::creatBowl(float) {
    if (bowl) return;
    bowl = Bowl::create();
    if (!bowl) return;
    bowl->setPosition(bowlPosition());
    addChild(bowl, kNewBowlZ);
    SoundData::getInstance()->playSound(kSoundNewBowl, false);
    bowl->moveAction(eng::CallFunc::create(this, &InGameScene::bowlIsCanPutIn));
    bowl->shadowAction();
}

// The mark is built for the first bowl and then kept; clearBowl only makes it transparent. A null
// or fully transparent mark therefore means that no bowl is ready, which foodCallback and
// throwBowl both test.
void InGameScene::bowlIsCanPutIn(eng::Ref*) {
    if (!bowlMark && bowl) {
        bowlMark = eng::Sprite::createWithSpriteFrameName(NumberedName::of("kw_up%d.png", Bowl::chapter()));
        if (!bowlMark) return;
        bowlMark->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        bowlMark->setPosition(bowl->getPositionX(), bowl->getPositionY() - kSlide * VisibleRect::top().y);
        bowlMark->setOpacity(0);
        addChild(bowlMark, kBowlMarkZ);
    }
    if (bowlMark && bowlMark->getOpacity() != 255) bowlMark->setOpacity(255);
}

// Gate for ingredients and soup. A press is dropped without a sound while a dish exists or the
// bowl isn't ready; otherwise the sender's tag decides between pouring soup and adding an
// ingredient.
void InGameScene::foodCallback(eng::Ref* item) {
    const auto* node = dynamic_cast<eng::Node*>(item);
    if (!node || noodle) return;
    if (!bowlMark || bowlMark->getOpacity() == 0) return;
    const int tag = node->getTag();
    if (tag == TAG_SOUP_YELLOW || tag == TAG_SOUP_RED)
        pourSoup(tag);
    else
        foodInBowl(tag);
}

void InGameScene::foodInBowl(int id) {
    SoundData* sound = SoundData::getInstance();
    // An ingredient goes in once per bowl. A repeat only plays the warning and leaves the stock as
    // it was.
    if (isMarkedIn(bowlFoodSprites, id)) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    // Keeps the index id - FOOD_FIRST_ID inside kBowlPositions and foodTable; both are read below
    // without another check.
    if (id < FOOD_FIRST_ID || id >= FOOD_FIRST_ID + FOOD_ROW_COUNT) return;
    const int level = GameData::getInstance()->curLevel;
    std::string picture = NumberedName::of("food_on_bowl_%d.png", id);
    eng::Vec2 point(kBowlPositions[id - FOOD_FIRST_ID][0], kBowlPositions[id - FOOD_FIRST_ID][1]);
    // Two ingredients swap picture and place for a span of levels. Id 100 uses the special picture
    // at (282, 264) from level 91 to 180, and at level 181 it is back to food_on_bowl_100.png and
    // its table position.
    if (id == 100 && level >= 91 && level <= 180) {
        picture = "food_on_bowl_100_1.png";
        point = eng::Vec2(282, 264);
    } else if (id == 117 && level >= 421 && level <= 450) {
        picture = "food_on_bowl_117_.png";
        point = eng::Vec2(340, 264);
    }
    // Stacking comes from the table, so the layers look the same in whatever order the player adds
    // them.
    const int z = foodTable[id - FOOD_FIRST_ID][FOOD_COL_DRAW_ORDER];

    // Walks a copy, so a change to mFoodBtnList during a tutorial cue can't invalidate the
    // iteration. Buttons that aren't ready are passed over without a sound.
    for (FoodButton* button : std::vector<FoodButton*>(mFoodBtnList)) {
        if (button->getTag() != id || !button->ready) continue;
        if (button->getFontNum() <= 0) {
            sound->playSound(kSoundWarning, false);
            tutorialCue(TutorialCue::StockOut);
            continue;
        }
        button->setFontNum(button->getFontNum() - 1);
        button->updateFontNum();
        sound->playSound(kSoundClick, false);
        eng::Sprite* food = eng::Sprite::createWithSpriteFrameName(picture);
        if (!food) continue;
        food->setPosition(Utils::getInstance()->setAbsolutePos(point.x, point.y));
        addChild(food, z, id);
        // The two lists serve different ends: the ids go to contrastType to find the dish, the
        // sprites serve the duplicate check and removal.
        bowlFoods.push_back(id);
        ref_list::push(bowlFoodSprites, food);
        tutorialCue(TutorialCue::IngredientIn);
    }
}

// Soup is the last step: it turns the collected ids into a dish, which stays hidden while the bar
// runs. From here foodCallback refuses more ingredients, because noodle is set.
void InGameScene::pourSoup(int soup) {
    SoundData* sound = SoundData::getInstance();
    if (isMarkedIn(bowlFoodSprites, soup)) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    const char* picture = soup == TAG_SOUP_YELLOW ? "soup_01.png" : "red_soup_01.png";
    // An invisible sprite tagged with the soup, so that the duplicate check and removeBowlFoods
    // treat soup like an ingredient. The visible pour is a separate sprite that removes itself
    // when its animation ends.
    if (eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName(picture)) {
        marker->setOpacity(0);
        addChild(marker, kSoupMarkerZ, soup);
        bowlFoods.push_back(soup);
        ref_list::push(bowlFoodSprites, marker);
    }
    const float top = VisibleRect::top().y;
    if (eng::Sprite* pour = eng::Sprite::createWithSpriteFrameName(picture)) {
        pour->setPosition(VisibleRect::center().x + 0.0352f * top, 0.2887f * top);
        addChild(pour, kPourZ);
        playAnimation(pour, soup);
    }
    sound->playSound(kSoundSoupPour, false);
    // contrastType gets the ids in ascending order, so the order of presses doesn't matter: 117
    // then 100 arrives as 100, 117.
    std::sort(bowlFoods.begin(), bowlFoods.end());
    if (noodle) return;

    noodle = Noodle::create();
    if (!noodle) return;
    const int dish = noodle->contrastType(bowlFoods);
    noodle->createNoodle(dish);
    // The dish is in place from now on but transparent; finishCooking raises it to 255 once the
    // raw ingredients are gone.
    if (noodle->dishSprite) noodle->dishSprite->setOpacity(0);
    bowlServable = 1;
    noodle->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    if (bowlMark) noodle->setPosition(bowlMark->getPosition());
    addChild(noodle, kNoodleZ, dish);
    bowlPrice = noodle->getPrice();
    // Must follow contrastType, which reads these ids. The sprites stay on screen until
    // finishCooking.
    bowlFoods.clear();

    addCookingBar();
    if (soup == TAG_SOUP_YELLOW) tutorialCue(TutorialCue::YellowSoupIn);
    // An interval of 0 means a call each frame, which drives the bar.
    schedule(&InGameScene::delayAction, 0.f);
}

// The moving mask is a child of a clipping node whose stencil is the bar's top picture, so it
// shows only within the bar's shape. Only the mask's pointer is kept; the other parts are found
// again by tag.
void InGameScene::addCookingBar() {
    const eng::Vec2 at(bowlMark ? bowlMark->getPositionX() : VisibleRect::center().x, 0.1458f * VisibleRect::top().y);
    if (eng::Sprite* bottom = eng::Sprite::createWithSpriteFrameName("long_progress_bar_buttom.png")) {
        bottom->setPosition(at);
        addChild(bottom, 29, TAG_COOK_BAR_BOTTOM);
    }
    eng::Sprite* barTop = eng::Sprite::createWithSpriteFrameName("long_progress_bar_top.png");
    if (barTop) {
        barTop->setPosition(at);
        addChild(barTop, 30, TAG_COOK_BAR_TOP);
    }
    eng::ClippingNode* clip =
        eng::ClippingNode::create(eng::Sprite::createWithSpriteFrameName("long_progress_bar_top.png"));
    cookBarMask = eng::Sprite::createWithSpriteFrameName("long_progress_bar_mask.png");
    if (!clip || !cookBarMask) {
        cookBarMask = nullptr;
        return;
    }
    clip->setAlphaThreshold(0.f);
    clip->addChild(cookBarMask, 1);
    clip->setPosition(barTop ? barTop->getPosition() : at);
    addChild(clip, 31, TAG_COOK_BAR_CLIP);
}

// Runs every frame: at the nominal 60 frames a second the bar moves cookSpeed a frame,
// where the restock bars move restockSpeed every 0.1 s.
void InGameScene::delayAction(float) {
    // throwBowl removes the bar without unscheduling, so the next tick finds no mask and cancels
    // itself here.
    if (!cookBarMask) {
        unschedule(&InGameScene::delayAction);
        return;
    }
    const float width = cookBarMask->getContentSize().width;
    cookBarMask->setOpacity(255);
    // The mask's x is the progress itself, with no separate counter. Starting at 0 with a width of
    // 300 and a cookSpeed of 2, the 150th tick reaches 300 and ends the cooking.
    cookBarMask->setPositionX(cookBarMask->getPositionX() + GameData::getInstance()->cookSpeed);
    if (cookBarMask->getPositionX() < width) return;
    finishCooking();
}

void InGameScene::finishCooking() {
    // A dish that can be seen must be servable, whatever became of the bar's parts.
    removeCookingBar();
    cooked = true;

    const float top = VisibleRect::top().y;
    // Kept in a member because the animation ends by fading and doesn't remove the sprite;
    // clearBowl does that.
    steam = eng::Sprite::createWithSpriteFrameName("smog_1.png");
    if (steam) {
        steam->setPosition(VisibleRect::center().x + 0.0114f * top, 0.2729f * top);
        addChild(steam, kSteamZ);
        smogAnimation(steam);
    }
    removeBowlFoods();
    if (noodle && noodle->dishSprite) noodle->dishSprite->setOpacity(255);

    SoundData* sound = SoundData::getInstance();
    if (noodle && noodle->getNoodleType() == kNoodleFailed) {
        sound->playSound(kSoundFailedDish, false);
        tutorialCue(TutorialCue::FailedDish);
    } else {
        sound->playSound(kSoundDishCooked, false);
    }
    unschedule(&InGameScene::delayAction);
    tutorialCue(TutorialCue::CookingDone);
}

// Removing the clip takes the mask with it, so the pointer must be nulled or delayAction would go
// on using a removed sprite.
void InGameScene::removeCookingBar() {
    removeChildByTag(TAG_COOK_BAR_TOP);
    removeChildByTag(TAG_COOK_BAR_BOTTOM);
    removeChildByTag(TAG_COOK_BAR_CLIP);
    cookBarMask = nullptr;
}

void InGameScene::removeBowlFoods() {
    for (auto it = bowlFoodSprites.rbegin(); it != bowlFoodSprites.rend(); ++it) (*it)->removeFromParent();
    ref_list::clear(bowlFoodSprites);
}

// Works with or without a dish, even halfway through cooking, but needs a visible mark; between
// two bowls it only warns. It ends in clearBowl, which orders the next bowl.
void InGameScene::throwBowl() {
    SoundData* sound = SoundData::getInstance();
    if (!bowlMark || bowlMark->getOpacity() == 0) {
        sound->playSound(kSoundWarning, false);
        return;
    }
    sound->playSound(kSoundRubbish, false);
    removeBowlFoods();
    bowlFoods.clear();
    if (noodle) {
        removeDish();
        bowlServable = 0;
    }
    if (cookBarMask) {
        removeCookingBar();
        cooked = false;
    }
    clearBowl();
}

// Nulling noodle is what lets foodCallback accept ingredients again. Steam and bowlServable are
// left to the caller.
void InGameScene::removeDish() {
    if (noodle) {
        noodle->removeFromParent();
        noodle = nullptr;
    }
    cooked = false;
}

// Hiding the mark closes the bowl to input at once, and it stays closed until the new bowl's move
// callback. The bowl pointer must be null by the time creatBowl runs.
void InGameScene::clearBowl() {
    if (bowl) {
        bowl->removeFromParent();
        bowl = nullptr;
    }
    if (bowlMark) bowlMark->setOpacity(0);
    if (steam) {
        steam->removeFromParent();
        steam = nullptr;
    }
    scheduleOnce(&InGameScene::creatBowl, GameData::getInstance()->bowlDelay);
}

// The kind sets both the frames and the ending: pot steam loops forever, while a soup pour plays
// once and removes its sprite. Another kind does nothing.
void InGameScene::playAnimation(eng::Sprite* sprite, int kind) {
    if (!sprite) return;
    const char* pattern = kind == TAG_SOUP_YELLOW    ? "soup_0%d.png"
                          : kind == TAG_SOUP_RED     ? "red_soup_0%d.png"
                          : kind == TAG_STEAM_YELLOW ? "yan_gun_0%d.png"
                          : kind == TAG_STEAM_RED    ? "yan_gun_red_0%d.png"
                                                     : nullptr;
    if (!pattern) return;
    eng::Animate* animate = eng::Animate::create(frames(pattern, kAnimationFrames), kAnimationSeconds);
    if (kind == TAG_STEAM_YELLOW || kind == TAG_STEAM_RED)
        sprite->runAction(eng::RepeatForever::create(animate));
    else
        sprite->runAction(eng::Sequence::create(animate, eng::RemoveSelf::create()));
}

// Runs in sequence: one pass of smoke, eight loops of steam, a fade, then ramenWaitLong, which
// plays the waiting sound and changes no state.
void InGameScene::smogAnimation(eng::Sprite* sprite) {
    if (!sprite) return;
    sprite->runAction(eng::Sequence::create(
        eng::Animate::create(frames("smog_%d.png", kSmogFrames), kSmogSeconds),
        eng::Repeat::create(eng::Animate::create(frames("yan_0%d.png", kSteamFrames), kSmogSeconds), kSteamRuns),
        eng::FadeOut::create(kSmogFadeSeconds), eng::CallFunc::create(this, &InGameScene::ramenWaitLong)));
}

void InGameScene::ramenWaitLong(eng::Ref*) { SoundData::getInstance()->playSound(kSoundDishWaiting, false); }
