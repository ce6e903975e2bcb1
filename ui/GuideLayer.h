#pragma once
// The tutorial overlay: draws the step in GameData::guideStep (character, text box,
// text, usually an arrow, for some steps a dimmed screen with a cut-out). The screens
// beneath decide when steps begin and end and add the overlay themselves. It takes no
// touches, except step 1's full-screen tap item, which moves the overlay on to step 2.
#include "engine/Layer.h"

namespace eng {
class Ref;
}

class GuideLayer : public eng::Layer {
public:
    static constexpr int TAG_CHARACTER = 1;
    static constexpr int TAG_BOX = 2;
    static constexpr int TAG_ARROW = 3;
    static constexpr int TAG_TEXT = 4;
    static constexpr int TAG_MASK = 10;
    static constexpr int TAG_TAP_MENU_BASE = 100;  // + step: step 1's tap menu
    static constexpr int kAtlas = 42;              // "guide"
    static constexpr float kArrowDelay = 0.25f;

    static GuideLayer* create();
    ~GuideLayer() override = default;
    bool init() override;
    const char* kind() const override { return "GuideLayer"; }

    // Clears the previous step and builds step 1 to 20; any other value only clears.
    // The caller sets guideStep first and adds the overlay to its node.
    void createGuideWithType(int step);
    // Removes the elements of a step (tags 1 to 4 and 10); the step-1 tap menu stays.
    void removeAdd();
    // Motion 1 to 5 on node; other types do nothing.
    void playActionWithType(int type, eng::Node* node);
    // Shows the delayed arrow and, by the current guideStep, the cut-out and the motion.
    void delayCreateArrows(float);
    // Step 1's tap item.
    void emptyCallback(eng::Ref* sender);

protected:
    GuideLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void addMask(int step);
    void addTapItem(int step);
};
