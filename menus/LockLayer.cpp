/*
 * Draws the lock over the next closed block of levels and opens its conditions popup when pressed.
 * Creation adds only the clouds; initLock must follow with the first locked level to add the
 * button, banner and range text. That level is kept both in the layer and as the button's tag, and
 * nextLockLevel moves the two on together. The popup is added to the running scene, not to this
 * layer.
 */
#include "menus/LockLayer.h"

#include <cstdio>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LockPopupLayer.h"
#include "menus/MapTables.h"

namespace {

constexpr float kDriftSeconds = 2.0f;
constexpr float kDriftRange = 30.f;
constexpr float kDriftShift = 15.f;
constexpr float kLockX = 0.4453f;
constexpr float kLockY = 0.3677f;
constexpr float kBannerX = 0.5281f;
constexpr float kBannerY = 0.2667f;
constexpr float kPictureY = 0.2517f;
constexpr float kLabelDx = 0.025f;
constexpr float kLabelSize = 35.f;

// Both ends are included, hence the minus one: level 31 with blocks of 15 gives "31-45".
std::string rangeText(int level) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", level, level + LockLayer::kBlockSize - 1);
    return text;
}

void addCloud(eng::Node* parent, const LockCloud& cloud) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(cloud.frame);
    if (!sprite) return;
    const eng::Vec2 at = Utils::getInstance()->setRelativePos(cloud.x, cloud.y);
    sprite->setPosition(at);
    parent->addChild(sprite, cloud.z);
    // Drawn once per cloud; truncated toward zero, so -15 to 14.
    const int drift = static_cast<int>(kDriftRange * eng::Random::instance().uniform() - kDriftShift);
    // The second move goes back to the absolute start position, so the random shift does not add
    // up however often the sequence repeats.
    sprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveBy::create(kDriftSeconds, eng::Vec2(static_cast<float>(drift), 0.f)),
                               eng::MoveTo::create(kDriftSeconds, at)})));
}

}  // namespace

LockLayer* LockLayer::create() { return eng::makeNode<LockLayer>(); }

bool LockLayer::init() {
    if (!eng::Layer::init()) return false;
    initSkin();
    return true;
}

void LockLayer::initSkin() {
    // Requested before the clouds, which are looked up by frame name.
    ImageControl::initImageResourse(kAtlas);
    for (const LockCloud& cloud : lockNearClouds) addCloud(this, cloud);
    for (const LockCloud& cloud : lockFarClouds) addCloud(this, cloud);
}

void LockLayer::initLock(int level) {
    firstLockedLevel = level;
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("lock.png");
    // The same picture is used twice because each button state needs its own sprite; only the
    // pressed one is tinted.
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("lock.png");
    if (normal && pressed) {
        pressed->setColor(pressedTint);
        auto* item = eng::MenuItemSprite::create(normal, pressed, this, &LockLayer::menuCllbakc);
        if (item) {
            // The tag carries the level to menuCllbakc, which hands it to the popup.
            item->setTag(level);
            if (eng::Menu* menu = eng::Menu::createWithItem(item)) {
                menu->setPosition(kLockX * right, kLockY * top);
                addChild(menu, kMenuZ);
                lockItem = item;
            }
        }
    }
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("lock_banner.png", eng::Vec2(kBannerX * right, kBannerY * top), this, kBannerZ);
    eng::Sprite* picture = u->addSpriteFrame(ImageControl::withLanguage("level_locked_%02d.png"),
                                             eng::Vec2(VisibleRect::center().x, kPictureY * top), this, kPictureZ);
    const float pictureX = picture ? picture->getPositionX() : VisibleRect::center().x;
    if (eng::Label* label =
            LabelTool::mLabel(rangeText(level), fontMain, kLabelSize,
                              eng::Vec2(pictureX + kLabelDx * top, kBannerY * top), eng::Color3B(255, 255, 255))) {
        // The left edge is the fixed point, so a change to a longer text, such as "76-90" to
        // "91-105", extends only to the right.
        label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        addChild(label, kLabelZ, TAG_RANGE_LABEL);
    }
}

// Moves the same lock on by one block: from 31 to 46, with the text becoming "46-60". The tag must
// change too, or a press would still open the popup for the old block.
void LockLayer::nextLockLevel() {
    firstLockedLevel += kBlockSize;
    if (lockItem) lockItem->setTag(firstLockedLevel);
    updataLock();
}

void LockLayer::updataLock() {
    if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(TAG_RANGE_LABEL)))
        label->setString(rangeText(firstLockedLevel));
}

void LockLayer::menuCllbakc(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    const auto* item = dynamic_cast<eng::Node*>(sender);
    // Falls back to the stored level if the sender is not a node.
    createPopup(item ? item->getTag() : firstLockedLevel);
}

// Does nothing without a running scene. The popup is filled for the level before it is added.
void LockLayer::createPopup(int level) {
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return;
    LockPopupLayer* popup = LockPopupLayer::create();
    if (!popup) return;
    popup->initSkin(level);
    scene->addChild(popup, kPopupZ);
}
