// The renderer's text measure: labels laid out with it are as wide as the text the
// renderer draws for them, so what a screen places after a label's width (the level's
// goal banner: "Earn", the coin, the goal, "coins") sits where it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/TextMetrics.h"
#include "foundation/SharedConstants.h"
#include "support/SaveFileBuilder.h"
#include "RunnerFixture.h"
#include "SdlRenderer.h"
#include "SdlTextMetrics.h"

namespace {

// The window's default size: 0.63 pixels a design point, where hinted glyphs at the
// design size would be widest apart from the drawn ones.
constexpr int kWidth = 405, kHeight = 720;

// The drawn box of a text command in design points; false when nothing was drawn.
bool drawnBox(const SdlRenderer& renderer, const eng::DrawCommand& c, eng::Rect& out) {
    eng::Rect local;
    if (!renderer.drawnTextBounds(c, local)) return false;
    out = c.world.applyToRect(local);
    return true;
}

const eng::DrawCommand* commandOf(const eng::DrawList& list, const eng::Node* node) {
    for (const eng::DrawCommand& c : list.commands())
        if (c.node == node) return &c;
    return nullptr;
}

class RealTextMetrics : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto view = std::make_unique<eng::View>("test", eng::Size(kWidth, kHeight));
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FixedHeight);
        eng::Stage::instance().setView(std::move(view));
        eng::TextMetrics::setCurrent(&metrics);
        renderer = SdlRenderer::offscreen(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        eng::TextMetrics::setCurrent(nullptr);
        SceneTest::TearDown();
    }
    void draw() {
        frames(1);
        renderer->render(eng::Stage::instance().drawList(), *eng::Stage::instance().getView());
    }
    float pointsPerPixel() const { return 1.f / renderer->scale(); }

    SdlTextMetrics metrics;
    std::unique_ptr<SdlRenderer> renderer;
};

struct MeasureCase {
    const char* name;
    const char* text;
    const char* font;
    float size;
    float wrapWidth;
    eng::TextAlignment alignment;
};

TEST_F(RealTextMetrics, ALabelIsAsWideAndAsHighAsItsDrawnText) {
    const MeasureCase cases[] = {
        {"goal", "Earn 27", fontMain, 45, 0, eng::TextAlignment::Left},
        {"unit", "coins", fontMain, 45, 0, eng::TextAlignment::Right},
        {"percentages", "+5%", fontSecond, 25, 0, eng::TextAlignment::Center},
        {"sentence", "Tap the order bubble to see the recipe.", fontMain, 22, 0, eng::TextAlignment::Left},
        {"system font", "Not enough coins!", fontSystem, 30, 0, eng::TextAlignment::Left},
        {"Han in the system font", "\xe9\x9d\xa2\xe6\x9d\xa1 27", fontSystem, 30, 0, eng::TextAlignment::Left},
        {"wrapped", "Spend coins on kitchen upgrades and capsules.", fontMain, 22, 200, eng::TextAlignment::Center},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Label* label = eng::Label::createWithTTF(c.text, c.font, c.size, eng::Size(c.wrapWidth, 0), c.alignment);
        label->setPosition(eng::Vec2(320, 568));
        scene->addChild(label);
        draw();
        const eng::DrawCommand* command = commandOf(eng::Stage::instance().drawList(), label);
        ASSERT_NE(command, nullptr);
        eng::Rect drawn;
        ASSERT_TRUE(renderer->drawnTextBounds(*command, drawn));
        float widest = 0.f;
        for (const eng::Label::Line& line : label->getLines()) widest = std::max(widest, line.width);
        EXPECT_EQ(label->getLineCount() > 1, c.wrapWidth > 0);
        EXPECT_NEAR(drawn.size.width, widest, pointsPerPixel()) << c.text;
        EXPECT_NEAR(drawn.size.height, label->getContentSize().height, pointsPerPixel()) << c.text;
        label->removeFromParent();
    }
}

