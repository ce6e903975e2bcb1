/*
 * Shows an advertisement for one promoted game over a dimmed screen, with a close button and one
 * that opens the game's page. init loads the atlas and claims the touches, then initSkin places
 * the pictures and buttons in contentLayer. The game number picks the art and is also the tag of
 * the second button, which menuCallback passes on as the page number. Either button removes the
 * ad.
 */
#include "bridge/SelfeAd.h"

#include <string>

#include "bridge/AdHelper.h"
#include "engine/ColorLayer.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"

namespace {

// The ad's art has no pictures of its own for Traditional Chinese; it shows the English ones.
int pictureLanguage() {
    const int language = GameData::getInstance()->language;
    return language == kLanguageTraditionalChinese ? kLanguageEnglish : language;
}

}  // namespace

SelfeAd* SelfeAd::create() { return eng::makeNode<SelfeAd>(); }

bool SelfeAd::init() {
    if (!eng::Layer::init()) return false;
    ImageControl::initImageResourse(kAtlas);
    if (!Utils::takeEveryTouch(this)) return false;
    if (eng::ColorLayer* dim = eng::ColorLayer::create(dimColor)) addChild(dim, 0);
    initSkin();
    return true;
}

void SelfeAd::initSkin() {
    Utils* u = Utils::getInstance();
    const int game = kPromotedGame;
    const int language = pictureLanguage();

    contentLayer = eng::Layer::create();
    if (!contentLayer) return;
    addChild(contentLayer, 1);

    // The background depends on the game alone, while title and name also carry the language: game
    // 4 in language 2 would use selfeAd_bt_4_2.png.
    u->addSpriteFrame(NumberedName::of("selfeAd_bg_%d.png", game), u->setAbsolutePos(320, 576), contentLayer, 0);
    u->addSpriteFrame(NumberedName::of("selfeAd_bt_%d_%d.png", game, language), u->setAbsolutePos(320, 868),
                      contentLayer, 1);
    u->addSpriteFrame(NumberedName::of("selfeAd_name_%d_%d.png", game, language), u->setAbsolutePos(358, 237),
                      contentLayer, 1);
    u->addSpriteFrame("selfeAd_googlePlay_0.png", u->setAbsolutePos(318, 162), contentLayer, 1);

    u->addMenuFrame("selfeAd_close.png", "", "", this, &SelfeAd::menuCallback, TAG_CLOSE, u->setAbsolutePos(587, 1034),
                    contentLayer, 1, 1.f, 255, eng::Vec2(0.5f, 0.5f));
    // Tagged with the game number, which therefore has to differ from TAG_CLOSE and be a page the
    // host knows.
    u->addMenuFrame("selfeAd_ok_btn.png", "", NumberedName::of("selfeAd_ok_%d.png", language), this,
                    &SelfeAd::menuCallback, game, u->setAbsolutePos(513, 163), contentLayer, 1, 1.f, 255,
                    eng::Vec2(0.5f, 0.5f));
}

void SelfeAd::menuCallback(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    // A sender that is not a node opens nothing, and the ad still closes.
    if (item && item->getTag() != TAG_CLOSE) AdHelper::getInstance()->openUrl(item->getTag());
    removeFromParent();
}
