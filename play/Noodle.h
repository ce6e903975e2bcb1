#pragma once
// The dish of a closed bowl: the recipe it matches, its price and its picture.
#include <vector>

#include "engine/Node.h"

namespace eng {
class Sprite;
}

class Noodle : public eng::Node {
public:
    static constexpr int NOODLE_FAILED = 10000;

    static Noodle* create();
    bool init() override { return true; }
    const char* kind() const override { return "Noodle"; }

    // The dish id of the sorted ingredient list (soup included), and sets the price.
    int contrastType(std::vector<int> sortedIds);
    void noodlePrice(std::vector<int> ids);
    void createNoodle(int dishId);
    int getNoodleType() const { return noodleType; }
    float getPrice() const { return price; }

    eng::Sprite* dishSprite = nullptr;
    int noodleType = NOODLE_FAILED;
    float price = 0.f;

protected:
    Noodle() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
