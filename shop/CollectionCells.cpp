// CollectionTabelView: what one cell shows.
#include <cstdio>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "shop/CollectionTabelView.h"
#include "shop/ListTable.h"

namespace {

constexpr eng::Color3B kNameColour{154, 62, 1};
constexpr eng::Color3B kRewardColour{157, 89, 12};
constexpr float kRewardSize = 27.f;
// The lock, the claim button and the tick share this spot, given as fractions of the cell's size.
constexpr float kActionX = 0.81f;
constexpr float kActionY = 0.28f;

}  // namespace

// Builds the cell's children from the entry's state: 0 is locked, 1 can be claimed and any other
// value shows the tick. Positions are fractions of the background frame, so they follow its size.
void CollectionTabelView::fillCell(eng::TableViewCell* cell, const Tasks& entry) {
    Utils* u = Utils::getInstance();
    const AlbumTabData& s = tabData();
    const eng::Size size = ListTable::frameSize("collectionCell.png");
    const float w = size.width;
    const float h = size.height;
    const int language = GameData::getInstance()->language;
    const eng::Vec2 action(kActionX * w, kActionY * h);

    // Anchoring the background at its lower left corner puts it on the cell's origin, from which
    // the fractions are measured.
    if (eng::Sprite* box = u->addSpriteFrame("collectionCell.png", eng::Vec2(), cell, 1))
        box->setAnchorPoint(eng::Vec2(0.f, 0.f));
    if (eng::Sprite* picture = u->addSpriteFrame(entry.state != 0 ? entry.picture : s.placeholder,
                                                 eng::Vec2(0.136f * w, s.pictureY * h), cell, 1, s.pictureScale))
        picture->setAnchorPoint(eng::Vec2(0.5f, 0.f));

    if (entry.state == 0) {
        u->addSpriteFrame("collectionLock.png", action, cell, 2);
    } else if (entry.state == 1) {
        // The menu is created without a parent and added by hand, so that it carries the entry's
        // id as its own tag too.
        if (eng::Menu* menu = u->addMenuFrame("collectionBtn.png", "", ImageControl::withLanguage("claim_%02d.png"),
                                              this, &CollectionTabelView::menuCallback, entry.id, action, nullptr, 0)) {
            cell->addChild(menu, 2, entry.id);
        }
        // A claimable cell gets its tick in advance at opacity 0. The offset keeps its tag apart
        // from the menu's, which is the plain id.
        if (eng::Sprite* tick = eng::Sprite::createWithSpriteFrameName("tick.png")) {
            tick->setAnchorPoint(eng::Vec2(0.f, 0.5f));
            // The anchor is on the left edge, so half the width is subtracted to centre the tick
            // on the button.
            tick->setPosition(action.x - tick->getContentSize().width / 2.f, action.y);
            tick->setOpacity(0);
            cell->addChild(tick, 4, entry.id + s.tickTagOffset);
        }
    } else {
        u->addSpriteFrame("tick.png", action, cell, 2);
    }

    if (eng::Label* name = u->addLabel(entry.name, fontForLanguage(language), s.nameSize, cell,
                                       eng::Vec2(s.nameX * w, s.nameY * h), 2, kNameColour)) {
        name->setAnchorPoint(eng::Vec2(0.f, s.nameAnchorY));
        // A nameWidth of 0 skips the limit on the name's width.
        if (s.nameWidth > 0.f) name->setDimensions(eng::Size(s.nameWidth * w, 0.f));
    }
    const bool locked = entry.state == 0;
    // A locked entry shows X or XXX in place of the amounts. A reward of 0 is still left out.
    addReward(cell, entry.cashReward, locked ? "X" : nullptr, "upgrade_cash.png", 0.33f, 2);
    addReward(cell, entry.coinReward, locked ? "XXX" : nullptr, "upgrade_coin.png", 0.53f, 1);
}

void CollectionTabelView::addReward(eng::TableViewCell* cell, int amount, const char* lockedText, const char* icon,
                                    float x, int z) {
    if (amount == 0) return;
    const eng::Size size = ListTable::frameSize("collectionCell.png");
    const eng::Vec2 at(x * size.width, 0.2f * size.height);
    eng::Sprite* picture = Utils::getInstance()->addSpriteFrame(icon, at, cell, 1);
    // A missing icon counts as width 0, and the text then starts at the icon's position. An icon
    // 32 wide puts it 32 / 1.6 = 20 to the right of the centre, 4 past the edge.
    const float iconWidth = picture ? picture->getContentSize().width : 0.f;
    // A 32-bit int needs at most 11 characters and the terminator, so 16 bytes suffice.
    char text[16];
    std::snprintf(text, sizeof text, "%d", amount);
    if (eng::Label* label = Utils::getInstance()->addLabel(lockedText ? lockedText : text, fontMain, kRewardSize, cell,
                                                           eng::Vec2(at.x + iconWidth / 1.6f, at.y), z, kRewardColour))
        label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
}
