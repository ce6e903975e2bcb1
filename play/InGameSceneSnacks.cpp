// InGameScene: the snack plate, picking a snack up and the refill panel.
#include <string>

#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/MoveBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "play/InGameScene.h"
#include "play/RefList.h"
#include "play/Snacks.h"

namespace {

// Tags run downward from here: createSnacks subtracts the loop index, so the three snacks get 703,
// 702 and 701.
constexpr int kFirstSnackTag = 703;
constexpr int kSnackZ = 22;
// Snacks take the z values 22, 23 and 24, so 25 keeps the tick above whichever snack it marks.
constexpr int kTickZ = 25;
constexpr int kPanelZ = 10;
constexpr int kSnackAtlas = 57;
constexpr float kDrop = 8.f;
constexpr float kDropSeconds = 0.1f;
constexpr unsigned kRefillPrice = 20;
constexpr int kCloseTag = 1;
constexpr int kRefillTag = 3;
constexpr eng::Color3B kEmbossBase{127, 127, 127};
constexpr eng::Color3B kEmbossTop{255, 255, 255};
constexpr eng::Color3B kCashColour{138, 56, 2};

}  // namespace

// Appends three snacks to the list without clearing it first. The snack pushed last lies furthest
// left and topmost, and it is the one tickSnack marks and giveSnack uses up.
void InGameScene::createSnacks() {
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    for (int i = 0; i < 3; ++i) {
        Snacks* snack = Snacks::create();
        if (!snack) continue;
        // Offsets are fractions of the top y, so the plate scales with the screen height. With a
        // top of 1000 the snacks stand 226.2, 196.3 and 166.4 right of the centre, all at y 473.6.
        snack->setPosition(cx + 0.2262f * top - static_cast<float>(i) * 0.0299f * top, 0.4736f * top);
        snack->setOpacity(0);
        snack->setScaleX(0.8f);
        snack->setScaleY(1.2f);
        addChild(snack, kSnackZ + i, kFirstSnackTag - i);
        // The two moves cancel out: a zero-length move lifts the snack by 8 and the fall brings it
        // back, so it comes to rest where setPosition put it. The delays of 0, 0.1 and 0.2 seconds
        // make the snacks land one after another, and the last step undoes the stretched scale.
        snack->runAction(
            eng::Sequence::create(eng::MoveBy::create(0.f, eng::Vec2(0.f, kDrop)),
                                  eng::DelayTime::create(kDropSeconds * static_cast<float>(i)),
                                  eng::Spawn::create(eng::FadeIn::create(kDropSeconds),
                                                     eng::MoveBy::create(kDropSeconds, eng::Vec2(0.f, -kDrop))),
                                  eng::ScaleTo::create(kDropSeconds, 1.f, 1.f)));
        ref_list::push(snacks, snack);
    }
    SoundData::getInstance()->playSound(kSoundSnackDrop, false);
}

// Works as a toggle: one call marks a snack as picked up, the next puts it back. A non-null
// snackTick is the picked-up state that onTouchBegan tests before it tries to give a snack.
void InGameScene::tickSnack() {
    if (snacks.empty()) return;
    if (snackTick) {
        snackTick->removeFromParent();
        snackTick = nullptr;
        return;
    }
    snackTick = eng::Sprite::createWithSpriteFrameName(
        NumberedName::of("tick_snack_0%d.png", GameData::getInstance()->snackLevel));
    if (!snackTick) return;
    // Marks the back of the list because giveSnack takes its snack from there too; both must keep
    // using the same end.
    snackTick->setPosition(snacks.back()->getPosition());
    addChild(snackTick, kTickZ);
}

void InGameScene::addSnacksSkin() {
    if (snackRefillPopup) return;
    GameData* data = GameData::getInstance();
    const float top = VisibleRect::top().y;
    const float cx = VisibleRect::center().x;
    ImageControl::initImageResourse(kSnackAtlas);
    eng::Layer* panel = eng::Layer::create();
    if (!panel) return;
    // Everything below is parented to this layer, so removing it takes the whole panel down. The
    // pointer also keeps a second panel from opening until addSnacksCallback clears it.
    snackRefillPopup = panel;
    addChild(panel, kPanelZ);

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("addSnackBox.png", eng::Vec2(cx + 0.1646f * top, 0.5062f * top), panel, 1);
    u->addSpriteFrame(NumberedName::of("snack_0%d.png", data->snackLevel), eng::Vec2(cx + 0.1012f * top, 0.4965f * top),
                      panel, 2);
    // Both buttons share one callback, which tells them apart by tag alone.
    u->addMenuFrame("addCloseBtn.png", "", "", this, &InGameScene::addSnacksCallback, kCloseTag,
                    eng::Vec2(cx + 0.2562f * top, 0.5475f * top), panel, 2);
    u->addMenuFrame("addSnackBtn.png", "", "", this, &InGameScene::addSnacksCallback, kRefillTag,
                    eng::Vec2(cx + 0.2007f * top, 0.493f * top), panel, 2);
    u->addSpriteFrame("addSnackCashImg.png", eng::Vec2(cx + 0.2183f * top, 0.493f * top), panel, 3);

    const char* font = fontForLanguage(data->language);
    LabelTool::Label3D(ResourceLoader::getInstance()->getStringByKey("refill"), font, 20,
                       eng::Vec2(cx + 0.1743f * top, 0.4947f * top), panel, 3, eng::Vec2(0.5f, 0.5f), kEmbossBase,
                       kEmbossTop);
    // The label is built from the constant that addSnacksCallback charges, so the price shown and
    // the price taken stay equal.
    LabelTool::Label3D(std::to_string(kRefillPrice), fontMain, 20, eng::Vec2(cx + 0.2465f * top, 0.4947f * top), panel,
                       3, eng::Vec2(0.5f, 0.5f), kEmbossBase, kEmbossTop);
    // The amount is read once, when the panel is built.
    if (eng::Label* cash = LabelTool::mLabel(std::to_string(data->cash), fontMain, 25,
                                             eng::Vec2(cx + 0.1849f * top, 0.5475f * top), kCashColour)) {
        // Anchored at its right edge, so a longer amount grows to the left.
        cash->setAnchorPoint(eng::Vec2(1.f, 0.5f));
        panel->addChild(cash, 3);
    }
}

void InGameScene::addSnacksCallback(eng::Ref* item) {
    const auto* node = dynamic_cast<eng::Node*>(item);
    if (!node) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    GameData* data = GameData::getInstance();
    if (node->getTag() == kRefillTag) {
        // Too little cash leaves the panel open and changes nothing: 19 is refused, while 20 pays
        // and leaves 0. The test must stay ahead of the subtraction.
        if (data->cash < kRefillPrice) return;
        data->cash -= kRefillPrice;
        // Hidden by opacity and kept in place; giveSnack sets it back to 255 when the last snack
        // is gone.
        if (snackRefillItem) snackRefillItem->setOpacity(0);
        createSnacks();
    } else if (node->getTag() != kCloseTag) {
        return;
    }
    // Reached by the close button and by a paid refill; an unknown tag or a refused refill has
    // already returned.
    if (snackRefillPopup) {
        snackRefillPopup->removeFromParent();
        snackRefillPopup = nullptr;
    }
}
