#pragma once
// A booted game with the free-reward and video-offer pictures at known sizes and
// effects on; opens the popups the way their makers do.
#include <gtest/gtest.h>

#include <string>

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/SoundData.h"
#include "support/Harness.h"
#include "support/NodeQueries.h"
#include "ui/FreeLayer.h"

namespace free_popup_test {

constexpr eng::Size kCoinIcon{64, 50};
constexpr eng::Size kCashIcon{58, 46};
constexpr eng::Size kEnergyIcon{44, 52};
constexpr eng::Size kButton{220, 84};

class FreePopupTest : public ::testing::Test {
protected:
    explicit FreePopupTest(eng::Size screen = eng::Size(640, 1136)) : h(testing_support::Harness::Options(screen)) {}

    void SetUp() override {
        h.bootPlain();
        h.registerFrame("free_coin.png", kCoinIcon);
        h.registerFrame("free_cash.png", kCashIcon);
        h.registerFrame("free_power.png", kEnergyIcon);
        h.registerFrame("free_claim_btn.png", kButton);
        h.registerFrame("free_box.png", eng::Size(520, 400));
        for (const char* code : {"00", "01", "22"}) {
            for (const char* pattern : {"no_video_", "free_ok_", "you_get_a_reward_", "free_claim_"})
                h.registerFrame(std::string(pattern) + code + ".png", eng::Size(120, 40));
        }
        SoundData::getInstance()->effectOn = true;
    }

    // As the bridge and the map do: build, then add to the running scene.
    FreeLayer* open(int kind) {
        FreeLayer* popup = FreeLayer::create();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->initSkin(kind);
        h.scene()->addChild(popup, 100, TAG_FREE_REWARD);
        return popup;
    }
    // Past the pop-in, so the popup sits at its full size.
    FreeLayer* openSettled(int kind) {
        FreeLayer* popup = open(kind);
        h.stepSeconds(0.3);
        return popup;
    }

    bool shown() const { return h.scene()->getChildByTag(TAG_FREE_REWARD) != nullptr; }
    eng::MenuItemSprite* button(eng::Node* popup) const {
        return static_cast<eng::MenuItemSprite*>(h.only(h.findByKind("MenuItemSprite", popup), "the button"));
    }
    static int countOf(eng::Node* popup, const std::string& frame) {
        return static_cast<int>(testing_support::childrenWithFrame(popup, frame).size());
    }

    float cx() const { return h.scene()->getContentSize().width / 2.f; }
    float right() const { return h.scene()->getContentSize().width; }
    static constexpr float top() { return 1136.f; }
    GameData* data() const { return GameData::getInstance(); }

    testing_support::Harness h;
};

}  // namespace free_popup_test
