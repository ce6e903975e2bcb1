#pragma once
// One level's button on the map: the picture set of its chapter with its best stars,
// its number once reached, and a pulsing halo on the reached level. The button is
// disabled above the reached level and, with a menu tag the lock can find, on the
// reached level while the lock stands there.
#include "engine/Geometry.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/NodeFactory.h"

namespace eng {
class Sprite;
}

class LevelButton : public eng::Node {
public:
    static constexpr int TAG_BLOCKED_MENU = 1;
    static constexpr int kHaloZ = 0;
    static constexpr int kMenuZ = 1;
    static constexpr int kNumberZ = 2;
    static constexpr int kSecondSetFrom = 191;
    static constexpr int kLastPlayable = 510;

    static LevelButton* create();
    ~LevelButton() override = default;
    bool init() override { return true; }
    const char* kind() const override { return "LevelButton"; }

    // The button of level at p (map coordinates); the press goes to callback.
    void createBtn(eng::MenuItem::Callback callback, int level, eng::Vec2 p);
    float getPosY() const { return posY; }
    // The blocked button's menu (tag 1); nothing for any other button.
    void setBtnEnabled(bool on);

    eng::Sprite* halo = nullptr;
    float posY = 0.f;

protected:
    LevelButton() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
