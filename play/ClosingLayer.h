#pragma once
// The results screen over a finished level: counts the takings into the coins, lights
// the earned stars, records a win with the star awards the level has not given yet, and
// then offers four ways out (album, map, replay, next level). Modal; it never removes
// itself but leaves with its scene.
#include <vector>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Label;
class Menu;
class Ref;
class Sprite;
}  // namespace eng
class GuideLayer;
class SaveGroup;

class ClosingLayer : public eng::Layer {
public:
    // Button tags, in menu order; item and menu carry the same tag.
    static constexpr int TAG_ALBUM = 0;
    static constexpr int TAG_LEVEL_MAP = 1;
    static constexpr int TAG_REPLAY = 2;
    static constexpr int TAG_NEXT = 3;
    static constexpr int kButtonCount = 4;
    static constexpr int kAtlas = 56;      // "closing"
    static constexpr int kLevelZ = 30;     // on the level layer
    static constexpr int kReplayCost = 3;  // energy
    static constexpr int kEndLevel = 511;  // the map's end button, never played
    static constexpr float kMoneySeconds = 0.05f;
    static constexpr float kStarSeconds = 0.22f;
    static constexpr float kAwardDelay = 0.25f;
    static constexpr float kGuideDelay = 0.5f;

    static ClosingLayer* create();
    ~ClosingLayer() override = default;
    bool init() override;
    const char* kind() const override { return "ClosingLayer"; }

    void initSkin();
    void skinAction();
    void scoreStep(float);
    void closing(float);
    void starAction(eng::Sprite* star);
    void delayAward(float);
    void awardStep(float);
    void createGuide(float);
    void menuCallback(eng::Ref* sender);

    eng::Node* panel = nullptr;
    std::vector<eng::Sprite*> starSprites;
    int starsLit = 0;
    int level = 0;
    bool won = false;
    bool buttonsLive = false;
    eng::Label* cashAwardLabel = nullptr;
    eng::Label* energyAwardLabel = nullptr;
    GuideLayer* guide = nullptr;
    eng::Label* moneyLabel = nullptr;
    int shownMoney = 0;
    int cashAward = 0;
    int energyAward = 0;
    int shownCash = 0;
    int shownEnergy = 0;
    int givenCash = 0;
    int givenEnergy = 0;
    std::vector<eng::Menu*> menus;
    int moneyStep = 25;

protected:
    ClosingLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void addButtons();
    void showOutcome(const char* picture, const char* textKey);
    void recordWin(SaveGroup& result);
    void grantAwards(SaveGroup& result);
    void addCountBubble(float x, int count);
    void enableButtons();
    void leaveForMap();
};
