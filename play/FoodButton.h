#pragma once
// One ingredient or drink button of the counter: its picture in a one-item menu, the
// stock under it and, while a phone order runs, the timed restock bar. Its node tag
// is its ingredient or drink id.
#include <string>

#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace eng {
class Label;
class Menu;
class Sprite;
}  // namespace eng

// Ingredient ids 98 to 183 and drink ids 2000 + 10 x machine + variety.
using FOOD_BTN = int;

class FoodButton : public eng::Node {
public:
    static constexpr int TAG_MENU = 5;
    static constexpr int TAG_BAR_TOP = 10;
    static constexpr int TAG_BAR_BOTTOM = 11;
    static constexpr int TAG_BAR_CLIP = 12;
    static constexpr int kNoodleStock = 15;
    static constexpr int kStock = 10;
    static constexpr int kRestockAmount = 10;

    static FoodButton* create();
    bool init() override { return true; }
    const char* kind() const override { return "FoodButton"; }

    void createBtn(const std::string& picture, eng::MenuItem::Callback callback, int tag, eng::Vec2 position,
                   bool raised);
    // Starts a restock bar; false (and still ready) when it could not be built.
    bool createClip();
    // The restock tick, every 0.1 s while a bar runs.
    void delayAction(float);

    int getFontNum() const { return fontNum; }
    void setFontNum(int stock) { fontNum = stock; }
    void updateFontNum();
    void setIsNoodleBtn(bool noodle) { isNoodleBtn = noodle; }

    bool ready = true;
    eng::MenuItem* item = nullptr;
    eng::Menu* menu = nullptr;
    eng::Label* countLabel = nullptr;
    int fontNum = 0;
    bool isNoodleBtn = false;
    eng::Sprite* restockMask = nullptr;

protected:
    FoodButton() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
