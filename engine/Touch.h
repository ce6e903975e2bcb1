#pragma once
// One finger on the screen, in design points (the running scene's world space).
// The dispatcher owns it for the length of the touch; listeners only read it.
#include "engine/Geometry.h"

namespace eng {

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace eng
