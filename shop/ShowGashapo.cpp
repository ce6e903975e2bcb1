/*
 * Reveals a drawn prize and keeps the record of which prizes are owned. initSkin puts the pictures
 * on contentLayer and starts two timed chains: the capsule halves slide apart, and after
 * kOpenSeconds actionCallback adds the closing button and plays a sound. Closing removes the whole
 * layer. Recording has to come before showing, because only recordOwned can tell whether the prize
 * is new, and it says so once.
 */
#include "shop/ShowGashapo.h"

#include "engine/Armature.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/SaveGroup.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"

namespace {

constexpr const char* kNewBadgeFile = "skeleton/New donghua_1007";
constexpr const char* kNewBadgeArmature = "new!";
constexpr eng::Color3B kNameColour{104, 34, 0};
constexpr float kNameSize = 35.f;
constexpr int kNewBadgeZ = 110;

}  // namespace

ShowGashapo* ShowGashapo::create() { return eng::makeNode<ShowGashapo>(); }

bool ShowGashapo::init() {
    if (!eng::Layer::init()) return false;
    // Taps are held from the start, so until the closing button appears they neither close the
    // reveal nor reach what lies below.
    if (!Utils::takeEveryTouch(this)) return false;
    ImageControl::addArmatureFileInfoControl(kNewBadgeFile, "");
    return true;
}

bool ShowGashapo::recordOwned(int prizeId) {
    SaveGroup owned;
    const bool firstTime = recordOwned(prizeId, owned);
    // The group is empty for a prize already owned or an unknown id, and then nothing is written.
    if (!owned.empty()) owned.write();
    return firstTime;
}

// Changes the record in memory at once but only adds to the group, so the caller must write the
// group or the ownership won't be saved. A second call for the same prize returns false.
bool ShowGashapo::recordOwned(int prizeId, SaveGroup& group) {
    // The series record, not the pool copy, says whether the prize is owned.
    NdModel* record = GameData::getInstance()->findNd(prizeId);
    if (!record || record->owned != 0) return false;
    record->owned = 1;
    group.set(SaveKeys::kPrizeDrawn.of(prizeId), 1);
    return true;
}

void ShowGashapo::initSkin(NdModel prize) {
    const bool firstTime = recordOwned(prize.id);
    initSkin(prize, firstTime);
}

void ShowGashapo::initSkin(NdModel prize, bool firstTime) {
    Utils* u = Utils::getInstance();
    contentLayer = eng::Layer::create();
    addChild(contentLayer, 1);
    u->addSpriteFrame("nd_bg.png", VisibleRect::center(), contentLayer, 0);

    eng::Sprite* nameBox = u->addSpriteFrame("nd_bt_box.png", u->setAbsolutePos(320, 997), contentLayer, 1);
    if (nameBox) {
        const eng::Size box = nameBox->getContentSize();
        u->addLabel(prize.name, fontSystem, kNameSize, nameBox, eng::Vec2(box.width / 2.f, box.height / 2.f), 0,
                    kNameColour);
    }

    // The halo lies at z 2, between the background and the prize at z 3; the capsule halves at z 4
    // are in front of both.
    halo = u->addSpriteFrame("nd_gqz.png", u->setAbsolutePos(320, 533), contentLayer, 2);
    // An interval of 0 calls updateRotate on every frame. The step is fixed per frame, not per
    // second: 1.5 degrees makes a full turn in 240 frames.
    schedule(&ShowGashapo::updateRotate, 0.f);

    u->addSpriteFrame(NumberedName::of("nd_lv%d.png", prize.grade), u->setAbsolutePos(320, 849), contentLayer, 1);
    u->addSpriteFrame(prize.picture, u->setAbsolutePos(320, 510), contentLayer, 3);

    // The upper half slides 200 to the left and the lower one 260 to the right.
    moveAct(u->addSpriteFrame("nd_y_x.png", u->setAbsolutePos(300, 670), contentLayer, 4), kTopShift);
    moveAct(u->addSpriteFrame("nd_y_d.png", u->setAbsolutePos(340, 352), contentLayer, 4), kBottomShift);

    if (firstTime) {
        eng::Armature* badge = eng::Armature::create(kNewBadgeArmature);
        if (badge) {
            badge->setPosition(u->setAbsolutePos(520, 820));
            contentLayer->addChild(badge, kNewBadgeZ);
            badge->getAnimation()->playWithIndex(0, eng::ArmatureAnimation::kFromData, 1);
        }
    }

    // The wait is 0.2 + 0.3 = 0.5 seconds, the same as delay and move in moveAct, so changing
    // those constants keeps both in step.
    runAction(eng::Sequence::create(eng::DelayTime::create(kOpenSeconds),
                                    eng::CallFunc::create(this, &ShowGashapo::actionCallback)));
}

void ShowGashapo::moveAct(eng::Node* node, float dx) {
    if (!node) return;
    eng::FiniteTimeAction* delay = eng::DelayTime::create(kMoveDelay);
    eng::FiniteTimeAction* move = eng::MoveBy::create(kMoveSeconds, eng::Vec2(dx, 0.f));
    // Only the half that moves right carries the callback; with it on both halves, moveCallback
    // would add its picture twice.
    if (dx > 0.f)
        node->runAction(eng::Sequence::create(delay, move, eng::CallFunc::create(this, &ShowGashapo::moveCallback)));
    else
        node->runAction(eng::Sequence::create(delay, move));
}

void ShowGashapo::moveCallback(eng::Ref*) {
    if (!contentLayer) return;
    // At z 1 the picture comes in behind the halo and the prize but in front of the background.
    Utils::getInstance()->addSpriteFrame("nd_gq.png", Utils::getInstance()->setAbsolutePos(320, 510), contentLayer, 1);
}

void ShowGashapo::updateRotate(float) {
    if (halo) halo->setRotation(halo->getRotation() + kHaloDegreesPerFrame);
}

void ShowGashapo::actionCallback(eng::Ref*) {
    // A repeated call would stack a second button and play the sound again.
    if (getChildByTag(TAG_CLOSE)) return;
    const eng::Size visible = VisibleRect::getVisibleRect().size;
    // The button's two faces are empty layers, so it can't be seen. Their size makes the whole
    // visible area its touch area.
    eng::Layer* normal = eng::Layer::create();
    eng::Layer* pressed = eng::Layer::create();
    if (normal) normal->setContentSize(visible);
    if (pressed) pressed->setContentSize(visible);
    Utils::getInstance()->addSpriteMenu(normal, pressed, this, &ShowGashapo::menuCallback, TAG_CLOSE,
                                        VisibleRect::center(), this, 0);
    SoundData::getInstance()->playSound(kSoundStar, false);
}

void ShowGashapo::menuCallback(eng::Ref*) { removeFromParent(); }
