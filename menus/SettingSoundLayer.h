#pragma once
// The settings popup: music and effect switches (saved at once), the rate-the-game
// popup past level 3, and the language choice, which after its confirmation saves the
// code and the balances and ends the application so the next start loads the texts.
// Shown without a pop-in.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class ColorLayer;
class MenuItemToggle;
}  // namespace eng

class SettingSoundLayer : public eng::Layer {
public:
    static constexpr int TAG_CLOSE = 0;
    static constexpr int TAG_MUSIC = 1;
    static constexpr int TAG_EFFECTS = 2;
    static constexpr int TAG_RATE = 3;
    static constexpr int TAG_TIP_NO = 0;
    static constexpr int TAG_TIP_OK = 1;
    static constexpr int kAtlas = 31;             // "setting"
    static constexpr int kRateFromLevel = 4;      // curLevel above 3
    static constexpr float kRemoveDelay = 0.02f;  // after close

    static SettingSoundLayer* create();
    ~SettingSoundLayer() override = default;
    bool init() override;
    const char* kind() const override { return "SettingSoundLayer"; }

    void initSkin();
    void languageToggle();
    void toggleCallback(eng::Ref* sender);
    void closeCallback(eng::Ref* sender);
    void languageCallback(eng::Ref* sender);
    void createTip(int code);
    void tipCallback(eng::Ref* sender);
    void outAction();
    void removeDelay(float);
    eng::Vec2 viewPos(float x, float y);
    // Kept for a pop-in that no screen uses.
    void layerAction(eng::Node* layer);
    void inAction();

    eng::ColorLayer* dimLayer = nullptr;
    eng::Layer* contentLayer = nullptr;
    std::vector<eng::MenuItemToggle*> languageToggles;  // children of the panel, not retained
    eng::Layer* tipLayer = nullptr;                     // null while no confirmation is shown
    std::int32_t pendingLanguage = 0;

protected:
    SettingSoundLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
