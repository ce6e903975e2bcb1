// KitchenUpgradeTableView: what one cell shows.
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
#include "shop/KitchenUpgradeTableView.h"

namespace {

// The name, the intro and the effects each have their own text colour; prices, and the unlock
// level in addActionArea, are white instead.
constexpr eng::Color3B kNameColour{154, 62, 1};
constexpr eng::Color3B kIntroColour{142, 77, 15};
constexpr eng::Color3B kEffectColour{254, 248, 194};
// The pip loop uses this twice: the remainder gives the column and the quotient gives the row.
constexpr int kPipsPerRow = 3;

// Prices are stored as floats but shown without decimals, so 1500.0 reads "1500". snprintf stops
// at the buffer's end, so an extreme value is cut short, not written past it.
std::string wholeText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.f", value);
    return text;
}

// Items 5 to 7 have their own icons and every other id shares the coin, so the result is never
// null.
const char* effectIcon(int id) {
    switch (id) {
        case 5: return "upgrade_heart.png";
        case 6: return "upgrade_phone.png";
        case 7: return "upgrade_time.png";
        default: return "upgrade_coin.png";
    }
}

// With leftAligned, at.x is the text's left edge and at.y its vertical middle, so longer text
// grows to the right. The label may be null, and is then returned as null.
eng::Label* addText(eng::Node* cell, const std::string& text, const char* font, float size, eng::Vec2 at,
                    eng::Color3B colour, int z, bool leftAligned) {
    eng::Label* label = Utils::getInstance()->addLabel(text, font, size, cell, at, z, colour);
    if (label && leftAligned) label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    return label;
}

}  // namespace

std::string KitchenUpgradeTableView::effectText(int id, float effect) {
    char text[32];
    std::snprintf(text, sizeof text, id == kPotId ? "%0.1f s" : "%0.f", static_cast<double>(effect));
    return text;
}

