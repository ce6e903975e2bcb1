/*
 * Shows what a lock asks for and, on OK, checks it against the player's progress. initSkin must
 * follow creation: it builds the panel on an inner layer and stores the level as the OK button's
 * tag. menuCallback reads that tag back, finds the same table row again through conditionRow, and
 * asks the map to open the lock if the conditions hold.
 */
#include "menus/LockPopupLayer.h"

#include <string>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/TextFormat.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "menus/LevelScene.h"
#include "menus/MapTables.h"

namespace {

constexpr float kPopInSeconds = 0.2f;  // the panel's grow to 1.1 as it pops in
constexpr float kStartScale = 0.5f;
constexpr float kOkY = 0.35f;
constexpr float kTextY = 0.55f;
constexpr float kPictureY = 0.68f;
constexpr float kTextWidth = 0.8f;
constexpr const eng::Color3B kTextColour{142, 77, 15};

}  // namespace

LockPopupLayer* LockPopupLayer::create() { return eng::makeNode<LockPopupLayer>(); }

bool LockPopupLayer::init() {
    if (!eng::Layer::init()) return false;
    return Utils::takeEveryTouch(this);
}

// Locks stand 15 levels apart from 31: 31 gives row 0, 46 gives row 1 and 496 gives row 31. A
// level between locks, such as 40, and the end lock 511 give -1, so the result must be tested
// before it indexes the table.
int LockPopupLayer::conditionRow(int level) {
    if (level < 31 || level >= kEndLock || (level - 31) % 15 != 0) return -1;
    return (level - 31) / 15;
}

void LockPopupLayer::initSkin(int level) {
    ImageControl::initImageResourse(kAtlas);
    eng::Layer* inner = eng::Layer::create();
    if (!inner) return;
    // The parts sit on an inner layer so that the pop-in scales them together, starting from half
    // size.
    inner->setScale(kStartScale);
    addChild(inner);

    Utils* u = Utils::getInstance();
    const eng::Vec2 centre = VisibleRect::center();
    const float top = VisibleRect::top().y;
    eng::Sprite* panel = u->addSpriteFrame("lock_popup.png", centre, inner, 0);
    const float panelX = panel ? panel->getPositionX() : centre.x;
    const eng::Vec2 okAt(panelX, kOkY * top);
    u->addMenuFrame("popup_ok.png", "", "", this, &LockPopupLayer::menuCallback, level, okAt, inner, 1);
    u->addSpriteFrame(ImageControl::withLanguage("lock_ok_%02d.png"), okAt, inner, 2);

    // A loaded text is never used as a printf format.
    std::string text;
    const int row = conditionRow(level);
    if (row >= 0) {
        text = TextFormat::format(ResourceLoader::getInstance()->getStringByKey("lock_X"),
                                  {lockConditionTable[row].level, lockConditionTable[row].stars});
    } else {
        text = ResourceLoader::getInstance()->getStringByKey("lock_0");
    }
    const char* font = fontForLanguage(GameData::getInstance()->language);
    if (eng::Label* label = LabelTool::mLabel(text, font, kTextSize, eng::Vec2(centre.x, kTextY * top), kTextColour)) {
        const float panelWidth = panel ? panel->getContentSize().width : 0.f;
        // Wraps the text at 80 percent of the panel's width: 400 for a panel 500 wide.
        label->setDimensions(eng::Size(kTextWidth * panelWidth, 0.f));
        label->setAlignment(eng::TextAlignment::Center);
        inner->addChild(label, 2);
    }
    u->addSpriteFrame(ImageControl::withLanguage(level == kEndLock ? "congratulations_%02d.png" : "so_easy_%02d.png"),
                      eng::Vec2(centre.x, kPictureY * top), inner, 2);
    layerAction(inner);
}

void LockPopupLayer::layerAction(eng::Node* layer) { ActionUtil::popInAction(layer, kPopInSeconds); }

void LockPopupLayer::menuCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    const auto* item = dynamic_cast<eng::Node*>(sender);
    const int level = item ? item->getTag() : 0;
    const int row = conditionRow(level);
    GameData* data = GameData::getInstance();
    // The row is tested first, so the table is never read at -1. A sender that is not a node gives
    // level 0 and therefore row -1, which only closes the popup.
    if (row >= 0 && data->totalStars >= lockConditionTable[row].stars && data->reachedLevel >= level) {
        eng::Scene* scene = eng::Stage::instance().getRunningScene();
        // The map is looked up by tag among the running scene's direct children; without it no
        // lock is opened.
        if (auto* map = scene ? dynamic_cast<LevelScene*>(scene->getChildByTag(TAG_MAP)) : nullptr) map->updataLock();
    }
    // Comes last, after the map has been told.
    removeFromParent();
}