// A window narrower than the design's 9:16 shows all of it with bands: its points are
// fewer pixels than the frame's height alone would give, and the measure takes the same.
TEST_F(RealTextMetrics, AWindowTooNarrowForTheDesignMeasuresAtTheScaleItDraws) {
    constexpr int kNarrowWidth = 360, kTallHeight = 800;
    auto view = std::make_unique<eng::View>("narrow", eng::Size(kNarrowWidth, kTallHeight));
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FixedHeightShowAll);
    eng::Stage::instance().setView(std::move(view));
    ASSERT_TRUE(renderer->resizeOffscreen(kNarrowWidth, kTallHeight));
    eng::Label* label = eng::Label::createWithTTF("Tap the order bubble to see the recipe.", fontMain, 45);
    label->setPosition(eng::Vec2(320, 568));
    scene->addChild(label);
    draw();
    ASSERT_FLOAT_EQ(renderer->scale(), float(kNarrowWidth) / kDesignWidth);
    const eng::DrawCommand* command = commandOf(eng::Stage::instance().drawList(), label);
    ASSERT_NE(command, nullptr);
    eng::Rect drawn;
    ASSERT_TRUE(renderer->drawnTextBounds(*command, drawn));
    EXPECT_NEAR(drawn.size.width, label->getContentSize().width, pointsPerPixel());
}

// The goal banner as the level opens with it, in a script's screenshot: its parts are
// drawn as wide as they were placed, one after the other without touching.
class GoalBanner : public runner_test::RunnerTest {};

TEST_F(GoalBanner, PartsAreDrawnWhereTheyWerePlacedWithoutOverlapping) {
    eng::FileService::instance().setWritablePath(folder.path());
    testing_support::pastTheTutorials().write();
    const std::string script = std::string(runner_test::kToTheMap) +
                               "wait 1\n"
                               "tap-text 5\n"
                               "until frame checkedBtn_1.png\n"
                               "wait 1\n"
                               "tap-frame checkedBtn_1.png\n"
                               "until scene InGameScene within 5\n"
                               "until text coins within 5\n"
                               "wait 1\n"
                               "shot " +
                               folder.path() + "banner.png\n";
    ScriptRunner::Setup setup = scriptSetup();
    setup.screen = eng::Size(kWidth, kHeight);
    bool shot = false;
    const auto observer = [&](const std::string&, SdlRenderer& renderer, const eng::DrawList& list) {
        shot = true;
        const eng::Label* earn = nullptr;
        for (const eng::DrawCommand& c : list.commands())
            if (const auto* l = dynamic_cast<const eng::Label*>(c.node); l && l->getString() == "Earn") earn = l;
        ASSERT_NE(earn, nullptr);
        // The banner's labels in the order they were placed: "Earn", the goal, "coins".
        std::vector<const eng::Label*> parts;
        for (const eng::Node* n : earn->getParent()->getChildren())
            if (const auto* l = dynamic_cast<const eng::Label*>(n)) parts.push_back(l);
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[2]->getString(), "coins");
        std::vector<eng::Rect> boxes;
        for (const eng::Label* part : parts) {
            const eng::DrawCommand* c = commandOf(list, part);
            ASSERT_NE(c, nullptr) << part->getString();
            eng::Rect box;
            ASSERT_TRUE(drawnBox(renderer, *c, box)) << part->getString();
            const eng::Rect placed = c->world.applyToRect(eng::Rect(0, 0, c->size.width, c->size.height));
            EXPECT_NEAR(box.size.width, placed.size.width, 1.f / renderer.scale()) << part->getString();
            boxes.push_back(box);
        }
        EXPECT_LT(boxes[0].maxX(), boxes[1].minX()) << "\"Earn\" reaches into the goal";
        EXPECT_LT(boxes[1].maxX(), boxes[2].minX()) << "the goal reaches into \"coins\"";
    };
    EXPECT_EQ(play(script, setup, observer), ScriptRunner::kExitDone) << wholeLog();
    EXPECT_TRUE(shot) << wholeLog();
}

}  // namespace
