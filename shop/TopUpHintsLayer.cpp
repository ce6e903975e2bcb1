/*
 * Asks whether to visit the store when coins or energy run short, and swaps the screen beneath for
 * the store on a yes. init only opens the top bar; initSkin must follow with the kind, which
 * chooses the picture and heading and stays in hintKind. menuCallback uses hintKind again to find
 * the screen to replace, the store page to open and the origin to record.
 */
#include "shop/TopUpHintsLayer.h"

#include <string>

#include "engine/Label.h"
#include "foundation/ActionUtil.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/LabelTool.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "shop/StoreLayer.h"
#include "ui/TopBarScreen.h"

namespace {

constexpr float kStartScale = 0.5f;
constexpr float kPopInSeconds = 0.1f;  // the panel's grow to 1.1 as it pops in
constexpr eng::Color3B kHeadingColour{217, 50, 31};
constexpr eng::Color3B kQuestionColour{142, 77, 15};

}  // namespace

TopUpHintsLayer* TopUpHintsLayer::create() { return eng::makeNode<TopUpHintsLayer>(); }

bool TopUpHintsLayer::init() {
    if (!eng::Layer::init()) return false;
    return TopBarScreen::open(this).opened;
}

void TopUpHintsLayer::initSkin(int kind) {
    // Built once: a second call changes nothing, so hintKind always matches the picture and
    // heading on show.
    if (contentLayer) return;
    hintKind = kind;
    const char* font = fontForLanguage(GameData::getInstance()->language);
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;
    // The panel starts at half size, and layerAction makes it grow.
    contentLayer = TopBarScreen::addPanel(this, kStartScale, 1);
    if (!contentLayer) return;

    Utils* u = Utils::getInstance();
    u->addSpriteFrame("TopUpHintsBox.png", eng::Vec2(cx, 0.5158f * top), contentLayer, 0);
    u->addSpriteFrame(kind == kEnergy ? "hintsImg_power.png" : "hintsImg.png",
                      eng::Vec2(cx - 0.125f * top, 0.4542f * top), contentLayer, 1);
    // Button and caption share one point; the caption is a level higher, so it is drawn over the
    // button.
    const eng::Vec2 noAt(cx + 0.0757f * top, 0.4956f * top);
    u->addMenuFrame("hintsNoBtn.png", "", "", this, &TopUpHintsLayer::menuCallback, TAG_NO, noAt, contentLayer, 1);
    u->addSpriteFrame(ImageControl::withLanguage("no_thanks_%02d.png"), noAt, contentLayer, 2);
    const eng::Vec2 yesAt(cx + 0.0757f * top, 0.4199f * top);
    u->addMenuFrame("hintsYesBtn.png", "", "", this, &TopUpHintsLayer::menuCallback, TAG_YES, yesAt, contentLayer, 1);
    u->addSpriteFrame(ImageControl::withLanguage("enter_shop_%02d.png"), yesAt, contentLayer, 2);

    ResourceLoader* texts = ResourceLoader::getInstance();
    // Kind 1 reads "hints_top_1" and kind 2 "hints_top_2". The question below owns "hints_top_3",
    // so a third kind could not simply take the next number.
    if (eng::Label* heading = LabelTool::mLabel(texts->getStringByKey(NumberedName::of("hints_top_%d", kind).c_str()),
                                                font, 35.f, eng::Vec2(cx, 0.6188f * top), kHeadingColour))
        contentLayer->addChild(heading, 2);
    if (eng::Label* question = LabelTool::mLabel(texts->getStringByKey("hints_top_3"), font, 30.f,
                                                 eng::Vec2(cx, 0.5643f * top), kQuestionColour))
        contentLayer->addChild(question, 2);
    layerAction();
}

void TopUpHintsLayer::layerAction() { ActionUtil::popInAction(contentLayer, kPopInSeconds); }

eng::Node* TopUpHintsLayer::screenUnder() const {
    eng::Node* parent = getParent();
    if (hintKind == kEnergy) return parent;
    // For coins the direct parent is only the panel, so the search goes one level further up. An
    // unattached hint gives null.
    return parent ? parent->getParent() : nullptr;
}

void TopUpHintsLayer::menuCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    SoundData::getInstance()->playSound(kSoundClick, false);
    // No, a missing screen, a missing host and a failed store all end with a null store, and then
    // only the hint closes.
    eng::Node* screen = item->getTag() == TAG_YES ? screenUnder() : nullptr;
    eng::Node* host = screen ? screen->getParent() : nullptr;
    StoreLayer* store = host ? StoreLayer::create() : nullptr;
    if (!store) {
        removeFromParent();
        return;
    }
    // The kinds share the store's page numbers, so hintKind passes through unchanged: 2 opens the
    // energy page.
    store->initMulitplex(hintKind);
    host->addChild(store, kStoreZ);
    // StoreLayer::close reads this to bring back the screen removed below: 2 re-creates
    // CheckedLayer, 1 UpgradeLayer.
    GameData::getInstance()->storeOrigin = hintKind == kEnergy ? StoreLayer::kFromPanel : StoreLayer::kFromKitchen;
    // Takes this hint away along with the screen that holds it, so no member may be used after
    // this line.
    screen->removeFromParent();
}
