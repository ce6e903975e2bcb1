/*
 * Draws one tutorial step from the guideSteps table over the screen that holds it.
 * createGuideWithType clears the last step, builds the character, box, text and optional arrow,
 * and starts their motions through playActionWithType. A delayed arrow is built invisible;
 * delayCreateArrows later shows it and adds the cut-out, going by GameData::guideStep at that
 * moment. No pointers to the elements are kept: clearing and the delayed call find them by tag.
 * Step 1 also gets a full-screen tap item, whose callback moves the guide on to step 2.
 */
#include "ui/GuideLayer.h"

#include <string>

#include "engine/ClippingNode.h"
#include "engine/ColorLayer.h"
#include "engine/FadeIn.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveBy.h"
#include "engine/NineSliceSprite.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "ui/GuideTables.h"

namespace {

constexpr const char* kCharacter = "protagonist.png";
constexpr const char* kBox = "guide_box.png";
constexpr float kTextSize = 22.f;
constexpr eng::Color3B kTextColour{142, 77, 15};
constexpr float kTextWidthOfBox = 0.9f;
constexpr std::uint8_t kEntranceOpacity = 50;

constexpr float kSwing = 0.0132f;
constexpr float kSwingSeconds = 0.25f;

struct Entrance {
    float seconds;
    float drop;  // of the top y
};
// By motion type 1, 4 and 5.
constexpr Entrance kLongDrop{0.3f, 0.0924f};
constexpr Entrance kShortDrop{0.25f, 0.029f};
constexpr Entrance kMiddleDrop{0.25f, 0.0563f};

bool isStep(int step) { return step >= GUIDE_FIRST_STEP && step <= GUIDE_LAST_STEP; }

// Steps count from 1 and the table from 0, so callers check isStep first; step 0 would read before
// the table.
const GuideStep& stepData(int step) { return guideSteps[step - 1]; }

eng::Vec2 place(const GuidePoint& p) {
    const float top = VisibleRect::top().y;
    const float x = p.fromRight ? p.x * VisibleRect::right().x : VisibleRect::center().x + p.x * top;
    return eng::Vec2(x, p.y * top);
}

// Moves down from where the node stands, so the table holds the start, not the resting place: with
// type 1, y 0.5 comes to rest at 0.5 - 0.0924 = 0.4076 of the top.
eng::FiniteTimeAction* entrance(const Entrance& e) {
    const float top = VisibleRect::top().y;
    return eng::Spawn::create(eng::FadeIn::create(e.seconds),
                              eng::MoveBy::create(e.seconds, eng::Vec2(0.f, -e.drop * top)));
}

// The second move is the exact opposite of the first, so each half-second round ends where it
// began and the arrow does not drift.
eng::Action* swing(eng::Vec2 offset) {
    return eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(kSwingSeconds, offset),
                                                            eng::MoveBy::create(kSwingSeconds, eng::Vec2() - offset)));
}

}  // namespace

GuideLayer* GuideLayer::create() { return eng::makeNode<GuideLayer>(); }

bool GuideLayer::init() {
    eng::Layer::init();
    return true;
}

void GuideLayer::createGuideWithType(int step) {
    ImageControl::initImageResourse(kAtlas);
    // Comes before the range check so that a step outside 1 to 20 still clears, and before the
    // build because old and new elements use the same tags.
    removeAdd();
    // A pending arrow of the step just cleared must not show up on this one.
    unschedule(&GuideLayer::delayCreateArrows);
    if (!isStep(step)) return;
    const GuideStep& s = stepData(step);

    eng::Sprite* character = eng::Sprite::createWithSpriteFrameName(kCharacter);
    eng::NineSliceSprite* box = eng::NineSliceSprite::createWithSpriteFrameName(kBox);
    if (!character || !box) return;
    addChild(character, 1, TAG_CHARACTER);
    addChild(box, 2, TAG_BOX);

    const std::string text =
        ResourceLoader::getInstance()->getStringByKey(NumberedName::of("yindao_%02d", step).c_str());
    const char* font = fontForLanguage(GameData::getInstance()->language);
    // Added at the origin for now; its width and place depend on the box, which is sized further
    // down.
    eng::Label* label = Utils::getInstance()->addLabel(text, font, kTextSize, this, eng::Vec2(), 4, kTextColour);
    if (label) {
        label->setAlignment(eng::TextAlignment::Center);
        label->setTag(TAG_TEXT);
    }

    character->setPosition(place(s.character));
    character->setFlippedX(s.flipCharacter);
    const eng::Size natural = box->getOriginalSize();
    // Must come before the label is sized from it. A natural 200 x 100 with factors 1.5 and 0.8
    // becomes 300 x 80, and the text is then 270 wide.
    box->setPreferredSize(eng::Size(natural.width * s.boxWidth, natural.height * s.boxHeight));
    box->setPosition(place(s.box));
    if (label) {
        label->setDimensions(eng::Size(box->getPreferredSize().width * kTextWidthOfBox, 0.f));
        label->setPosition(box->getPosition());
    }

    if (s.arrow) {
        eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName(s.arrow);
        if (arrow) {
            arrow->setPosition(place(s.arrowAt));
            addChild(arrow, 3, TAG_ARROW);
            // Only the delayed path leads to addMask, so a step's mask needs both an arrow and
            // arrowDelayed to be drawn.
            if (s.arrowDelayed) {
                // Invisible but already added under its tag, so delayCreateArrows can find it and
                // removeAdd can clear it within the 0.25 s.
                arrow->setOpacity(0);
                scheduleOnce(&GuideLayer::delayCreateArrows, kArrowDelay);
            } else {
                playActionWithType(s.arrowMotion, arrow);
            }
        }
    }

    if (s.entrance != 0) {
        // The arrow is left out, having its own motion; the label may be null and is then skipped.
        for (eng::Node* node :
             {static_cast<eng::Node*>(character), static_cast<eng::Node*>(box), static_cast<eng::Node*>(label)}) {
            if (!node) continue;
            node->setOpacity(kEntranceOpacity);
            playActionWithType(s.entrance, node);
        }
    }

    if (step == 1) addTapItem(step);
}

