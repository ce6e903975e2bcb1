// InGameScene: taps on the level that no counter button took.
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "foundation/GameData.h"
#include "foundation/SoundData.h"
#include "foundation/VisibleRect.h"
#include "play/GuestMessageBox.h"
#include "play/InGameScene.h"
#include "foundation/SharedConstants.h"
#include "shop/NoodleIntroduceLayer.h"

namespace {

constexpr float kRecipeAboveBubble = 0.125f;
constexpr int kRecipeZ = 10;

}  // namespace

void InGameScene::addEvent() {
    eng::TouchListener* listener = eng::TouchListener::create();
    if (!listener) return;
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [](eng::Touch*, eng::Event*) {};
    listener->onTouchEnded = [](eng::Touch*, eng::Event*) {};
    eng::EventDispatcher::instance().addWithSceneGraphPriority(listener, this);
}

bool InGameScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!touch) return false;
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (tutorialCue(TutorialCue::AnyTap)) return true;

    // Coin piles, snacks and drinks in hand are tried here, before the recipe strips.

    // Never takes the tap: serving may follow with the same tap.
    const std::vector<GuestMessageBox*> boxes = guestBoxes;
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        GuestMessageBox* box = *it;
        if (box->getNoodleRight() != 0 && box->getBoundingBox().contains(point)) toggleRecipe(box);
    }

    // Serving the cooked bowl is tried here.
    return false;
}

void InGameScene::toggleRecipe(GuestMessageBox* box) {
    if (recipePopup) {
        recipePopup->pointerX = 0.f;
        recipePopup->removeFromParent();
        recipePopup = nullptr;
    }
    SoundData::getInstance()->playSound(kSoundRecipe, false);
    if (box->getPositionX() == recipePopupX) {
        recipePopupX = 0.f;
        return;
    }
    recipePopup = NoodleIntroduceLayer::create();
    if (!recipePopup) return;
    const float top = VisibleRect::top().y;
    recipePopup->initSkin(box->getBoxNoodleType(),
                          eng::Vec2(VisibleRect::center().x, box->getPositionY() + kRecipeAboveBubble * top),
                          box->getPositionX(), false);
    addChild(recipePopup, kRecipeZ);
    recipePopupX = box->getPositionX();
    tutorialCue(TutorialCue::RecipeOpened);
}
