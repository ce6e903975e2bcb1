#pragma once
// A running game ready for the capsule screens: the prize texts and records loaded,
// the draw pools built, effects switched on and every picture of the machine, the
// reveal and the book registered at known sizes. The screen is wider than the design
// (720 points) so that centred, right- and left-anchored placements all differ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "support/GameFixture.h"
#include "support/Harness.h"
#include "support/NodeQueries.h"

namespace capsule_test {

constexpr float kScreenWidth = 720.f;
constexpr float kTol = 1e-3f;

// Design point to screen point, the three ways the screens place things.
inline eng::Vec2 centred(float x, float y) { return {kScreenWidth / 2.f + (x - 320.f), y}; }
inline eng::Vec2 rightAnchored(float x, float y) { return {kScreenWidth - (640.f - x), y}; }
inline eng::Vec2 leftAnchored(float x, float y) { return {x, y}; }

constexpr eng::Size kBoxFrame{150, 210};   // "ndtj_box_0.png"
constexpr eng::Size kCardFrame{140, 200};  // "ndtj_box_1.png"
constexpr eng::Size kStarFrame{20, 18};    // "ndtj_xx.png"
constexpr eng::Size kTabFrame{180, 60};    // "ndtj_kg_%d.png"
constexpr eng::Size kNameBoxFrame{300, 70};
constexpr eng::Size kButtonFrame{160, 80};

using testing_support::fmt;
using testing_support::frameOf;

inline bool near(eng::Vec2 a, eng::Vec2 b) { return std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol; }

using testing_support::childrenWithFrame;
using testing_support::childWithFrame;

inline eng::Label* childLabel(const eng::Node* parent) {
    if (!parent) return nullptr;
    for (eng::Node* child : parent->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child)) return label;
    return nullptr;
}

class CapsuleScreen : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        h = std::make_unique<testing_support::Harness>(
            testing_support::Harness::Options(eng::Size(kScreenWidth, 1136)));
        h->bootPlain();
        ResourceLoader::getInstance()->loadStringResource("language/Config_0.xml");
        GameData* data = GameData::getInstance();
        data->initNdVec();
        data->initNdData();
        eng::Random::instance().clearDraws();  // the pool shuffles are not the screens' draws
        registerFrames();
        SoundData::getInstance()->effectOn = true;
        h->clearSounds();
    }
    void TearDown() override {
        h.reset();
        GameTest::TearDown();
    }

    void registerFrames() {
        const char* plain[] = {"nd_bg.png",    "nd_coin_box.png", "nd_coin.png",    "nd_add.png",
                               "nd_close.png", "nd_gqz.png",      "nd_gq.png",      "nd_y_x.png",
                               "nd_y_d.png",   "ndtj_bg.png",     "store_close.png"};
        for (const char* frame : plain) h->registerFrame(frame, eng::Size(90, 70));
        h->registerFrame("nd_btn_1.png", kButtonFrame);
        h->registerFrame("nd_btn_2.png", kButtonFrame);
        h->registerFrame("nd_bt_box.png", kNameBoxFrame);
        h->registerFrame("ndtj_box_0.png", kBoxFrame);
        h->registerFrame("ndtj_box_1.png", kCardFrame);
        h->registerFrame("ndtj_xx.png", kStarFrame);
        h->registerFrame("ndtj_kg_0.png", kTabFrame);
        h->registerFrame("ndtj_kg_1.png", kTabFrame);
        for (int grade = 1; grade <= 7; ++grade) {
            h->registerFrame(fmt("nd_lv%d.png", grade), eng::Size(60, 40));
            h->registerFrame(fmt("ndtj_lv_%d.png", grade), eng::Size(30, 20));
        }
        for (const auto& series : GameData::getInstance()->ndVec)
            for (const NdModel& prize : series) h->registerFrame(prize.picture, eng::Size(100, 100));
    }

    // The first pool index holding the prize, or -1.
    static int poolIndexOf(const std::vector<NdModel>& pool, int id) {
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (pool[i].id == id) return static_cast<int>(i);
        return -1;
    }
    // A uniform value that draws exactly that index.
    static double uniformFor(int index, std::size_t size) {
        return (static_cast<double>(index) + 0.5) / static_cast<double>(size);
    }

    std::unique_ptr<testing_support::Harness> h;
};

}  // namespace capsule_test