void GuideLayer::addTapItem(int step) {
    // One dim layer is both pictures, so the item is the whole screen.
    eng::ColorLayer* cover = eng::ColorLayer::create(dimColor);
    if (!cover) return;
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(cover, cover, this, &GuideLayer::emptyCallback);
    if (!item) return;
    // The item carries the step and its menu the step + 100, so emptyCallback can work out the
    // menu's tag, 101, from the item.
    item->setTag(step);
    eng::Menu* menu = eng::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(VisibleRect::center());
    addChild(menu, 0, step + TAG_TAP_MENU_BASE);
}

void GuideLayer::removeAdd() {
    for (int tag : {TAG_CHARACTER, TAG_BOX, TAG_ARROW, TAG_TEXT, TAG_MASK}) {
        if (getChildByTag(tag)) removeChildByTag(tag);
    }
}

void GuideLayer::playActionWithType(int type, eng::Node* node) {
    if (!node) return;
    const float top = VisibleRect::top().y;
    eng::Action* action = nullptr;
    // Types 1, 4 and 5 are single drops that end; 2 swings down and back and 3 right and back
    // until the node goes or its actions are stopped. At top 1000 a swing covers 13.2 units.
    switch (type) {
        case 1: action = entrance(kLongDrop); break;
        case 2: action = swing(eng::Vec2(0.f, -kSwing * top)); break;
        case 3: action = swing(eng::Vec2(kSwing * top, 0.f)); break;
        case 4: action = entrance(kShortDrop); break;
        case 5: action = entrance(kMiddleDrop); break;
        default: return;
    }
    if (action) node->runAction(action);
}

void GuideLayer::delayCreateArrows(float) {
    eng::Node* arrow = getChildByTag(TAG_ARROW);
    if (!arrow) return;
    arrow->setOpacity(255);
    // The step may have moved on since the build: the cut-out and motion follow it.
    const int step = GameData::getInstance()->guideStep;
    // If guideStep now names a step without a delayed arrow, the arrow stays visible but still,
    // and nothing is dimmed.
    if (!isStep(step) || !stepData(step).arrowDelayed) return;
    if (stepData(step).mask) addMask(step);
    playActionWithType(stepData(step).arrowMotion, arrow);
}

void GuideLayer::addMask(int step) {
    const GuideStep& s = stepData(step);
    eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName(s.mask);
    eng::ColorLayer* dim = eng::ColorLayer::create(dimColor);
    if (!stencil || !dim) return;
    stencil->setPosition(place(s.maskAt));
    stencil->setScaleX(s.maskScaleX);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    if (!clip) return;
    clip->setAlphaThreshold(0.f);
    // Inverted, the dim layer is drawn outside the stencil, leaving a hole in the shape of the
    // mask picture.
    clip->setInverted(true);
    clip->addChild(dim);
    // At z 0 the dim lies under the character, box, arrow and text, which keep their full
    // brightness.
    addChild(clip, 0, TAG_MASK);
}

void GuideLayer::emptyCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    GameData* data = GameData::getInstance();
    // The guideStep test makes a repeated tap harmless: once the guide is on step 2, neither the
    // click nor the change happens again.
    if (!item || item->getTag() != 1 || data->guideStep != 1) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    // Raised before the rebuild, because the delayed arrow reads guideStep and not the step passed
    // in.
    data->guideStep = 2;
    removeAdd();
    // removeAdd leaves this menu, which would go on covering the screen. The item belongs to it,
    // so it is not used after this line.
    removeChildByTag(item->getTag() + TAG_TAP_MENU_BASE);
    createGuideWithType(data->guideStep);
}
