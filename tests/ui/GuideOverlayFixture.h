#pragma once
// A running plain scene with a full-screen button beneath the tutorial overlay, the
// guide pictures registered at known sizes, the texts of language 0 loaded and effects
// on. Expected places are written out here again, apart from the game's own table, so
// that a slip in either shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SoundData.h"
#include "support/GameFixture.h"
#include "support/Harness.h"
#include "ui/GuideLayer.h"

namespace guide_test {

constexpr float kTop = 1136.f;
constexpr float kTol = 1e-2f;
constexpr eng::Size kCharacterFrame{150, 180};
constexpr eng::Size kBoxFrame{300, 160};
constexpr eng::Size kArrowFrame{60, 70};
constexpr eng::Size kMaskFrame{160, 120};
constexpr eng::Color4B kDim{0, 0, 0, 127};
constexpr const char* kClick = "sound/buttondown.mp3";

// x from the centre in parts of the top y, or from the left in parts of the width.
struct Where {
    char from;  // 'c' or 'R'
    float x, y;
};

inline bool near(float a, float b) { return std::fabs(a - b) < kTol; }
inline bool near(eng::Vec2 a, eng::Vec2 b) { return near(a.x, b.x) && near(a.y, b.y); }

inline std::string textKey(int step) {
    char key[16];
    std::snprintf(key, sizeof key, "yindao_%02d", step);
    return key;
}

class GuideOverlay : public testing_support::GameTest {
protected:
    explicit GuideOverlay(float width = 640.f) : width(width) {}

    void SetUp() override {
        GameTest::SetUp();
        h = std::make_unique<testing_support::Harness>(testing_support::Harness::Options(eng::Size(width, kTop)));
        h->bootPlain();
        ResourceLoader::getInstance()->loadStringResource("language/Config_0.xml");
        h->registerFrame("protagonist.png", kCharacterFrame);
        h->registerFrame("guide_box.png", kBoxFrame);
        for (const char* arrow : {"arrows_down.png", "arrows_right.png", "arrows_left.png", "arrows_top.png"})
            h->registerFrame(arrow, kArrowFrame);
        for (const char* mask : {"mask_checked.png", "mask_play.png", "mask_achievement.png", "mask_award.png"})
            h->registerFrame(mask, kMaskFrame);
        SoundData::getInstance()->effectOn = true;
        addScreenBeneath();
        h->clearSounds();
    }
    void TearDown() override {
        h.reset();
        GameTest::TearDown();
    }

    // A full-screen button standing for the screen under the overlay.
    void addScreenBeneath() {
        eng::Sprite* picture = eng::Sprite::create();
        picture->setContentSize(eng::Size(width, kTop));
        beneathItem = eng::MenuItemSprite::create(picture, nullptr, [this](eng::Ref*) { ++beneathPresses; });
        eng::Menu* menu = eng::Menu::createWithItem(beneathItem);
        menu->setPosition(eng::Vec2(width / 2.f, kTop / 2.f));
        h->scene()->addChild(menu, 0);
    }

    // As the screens do: set the step, build, add at z 50.
    GuideLayer* show(int step) {
        GameData::getInstance()->guideStep = step;
        GuideLayer* guide = GuideLayer::create();
        EXPECT_NE(guide, nullptr);
        if (!guide) return nullptr;
        guide->createGuideWithType(step);
        h->scene()->addChild(guide, 50, 100);
        return guide;
    }

    eng::Vec2 at(const Where& w) const {
        const float x = w.from == 'R' ? w.x * width : width / 2.f + w.x * kTop;
        return eng::Vec2(x, w.y * kTop);
    }

    static eng::Sprite* character(GuideLayer* g) {
        return dynamic_cast<eng::Sprite*>(g->getChildByTag(GuideLayer::TAG_CHARACTER));
    }
    static eng::NineSliceSprite* box(GuideLayer* g) {
        return dynamic_cast<eng::NineSliceSprite*>(g->getChildByTag(GuideLayer::TAG_BOX));
    }
    static eng::Sprite* arrow(GuideLayer* g) {
        return dynamic_cast<eng::Sprite*>(g->getChildByTag(GuideLayer::TAG_ARROW));
    }
    static eng::Label* text(GuideLayer* g) { return dynamic_cast<eng::Label*>(g->getChildByTag(GuideLayer::TAG_TEXT)); }
    static eng::Node* mask(GuideLayer* g) { return g->getChildByTag(GuideLayer::TAG_MASK); }
    // How many direct children carry the tag.
    static int withTag(GuideLayer* g, int tag) {
        int n = 0;
        for (eng::Node* child : g->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }

    float width;
    std::unique_ptr<testing_support::Harness> h;
    eng::MenuItemSprite* beneathItem = nullptr;
    int beneathPresses = 0;
};

}  // namespace guide_test
