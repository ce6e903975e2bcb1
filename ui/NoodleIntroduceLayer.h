#pragma once
// One dish drawn as an equation: its picture, an equals sign and the pictures of its
// recipe's ingredients in ascending id order. Compact, it is a box sized to the recipe
// (the noodle list); screen-wide, a strip with a pointer under a customer's bubble
// (play). It takes no touches.
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class NoodleIntroduceLayer : public eng::Layer {
public:
    static constexpr int kRecipeAtlas = 41;

    static NoodleIntroduceLayer* create();
    bool init() override;
    const char* kind() const override { return "NoodleIntroduceLayer"; }

    void initSkin(int dish, eng::Vec2 position, float pointerX, bool compact);
    // Empty for a dish id without a recipe.
    void initNoodleList(int dish);
    // A new, unplaced sprite of the ingredient (or soup) picture.
    eng::Sprite* initFood(int id);

    // "rslm%d_%d.png": dishes below 1013 are group 1, then 14 dishes a group from 2.
    static std::string dishPictureName(int dish);
    static std::string foodPictureName(int id);

    // Play clears it when it closes the strip, so it only names an open one.
    float pointerX = 0.f;
    std::vector<int> recipeFoods;

protected:
    NoodleIntroduceLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
