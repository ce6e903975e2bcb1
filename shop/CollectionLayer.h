#pragma once
// The album: every noodle dish, drink and customer on three tabs, with the rewards of
// unlocked entries to claim, under its own top bar. The panel is built 0.1 s after the
// screen and pops in. btnList holds the open album's close and tab menus (the map turns
// them off at tutorial step 12, with the bar's boxes) and is emptied whenever that
// album leaves.
#include <vector>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Label;
class LayerMultiplex;
class Menu;
class MenuItemToggle;
class Ref;
}  // namespace eng
class TopInformation;

class CollectionLayer : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr int kOriginId = 3;
    static constexpr int kAtlas = 34;
    static constexpr float kBuildDelay = 0.1f;
    static constexpr float kStartScale = 0.3f;
    static constexpr float kMapSlideBack = 0.2f;

    static CollectionLayer* create();
    ~CollectionLayer() override;
    bool init() override;
    void onExit() override;
    const char* kind() const override { return "CollectionLayer"; }

    void delayInit(float);
    void initSkin();
    void initMulitplex();
    void menuCallback(eng::Ref* sender);
    void closeCallback(eng::Ref* sender);
    void middleAction(eng::Node* layer);

    static std::vector<eng::Menu*> btnList;
    // Tutorial step 12 points at a claim: while it is held the open album's close
    // button and tabs (btnList) are off and its bar's coins and energy boxes do nothing,
    // so nothing leads away from the album with the step's overlay left standing.
    static void holdForStep(bool held);

    TopInformation* topBar = nullptr;
    eng::Layer* contentLayer = nullptr;
    eng::LayerMultiplex* pageSwitcher = nullptr;
    int currentTab = 0;
    std::vector<eng::MenuItemToggle*> tabToggles;
    std::vector<eng::Label*> tabLabels;

protected:
    CollectionLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);

private:
    void addToButtonList(eng::Menu* menu);
    void leaveButtonList();

    std::vector<eng::Menu*> ownMenus;
    // The albums built and not yet gone (one, but a store's re-created album may
    // briefly meet the old one).
    static std::vector<CollectionLayer*> openAlbums;
};
