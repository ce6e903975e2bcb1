// InGameScene: the screen (background, heads-up display, gauges).
#include <string>

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/StarRules.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "play/Bowl.h"
#include "play/FoodButton.h"
#include "play/InGameScene.h"
#include "play/LevelScreenTables.h"
#include "play/Money.h"
#include "play/RefList.h"

namespace {

constexpr float kDesignWidth = 640.f;
constexpr int kChapterFrameFirst = 391;
// Both ends of this range belong to it, so levels 391 and 420 get the chapter frame as well.
constexpr int kChapterFrameLast = 420;
constexpr float kCatSeatShift = 0.047f;
constexpr eng::Color3B kLevelNumberColour{254, 248, 194};

// Takes the first entry whose last level is not below the given one, so the table has to be in
// rising order. A level beyond the final entry gets picture 1.
std::string backgroundFor(int level) {
    for (int i = 0; i < kLevelBackgroundCount; ++i)
        if (level <= kLevelBackgrounds[i].lastLevel)
            return NumberedName::of("levelBg_%d.png", kLevelBackgrounds[i].picture);
    return NumberedName::of("levelBg_%d.png", 1);
}

// Stretched pictures fill the visible width whatever the screen's pixels.
float stretchX() { return VisibleRect::right().x / kDesignWidth; }

// Places a picture by frame name, centred on the point unless an anchor is given. Gives null when
// the sprite can't be created, so callers that go on to use the result test it first.
eng::Sprite* addPicture(eng::Node* parent, const std::string& frame, eng::Vec2 at, int z,
                        eng::Vec2 anchor = eng::Vec2(0.5f, 0.5f)) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

// Builds the screen from the back to the front parts. Since z decides what covers what, the order
// of the calls matters for shared values instead, such as the seat positions and the cat's tip,
// which have to be set before the first customer comes.
void InGameScene::initSkin() {
    ref_list::clear(mFoodBtnList);
    GameData* data = GameData::getInstance();
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    const int level = data->curLevel;
    const bool chapterFrame = level >= kChapterFrameFirst && level <= kChapterFrameLast;

    backgroundName = backgroundFor(level);
    // Anchored at the middle of its top edge, the background hangs from the top of the screen and
    // is stretched in width alone. A visible width of 720 gives a factor of 1.125.
    if (eng::Sprite* bg = addPicture(this, backgroundName, eng::Vec2(cx, top), 0, eng::Vec2(0.5f, 1.f)))
        bg->setScaleX(stretchX());
    // The glow and the chapter frame exclude each other: a level shows one or the other.
    if (!chapterFrame) {
        if (eng::Sprite* glow = addPicture(this, "glim_01.png", eng::Vec2(cx, 0.8803f * top), 1))
            glow->setScaleX(stretchX());
    } else {
        Utils* u = Utils::getInstance();
        addPicture(this, "gs_cjdl.png", u->setAbsolutePos(320, 928), 1);
        addPicture(this, "gs_cjsz.png", u->setAbsolutePos(320, 81), 3);
    }
    if (eng::Sprite* box = addPicture(this, "game_top_box.png", eng::Vec2(cx, top), 3, eng::Vec2(0.5f, 1.f)))
        box->setScaleX(stretchX());

    bowl = Bowl::create();
    // A bowl that could not be created stays null, which gameStep tests for again before it starts
    // the bowl's action.
    if (bowl) {
        bowl->setPosition(bowlPosition());
        addChild(bowl, 3);
    }

    addHud();
    addGauges();

    const int cat = kitchenLevel(kLuckyCatItem);
    if (cat > 0) {
        // The cat stands at the left edge, so the seats move right by 4.7 percent of the width to
        // make room. The shift is added to the stored positions, and a second run would push them
        // further.
        for (float& x : seatX) x += kCatSeatShift * right;
        // The cast drops a fraction, so an effect of 2.8 gives a tip of 2. payAndLeave and
        // pickUpPile treat a tip of 0 as having no cat.
        for (const UpKitchen& item : data->upKitchenVec)
            if (item.id == kLuckyCatItem) data->catTip = static_cast<int>(item.effectNow);
    }

    foodButtonSkin();
    gameButton();
    const int step = data->guideStep;
    // These are the steps in which createGuest pauses the game on arrival, so the counter is off
    // before that customer appears.
    if (step == stepValue(TutorialStep::FirstCustomer) || step == stepValue(TutorialStep::DrinkIntro))
        setCounterEnabled(false);
}

void InGameScene::addHud() {
    GameData* data = GameData::getInstance();
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;

    addPicture(this, ImageControl::withLanguage("level-_%02d.png"), eng::Vec2(0.2844f * right, 0.9859f * top), 4);
    if (eng::Label* number = LabelTool::mLabel(std::to_string(data->curLevel), fontMain, 25,
                                               eng::Vec2(0.3375f * right, 0.9859f * top), kLevelNumberColour)) {
        number->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        addChild(number, 4);
    }

    eng::Sprite* reg = addPicture(this, "game_cash_register.png", eng::Vec2(0.1891f * right, 0.9648f * top), 5);
    // pickUpPile sends the coins to this sprite. The pointer is shared by the class, so it is
    // written even when null; otherwise it could keep pointing at the register of an earlier
    // scene.
    Money::cashRegister = reg;
    // Without the register its intended place and a width of 0 are used, so the groove and the
    // money label still get a position.
    const float regX = reg ? reg->getPositionX() : 0.1891f * right;
    const float regW = reg ? reg->getContentSize().width : 0.f;
    addPicture(this, "money_groove.png", eng::Vec2(regX + regW / 3.f, 0.9577f * top), 4, eng::Vec2(0.f, 0.5f));

    addPicture(this, ImageControl::withLanguage("time_%02d.png"), eng::Vec2(cx, 0.9859f * top), 5);
    // Just the first text. playTimeOver counts in clockMinutes and clockSeconds and writes over it
    // at its first countdown tick, so those two must start at the same time, 0:30 or 1:10, or the
    // clock would jump.
    const char* clockText = data->curLevel == 1 ? "00:30" : "01:10";
    if (eng::Label* clock = eng::Label::createWithBMFont("bmFont/time_num.fnt", clockText)) {
        clock->setPosition(cx, 0.9557f * top);
        // The tag is how playTimeOver finds the label again; no pointer to it is kept.
        addChild(clock, 5, TAG_CLOCK);
    }
    moneyLabel = eng::Label::createWithBMFont("bmFont/yellow_num.fnt", std::to_string(data->levelMoney));
    if (moneyLabel) {
        moneyLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        // Begins two thirds of the register's width to the right of its centre and grows
        // rightwards with more digits.
        moneyLabel->setPosition(regX + regW / 1.5f, 0.9518f * top);
        addChild(moneyLabel, 6);
    }

    const int cat = kitchenLevel(kLuckyCatItem);
    if (cat > 0) {
        // The picture number follows the cat's level, so level 2 shows upgrade_4_2.png. The tag
        // set here lets pickUpPile find the cat.
        if (eng::Sprite* sprite =
                addPicture(this, NumberedName::of("upgrade_4_%d.png", cat),
                           eng::Vec2(VisibleRect::left().x + 0.0493f * top, 0.5493f * top), 5, eng::Vec2(0.5f, 0.f)))
            sprite->setTag(TAG_LUCKY_CAT);
    }
}

// Coin bar and heart meter share one construction: a groove at z 4, a picture at 5 and a movable
// fill at 6 inside a clipping node. The fills are kept in members because coinMaskMove and
// heartMaskMove slide them.
void InGameScene::addGauges() {
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;

    const eng::Vec2 barAt(0.7464f * right, 0.963f * top);
    eng::Sprite* bar = addPicture(this, "game_progress_bar.png", barAt, 5);
    if (bar) bar->setTag(TAG_COIN_BAR);
    const float barWidth = bar ? bar->getContentSize().width : 0.f;
    // The bar's own picture is the stencil, so the fill shows within its outline and can slide
    // past the goal without sticking out.
    eng::ClippingNode* coinClip =
        eng::ClippingNode::create(eng::Sprite::createWithSpriteFrameName("game_progress_bar.png"));
    coinMask = eng::Sprite::createWithSpriteFrameName("game_progress_bar_buttom.png");
    if (coinClip && coinMask) {
        coinClip->setAlphaThreshold(0.f);
        coinClip->addChild(coinMask, 1);
        coinClip->setPosition(barAt);
        addChild(coinClip, 6);
    }
    addPicture(this, "score_groove.png", barAt, 4);

    for (int k = 0; k < 3; ++k) {
        // The bar is centred on its point, so half its width is taken off to reach the left edge.
        // The stars stand at the same fractions starReached tests, so picture and rule move
        // together when a fraction changes.
        const eng::Vec2 at(barAt.x - barWidth / 2.f + barWidth * kStarFractions[k], 0.9789f * top);
        addPicture(this, "game_star_buttom.png", at, 8);
        if (eng::Sprite* star = addPicture(this, "game_star_top.png", at, 9)) {
            // Opacity 0 is how coinMaskMove recognises a star that is not lit yet; any other value
            // here would skip its burst.
            star->setOpacity(0);
            star->setScale(1.1f);
            // The place in this list is the star's number for starReached, so the sprites have to
            // be added in rising order of k.
            ref_list::push(starSprites, star);
        }
        // Dividing lines belong to the first two stars alone.
        if (k < 2) addPicture(this, "game_start_line.png", eng::Vec2(at.x, 0.9624f * top), 7);
    }

    const eng::Vec2 heartAt(0.0758f * right, 0.9672f * top);
    addPicture(this, "game_heart.png", heartAt, 5);
    eng::ClippingNode* heartClip =
        eng::ClippingNode::create(eng::Sprite::createWithSpriteFrameName("game_heart_mask.png"));
    // The heart's fill moves upwards, whereas the coin bar's moves sideways.
    heartMask = eng::Sprite::createWithSpriteFrameName("game_heart_buttom.png");
    if (heartClip && heartMask) {
        heartClip->setAlphaThreshold(0.f);
        heartClip->addChild(heartMask, 2);
        heartClip->setPosition(heartAt);
        addChild(heartClip, 6);
        // Remembers the empty position. heartMaskMove adds the filled height to it, and
        // fullHeartOver sinks back to it, so it has to be read before either of them moves the
        // fill.
        heartMaskStartY = heartMask->getPositionY();
    }
    // Added last but drawn beneath the icon and the fill, because its z of 4 is the lowest of the
    // three.
    addPicture(this, "heart_groove.png", heartAt, 4);
}
