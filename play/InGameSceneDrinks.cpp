// InGameScene: taking a drink from a machine and putting it down again.
#include <vector>

#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/NumberedName.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "play/DrinkTables.h"
#include "play/FoodButton.h"
#include "play/InGameScene.h"
#include "play/LevelScreenTables.h"

namespace {

constexpr int kDrinkBase = 2000;
constexpr int kMachineSlotOffset = 7;
constexpr int kHeldDrinkZ = 10;

}  // namespace

// Splits the id into machine and variety: 2023 is machine 2, variety 3, slot 9. A variety of 0, as
// in 2020, is refused, which keeps the table reads in range.
void InGameScene::drinkCallback(eng::Ref* item) {
    const auto* node = dynamic_cast<eng::Node*>(item);
    if (!node) return;
    const int id = node->getTag();
    const int machine = (id - kDrinkBase) / 10;
    const int variety = (id - kDrinkBase) % 10;
    if (machine < 1 || machine > kDrinkMachines || variety < 1 || variety > kDrinkVarieties) return;
    const int slot = machine + kMachineSlotOffset;
    const eng::Vec2 at = Utils::getInstance()->setAbsolutePos(kSlotPositions[slot - 1][0], kSlotPositions[slot - 1][1]);
    SoundData* sound = SoundData::getInstance();

    for (FoodButton* button : std::vector<FoodButton*>(mFoodBtnList)) {
        if (button->getTag() != id || !button->ready) continue;
        // A drink belongs to this machine if its x equals the slot's. Exact comparison works
        // because both come from the same conversion of the same slot.
        const bool ownDrinkInHand = heldDrink && heldDrink->getPositionX() == at.x;
        // Taking the last drink leaves a stock of 0, so the next press on that button lands here
        // and must still be able to put the drink down.
        if (button->getFontNum() <= 0) {
            sound->playSound(kSoundWarning, false);
            if (ownDrinkInHand) putDrinkDown();
            tutorialCue(TutorialCue::StockOut);
        } else if (!heldDrink) {
            heldDrink = eng::Sprite::createWithSpriteFrameName(NumberedName::of("tickDrink_%d.png", id));
            if (!heldDrink) return;
            // Stock falls only after the sprite exists, so a failed picture costs nothing.
            button->setFontNum(button->getFontNum() - 1);
            button->updateFontNum();
            sound->playSound(kSoundClick, false);
            heldDrink->setTag(id);
            // Only y is shifted; x must stay the slot's for the ownership check above.
            heldDrink->setPosition(at.x, at.y + heldDrink->getContentSize().height / 2.f);
            drinkInHand = 1;
            addChild(heldDrink, kHeldDrinkZ, id);
            heldDrinkPrice = static_cast<float>(drinkPriceTable[machine - 1][variety - 1]);
            tutorialCue(TutorialCue::DrinkTaken);
        } else if (ownDrinkInHand) {
            // An accepted press clicks, like every other.
            sound->playSound(kSoundClick, false);
            putDrinkDown();
        } else {
            // A drink from another machine is in hand, and it has to be put down first.
            sound->playSound(kSoundWarning, false);
        }
    }
}

// Needs a drink in hand; both calls are guarded by ownDrinkInHand. The stock count isn't touched.
void InGameScene::putDrinkDown() {
    heldDrink->removeFromParent();
    heldDrink = nullptr;
    heldDrinkPrice = 0.f;
    drinkInHand = 0;
}
