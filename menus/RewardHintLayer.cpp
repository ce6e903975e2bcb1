/*
 * Builds a yes/no panel over a dim backdrop and takes itself down on either answer. init loads the
 * picture atlas first, then adds the backdrop at z 0 and the panel at z 1. Both buttons report to
 * menuCallback, which tells them apart by tag alone.
 */
#include "menus/RewardHintLayer.h"

#include <cstdio>
#include <string>

#include "bridge/AdHelper.h"
#include "engine/ColorLayer.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"

RewardHintLayer* RewardHintLayer::create() { return eng::makeNode<RewardHintLayer>(); }

bool RewardHintLayer::init() {
    if (!eng::Layer::init()) return false;
    ImageControl::initImageResourse(kAtlas);
    shieldingClick();

    if (eng::ColorLayer* dim = eng::ColorLayer::create(dimColor)) addChild(dim, 0);
    contentLayer = eng::Layer::create();
    // The backdrop is optional, but the panel carries both buttons, so without it no offer is
    // made.
    if (!contentLayer) return false;
    addChild(contentLayer, 1);

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("language_box_tip.png", u->setAbsolutePos(320, 568), contentLayer, 0);
    u->addSpriteFrame(ImageControl::withLanguage("djggts_%d.png"), u->setAbsolutePos(320, 620), contentLayer, 1);
    u->addMenuFrame("setting_tip_no.png", "", ImageControl::withLanguage("djgg_no_%d.png"), this,
                    &RewardHintLayer::menuCallback, TAG_NO, u->setAbsolutePos(200, 500), contentLayer, 3);
    u->addMenuFrame("setting_tip_ok.png", "", ImageControl::withLanguage("djgg_ok_%d.png"), this,
                    &RewardHintLayer::menuCallback, TAG_YES, u->setAbsolutePos(440, 500), contentLayer, 3);
    return true;
}

void RewardHintLayer::shieldingClick() {
    if (!Utils::takeEveryTouch(this)) return;
}

void RewardHintLayer::menuCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    // Tags belong to nodes, so a null or non-node sender ends here and the offer stays open.
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case TAG_NO: removeFromParent(); break;
        case TAG_YES:
            // The request goes out before the layer leaves its parent; nothing here waits for the
            // host's answer.
            AdHelper::getInstance()->showViedo();
            removeFromParent();
            break;
        default: break;
    }
}
