/*
 * Lays out three balance boxes on a parent at fractions of the visible rectangle and words their
 * labels from GameData. For each box addTo makes the picture or button first, since its width
 * places the plus, and then the tagged label. Calling text alone gives the current wording for a
 * label that already exists.
 */
#include "ui/BalanceBoxes.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/LabelTool.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "ui/BalanceText.h"

namespace {

constexpr float kBoxY = 0.9635f;
constexpr float kBoxX[BalanceBoxes::kCount] = {0.1641f, 0.5125f, 0.8484f};
constexpr const char* kBoxFrames[BalanceBoxes::kCount] = {"cashBox.png", "moneyBox.png", "powerBox.png"};
constexpr float kBoxLabelDx = 0.0085f;
constexpr float kBoxLabelDy = 0.0025f;
constexpr float kLabelSize = 25.f;
constexpr eng::Color3B kBoxColour{157, 89, 12};
constexpr int kCashBox = 0;
constexpr int kBoxZ = 5;
constexpr int kPlusZ = 6;
constexpr int kBoxLabelZ = 7;

}  // namespace

void BalanceBoxes::addTo(eng::Node* parent, const MakeButton& makeButton) {
    Utils* u = Utils::getInstance();
    const float right = VisibleRect::right().x;
    const float top = VisibleRect::top().y;
    for (int box = 0; box < kCount; ++box) {
        const eng::Vec2 at(kBoxX[box] * right, kBoxY * top);
        // Stays 0 when no picture or button could be made; the plus and label are added all the
        // same.
        float boxWidth = 0.f;
        if (box == kCashBox) {
            if (eng::Sprite* sprite = u->addSpriteFrame(kBoxFrames[box], at, parent, kBoxZ))
                boxWidth = sprite->getContentSize().width;
        } else if (eng::Menu* menu = makeButton(kBoxFrames[box], box + 1, at)) {
            parent->addChild(menu, kBoxZ);
            // The menu's first child is the button, whose width is the box's.
            if (!menu->getChildren().empty()) boxWidth = menu->getChildren().front()->getContentSize().width;
        }
        // With a box 200 wide and a plus 30 wide, the plus goes to at.x + 100 - 30 = at.x + 70.
        if (eng::Sprite* plus = u->addSpriteFrame("addBtn.png", at, parent, kPlusZ))
            plus->setPositionX(at.x + boxWidth / 2.f - plus->getContentSize().width);
        // Both label offsets scale with the top y, while the box's own x scales with the right
        // edge.
        if (eng::Label* label =
                LabelTool::mLabel(text(box), fontMain, kLabelSize,
                                  eng::Vec2(at.x + kBoxLabelDx * top, at.y + kBoxLabelDy * top), kBoxColour))
            parent->addChild(label, kBoxLabelZ, TAG_BOX_LABEL + box);
    }
}

std::string BalanceBoxes::text(int box) {
    const GameData* data = GameData::getInstance();
    switch (box) {
        case 0: return BalanceText::amount(data->cash);
        case 1: return BalanceText::amount(data->coins);
        // Any number other than 0 or 1 ends here, not just 2.
        default: return BalanceText::energy(data->energy, data->energyMax);
    }
}