// Expects a new, empty cell: it only adds children and clears none. Places are shares of cellSize,
// which createTableView must have set before.
void KitchenUpgradeTableView::fillCell(eng::TableViewCell* cell, const UpKitchen& u) {
    Utils* ut = Utils::getInstance();
    const float w = cellSize.width;
    const float h = cellSize.height;
    const int language = GameData::getInstance()->language;
    ut->addSpriteFrame("kitchenUpgradeCell.png", eng::Vec2(w / 2.f, h / 2.f), cell, 0);
    // An item not yet bought has level 0: its picture is dimmed to 153 of 255, or 60 percent, with
    // the lock over its middle. Without a picture there is no lock either.
    if (eng::Sprite* picture = ut->addSpriteFrame(u.picture, eng::Vec2(0.1406f * w, 0.4275f * h), cell, 1);
        picture && u.level == 0) {
        picture->setOpacity(153);
        ut->addSpriteFrame("upgradeLock.png", picture->getPosition(), cell, 2);
    }
    addText(cell, u.name, fontForLanguage(language), 28.f, eng::Vec2(0.05f * w, 0.81f * h), kNameColour, 1, true);
    addText(cell, u.intro, fontForLanguage(language, fontSecond), 25.f, eng::Vec2(0.28f * w, 0.75f * h), kIntroColour,
            1, true);

    eng::Sprite* line = ut->addSpriteFrame("upgrade_line.png", eng::Vec2(0.45f * w, 0.5f * h), cell, 1);
    const float lx = 0.45f * w;
    const float ly = 0.5f * h;
    // The line's width spaces the effects: at 200 wide, the present effect sits 50 left of the
    // middle, the next one 50 right, and the icon on the left end.
    const float lw = line ? line->getContentSize().width : 0.f;
    addText(cell, effectText(u.id, u.effectNow), fontMain, 25.f, eng::Vec2(lx - lw / 4.f, ly), kEffectColour, 2, false);
    // At the top level there is no next effect, so the arrow and the second number are left out.
    if (u.level != u.maxLevel) {
        ut->addSpriteFrame("upgrade_up.png", eng::Vec2(lx, ly), cell, 2);
        addText(cell, effectText(u.id, u.effectNext), fontMain, 25.f, eng::Vec2(lx + lw / 4.f, ly), kEffectColour, 2,
                false);
    }
    ut->addSpriteFrame(effectIcon(u.id), eng::Vec2(lx - lw / 2.f, ly), cell, 2);

    struct Price {
        float value;
        const char* icon;
        float x;
        float share;
    };
    // Each price keeps its own x, so a missing cash price doesn't move the coins. The number
    // starts iconWidth / share right of the icon's centre: for an icon 36 wide, 18 with share 2,
    // just at its edge, and 20 with share 1.8.
    for (const Price& p :
         {Price{u.cashPrice, "upgrade_cash.png", 0.28f, 1.8f}, Price{u.coinPrice, "upgrade_coin.png", 0.46f, 2.f}}) {
        if (p.value == 0.f) continue;
        eng::Sprite* icon = ut->addSpriteFrame(p.icon, eng::Vec2(p.x * w, 0.2f * h), cell, 1);
        const float iconWidth = icon ? icon->getContentSize().width : 0.f;
        addText(cell, wholeText(p.value), fontMain, 25.f, eng::Vec2(p.x * w + iconWidth / p.share, 0.2f * h),
                eng::Color3B::white(), 0, true);
    }
    addActionArea(cell, u);

    // Pip j = 4 falls in column 1 of row 1, at 0.81 of the width and 0.69 of the height. Both
    // pictures are stacked there and opacity shows one of them; level 2 lights pips 0 and 1.
    for (int j = 0; j < u.maxLevel; ++j) {
        const eng::Vec2 at(0.75f * w + static_cast<float>(j % kPipsPerRow) * 0.06f * w,
                           (0.81f - static_cast<float>(j / kPipsPerRow) * 0.12f) * h);
        eng::Sprite* empty = ut->addSpriteFrame("upgradeLvB.png", at, cell, 2);
        eng::Sprite* lit = ut->addSpriteFrame("upgradeLvT.png", at, cell, 3);
        const bool on = j < u.level;
        if (empty) empty->setOpacity(on ? 0 : 255);
        if (lit) lit->setOpacity(on ? 255 : 0);
    }
}

void KitchenUpgradeTableView::addActionArea(eng::TableViewCell* cell, const UpKitchen& u) {
    Utils* ut = Utils::getInstance();
    const float w = cellSize.width;
    const float h = cellSize.height;
    const int reached = GameData::getInstance()->reachedLevel;
    // The top level is tested first, so a finished item shows "max" whatever its unlock level.
    if (u.level != 0 && u.level >= u.maxLevel) {
        ut->addSpriteFrame(ImageControl::withLanguage("max_%02d.png"), eng::Vec2(0.81f * w, 0.28f * h), cell, 2);
        return;
    }
    // Reaching the unlock level exactly is enough. The locked sign is made of plain sprites with
    // no menu, so it can't be pressed.
    if (reached < u.unlockLevel) {
        ut->addSpriteFrame("kitchenUpgradeBtn_2.png", eng::Vec2(0.81f * w, 0.28f * h), cell, 2);
        ut->addSpriteFrame(ImageControl::withLanguage("level_to_unlock_%02d.png"), eng::Vec2(0.81f * w, 0.29f * h),
                           cell, 3);
        char text[16];
        std::snprintf(text, sizeof text, "%d", u.unlockLevel);
        addText(cell, text, fontMain, 25.f, eng::Vec2(0.85f * w, 0.35f * h), eng::Color3B::white(), 4, true);
        return;
    }
    // The item's id goes along as the button's tag, and menuCallback finds the item by it, not by
    // its row.
    const bool buy = u.level == 0;
    ut->addMenuFrame(
        "kitchenUpgradeBtn_1.png", "", ImageControl::withLanguage(buy ? "buy_%02d.png" : "upgrade_%02d.png"), this,
        &KitchenUpgradeTableView::menuCallback, u.id, eng::Vec2((buy ? 0.82f : 0.83f) * w, 0.28f * h), cell, 2);
}
