#pragma once
// The level map: a vertical scroll over 40 tiles with the 511 level buttons, the lock
// of the next locked block and the decorations, under a fixed frame of controls (the
// balance boxes on the top layer, the energy countdown, the stars box and the side
// buttons). Entering it saves the balances; once entered it follows the flags the
// results screen left. Back saves and returns to the title.
#include <vector>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"
#include "engine/ScrollViewDelegate.h"

namespace eng {
class Event;
class Label;
class Menu;
class Ref;
class Scene;
class ScrollView;
class Sprite;
}  // namespace eng
class GuideLayer;
class LevelButton;
class LockLayer;

class LevelScene : public eng::Layer, public eng::ScrollViewDelegate {
public:
    // Box and side-button tags; the menus carry the same tags.
    static constexpr int TAG_CASH_BOX = 1;
    static constexpr int TAG_COIN_BOX = 2;
    static constexpr int TAG_ENERGY_BOX = 3;
    static constexpr int TAG_KITCHEN = 5;
    static constexpr int TAG_FOOD_UPGRADE = 6;
    static constexpr int TAG_ALBUM = 7;
    static constexpr int TAG_SETTINGS = 8;
    static constexpr int TAG_FREE = 9;
    static constexpr int TAG_MORE_GAMES = 10;
    static constexpr int TAG_CAPSULES = 13;
    static constexpr int TAG_CAPSULE_BOOK = 14;

    static constexpr int kAtlasMap = 59;
    static constexpr int kAtlasButtons = 28;
    static constexpr int kPopupZ = 10;
    static constexpr int kVideoOfferZ = 15;
    static constexpr int kGuideZ = 50;
    static constexpr int kFreeRewardZ = 100;
    static constexpr int kMoreGamesFrom = 6;  // reachedLevel above 5
    static constexpr int kStarsPerUpgrade = 5;
    static constexpr int kDailyVideos = 49;
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr float kGuideDelay = 0.5f;
    static constexpr float kPanelGuard = 0.25f;

    static eng::Scene* createScene();
    static LevelScene* create();
    ~LevelScene() override;
    void onEnterSettled() override;
    bool init() override;
    const char* kind() const override { return "LevelScene"; }
    void onKeyReleased(int keyCode, eng::Event* event);
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // Controls (LevelSceneControls.cpp).
    void uiSkin();
    void countDown();
    void updataData(float);
    void updataCount(float);
    void uiCallback(eng::Ref* sender);
    bool bShowFreeBtn();
    // Buttons and lock (LevelSceneButtons.cpp).
    void createBtn(eng::Node* content);
    void levelCallback(eng::Ref* sender);
    void isCanChecked(float);
    void updataLock();
    // The tutorial overlay for the current step, on the running scene.
    void guideStep(float);

    // A panel whose Play has been accepted is waiting to start its level.
    bool isStartingLevel() const;

    static eng::Layer* moveLayer;

    eng::ScrollView* scrollView = nullptr;
    float minOffsetX = 0.f;
    float minOffsetY = 0.f;
    eng::Label* countdownLabel = nullptr;
    eng::Label* cashLabel = nullptr;
    eng::Label* coinsLabel = nullptr;
    eng::Label* energyLabel = nullptr;
    bool panelOpening = false;
    eng::Sprite* upgradeBubble = nullptr;
    eng::Label* upgradeBubbleLabel = nullptr;
    eng::Sprite* albumBubble = nullptr;
    eng::Label* albumBubbleLabel = nullptr;
    float scrollLimit = 0.f;
    LockLayer* lock = nullptr;
    std::vector<LevelButton*> levelButtons;
    GuideLayer* guide = nullptr;
    eng::Sprite* countdownIcon = nullptr;

protected:
    LevelScene() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void buildTiles(eng::Node* content, float& width, float& height);
    void addSideButtons();
    eng::Menu* addTintedButton(const char* frame, int tag, eng::Vec2 at);
    void addBubble(eng::Menu* button, int count, eng::Sprite*& bubble, eng::Label*& label);
    void refreshBubble(int count, eng::Sprite*& bubble, eng::Label*& label);
    void openPanel();
    // The kitchen button at step 20 ends the step for good.
    void endKitchenStep();
    void placeLock(float y);

    float mapHeight = 0.f;           // the 40 tiles
    eng::Layer* topLayer = nullptr;  // what moveLayer points at while this map lives
};
