#pragma once
// A booted game with the rate and house-ad pictures at known sizes, effects on and a
// bridge in use; opens the popups the way their openers do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AdHelper.h"
#include "bridge/EstimateLayer.h"
#include "bridge/SelfeAd.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RecordingHostSeam.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/SoundData.h"
#include "support/Harness.h"
#include "support/NodeQueries.h"

namespace outward_popup_test {

constexpr eng::Size kButton{150, 70};

class OutwardPopupTest : public ::testing::Test {
protected:
    explicit OutwardPopupTest(eng::Size screen = eng::Size(640, 1136)) : h(testing_support::Harness::Options(screen)) {}

    void SetUp() override {
        AdHelper::resetForTests();
        h.bootPlain();
        for (const char* frame : {"estimateBox.png", "selfeAd_bg_4.png", "selfeAd_googlePlay_0.png"})
            h.registerFrame(frame, eng::Size(500, 400));
        for (const char* frame : {"estimateNoBtn.png", "estimateOkBtn.png", "selfeAd_close.png", "selfeAd_ok_btn.png"})
            h.registerFrame(frame, kButton);
        for (const char* code : {"00", "01", "22"})
            for (const char* pattern : {"evaluation_", "estimate_no_thanks_", "estimate_to_evaluate_"})
                h.registerFrame(std::string(pattern) + code + ".png", eng::Size(100, 30));
        for (const char* code : {"0", "1"}) {
            for (const char* pattern : {"selfeAd_bt_4_", "selfeAd_name_4_"})
                h.registerFrame(std::string(pattern) + code + ".png", eng::Size(300, 60));
            h.registerFrame(std::string("selfeAd_ok_") + code + ".png", eng::Size(60, 30));
        }
        SoundData::getInstance()->effectOn = true;
        // The title's data load has used the bridge long before any popup opens.
        AdHelper::getInstance();
        h.host().clearEvents();
        opener = eng::Layer::create();
        h.scene()->addChild(opener, 1);
    }
    void TearDown() override { AdHelper::resetForTests(); }

    EstimateLayer* openRate() {
        EstimateLayer* popup = EstimateLayer::create();
        EXPECT_NE(popup, nullptr);
        if (popup) opener->addChild(popup, 10);
        return popup;
    }
    // Past the pop-in, at full size.
    EstimateLayer* openRateSettled() {
        EstimateLayer* popup = openRate();
        h.stepSeconds(0.3);
        return popup;
    }
    SelfeAd* openAd() {
        SelfeAd* popup = SelfeAd::create();
        EXPECT_NE(popup, nullptr);
        if (popup) opener->addChild(popup, 10);
        h.step(1);
        return popup;
    }

    // The menu item with the tag under root.
    eng::MenuItemSprite* button(eng::Node* root, int tag) const { return testing_support::buttonWithTag(h, root, tag); }
    bool shown(const eng::Node* popup) const { return testing_support::isChildOf(popup, opener); }
    std::vector<int> pagesOpened() const { return h.host().sentNumbers(); }

    float cx() const { return h.scene()->getContentSize().width / 2.f; }
    static constexpr float top() { return 1136.f; }
    GameData* data() const { return GameData::getInstance(); }

    testing_support::Harness h;
    eng::Layer* opener = nullptr;
};

// A screen wider than the design, where design points move with the centre.
class WideOutwardPopupTest : public OutwardPopupTest {
protected:
    WideOutwardPopupTest() : OutwardPopupTest(eng::Size(720, 1136)) {}
};

}  // namespace outward_popup_test
