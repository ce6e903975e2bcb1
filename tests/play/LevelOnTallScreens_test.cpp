// The counter on screens of every shape: a phone taller than the design shows the whole
// 640 x 1136 counter (bands above and below) and every button takes its tap through the
// screen's pixels; at the design's aspect or wider nothing stands elsewhere than under
// the plain fixed height.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/Menu.h"
#include "engine/NodeQuery.h"
#include "engine/Stage.h"
#include "foundation/GameTags.h"
#include "foundation/VisibleRect.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Every drink machine, the snack plate, the phone and the third pot: all sixteen slots
// of levels 121 to 150 filled, both soups, every function button.
Kitchen fullKitchen(int pot) {
    Kitchen k;
    k.machine1 = k.machine2 = k.machine3 = 1;
    k.snacks = 1;
    k.pot = pot;
    return k;
}
constexpr int kFullCounterLevel = 121;

// A counter button's pressable item, named for the messages.
struct Button {
    std::string name;
    eng::Node* item;
};

std::string tagName(int tag) {
    switch (tag) {
        case TAG_SOUP_YELLOW: return "yellow soup";
        case TAG_TRASH: return "bin";
        case TAG_PHONE: return "phone";
        case TAG_PAUSE: return "pause";
        case TAG_SNACK: return "snack plate";
        default: return "button " + std::to_string(tag);
    }
}

struct ScreenCase {
    eng::Size screen;
    int pot;
};

std::string screenName(const ::testing::TestParamInfo<ScreenCase>& info) {
    char text[48];
    std::snprintf(text, sizeof text, "%dx%dPot%d", int(info.param.screen.width), int(info.param.screen.height),
                  info.param.pot);
    return text;
}

class CounterOnScreen : public LevelTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    CounterOnScreen() : LevelTest(GetParam().screen) {}

    std::vector<Button> buttons() const {
        std::vector<Button> out;
        for (eng::Menu* menu : layer->counterMenus)
            if (!menu->getChildren().empty()) out.push_back({tagName(menu->getTag()), menu->getChildren()[0]});
        // The red soup's menu is not in the counter's list; its picture is.
        const auto reds = h.findByFrame("soup_red_0" + std::to_string(GetParam().pot) + ".png", layer);
        if (!reds.empty()) out.push_back({"red soup", reds[0].node->getParent()});
        return out;
    }
    std::map<std::string, eng::Rect> boxes() const {
        std::map<std::string, eng::Rect> out;
        for (const Button& b : buttons()) out[b.name] = b.item->getWorldBoundingBox();
        return out;
    }
    // The same level built again under the plain fixed height.
    std::map<std::string, eng::Rect> boxesUnderFixedHeight() {
        eng::Stage::instance().getView()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FixedHeight);
        run();
        return boxes();
    }
};

class TallScreen : public CounterOnScreen {};

TEST_P(TallScreen, TheWholeCounterIsVisibleAndEveryButtonTakesItsTap) {
    playing(kFullCounterLevel, fullKitchen(GetParam().pot));
    const eng::Rect visible = VisibleRect::getVisibleRect();
    EXPECT_EQ(visible, eng::Rect(0, 0, 640, 1136));
    const eng::View* view = eng::Stage::instance().getView();
    const eng::View::PixelMap map = view->pixelMap();
    const eng::Rect drawn = view->visiblePixels(GetParam().screen);
    EXPECT_GT(drawn.minY(), 0.f) << "bands above and below";

    const std::vector<Button> all = buttons();
    ASSERT_EQ(all.size(), 16u + 6u) << "sixteen slots, two soups, bin, phone, pause, snack plate";
    for (const Button& b : all) {
        const eng::Rect box = b.item->getWorldBoundingBox();
        EXPECT_TRUE(visible.contains(box.origin) && visible.contains(eng::Vec2(box.maxX(), box.maxY())))
            << b.name << " at " << box.minX() << ".." << box.maxX() << ", " << box.minY() << ".." << box.maxY();
        // A finger on the button's pixel, mapped back as the host maps it.
        const eng::Vec2 pixel = map.toPixels(eng::NodeQuery::tapPoint(b.item));
        EXPECT_TRUE(drawn.contains(pixel)) << b.name << " drawn at pixel " << pixel.x << ", " << pixel.y;
        const auto report = h.press(map.toDesign(pixel));
        EXPECT_EQ(report.menuItem, b.item) << b.name << ": " << report.describe();
        // Slid off and let go outside every button: nothing is pressed.
        h.moveTo(eng::Vec2(-50, -50));
        h.release();
    }
    // Under the plain fixed height the same counter lost its sides.
    int outside = 0;
    for (const auto& [name, box] : boxesUnderFixedHeight())
        if (box.minX() < 0.f || box.maxX() > VisibleRect::right().x) ++outside;
    EXPECT_GT(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, TallScreen,
                         ::testing::Values(ScreenCase{{1080, 2400}, 1}, ScreenCase{{720, 1600}, 1},
                                           ScreenCase{{1080, 2400}, 3}, ScreenCase{{720, 1600}, 3}),
                         screenName);

class DesignOrWiderScreen : public CounterOnScreen {};

TEST_P(DesignOrWiderScreen, NothingMoves) {
    playing(kFullCounterLevel, fullKitchen(GetParam().pot));
    const std::map<std::string, eng::Rect> now = boxes();
    ASSERT_EQ(now.size(), 16u + 6u);
    const std::map<std::string, eng::Rect> fixedHeight = boxesUnderFixedHeight();
    ASSERT_EQ(fixedHeight.size(), now.size());
    for (const auto& [name, box] : now) {
        const eng::Rect& before = fixedHeight.at(name);
        EXPECT_EQ(box, before) << name << " at x " << box.minX() << " against " << before.minX();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, DesignOrWiderScreen,
                         ::testing::Values(ScreenCase{{640, 1136}, 1}, ScreenCase{{1080, 1920}, 1},
                                           ScreenCase{{1080, 1920}, 3}, ScreenCase{{720, 1136}, 1}),
                         screenName);

}  // namespace
