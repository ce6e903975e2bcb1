#pragma once
// A snack on the plate; its level sizes the patience it gives.
#include "engine/Sprite.h"

class Snacks : public eng::Sprite {
public:
    static Snacks* create();
    bool init() override;
    const char* kind() const override { return "Snacks"; }

    int getLevel() const { return level; }
    void setIsTouch(bool touch) { isTouch = touch; }
    bool getIsTouch() const { return isTouch; }
    int getDelayTime() const { return delayTime; }
    // A fifth of the way to target, at most stepX and stepY per axis.
    void move(eng::Vec2 target);
    // Fades out while shrinking to 0.3 in 0.1 s, then removes itself.
    void snacksAction();

    float stepX = 0.f;
    float stepY = 0.f;
    bool isTouch = false;
    int delayTime = 0;
    int level = 0;

protected:
    Snacks() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
