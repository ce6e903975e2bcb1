#pragma once
// The per-second energy clock. One lives on each screen that shows energy (title,
// map, level); every 300 collected seconds become one energy point up to the cap,
// and the countdown to the next point is kept in GameData.
#include "engine/Node.h"

class CalculateTimes : public eng::Node {
public:
    static CalculateTimes* create();
    ~CalculateTimes() override = default;
    bool init() override { return true; }

    // One tick at once, then one every second until the node goes.
    void calculate();
    // One tick; each call counts as one second whatever the argument.
    void updateTimes(float elapsed);

protected:
    CalculateTimes() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
