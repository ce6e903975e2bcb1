/*
 * Checks how points given on the 640 x 1136 design map to the visible area of differently shaped
 * screens, and pins the shared fonts and colours. The position tests boot a Harness with a frame
 * size and then read Utils or VisibleRect, whose answers depend on the view that is current at
 * that moment, so the boot has to come first. Tables of cases go through expectPositions, while
 * single checks call the operations directly. Expected values are written out as numbers, so the
 * tests do not repeat the arithmetic they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Stage.h"
#include "engine/View.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

using PosOp = eng::Vec2 (Utils::*)(float, float);

// The operation is held as a member pointer, so one loop can run rows for different operations.
// Both points are in design units, not in pixels of the frame.
struct PosCase {
    const char* name;
    PosOp op;
    eng::Vec2 design;
    eng::Vec2 expected;
};

std::string show(eng::Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// The screen is a frame size in pixels, of which mainly the shape matters: the expected points are
// in visible units. The harness lives until the function returns, so a caller that wants to read
// the view afterwards must boot its own.
void expectPositions(eng::Size screen, const std::vector<PosCase>& cases) {
    Harness h{Harness::Options(screen)};
    h.boot();
    Utils* utils = Utils::getInstance();
    const std::string at = " on " + std::to_string(int(screen.width)) + " x " + std::to_string(int(screen.height));
    for (const PosCase& c : cases) {
        const eng::Vec2 got = (utils->*c.op)(c.design.x, c.design.y);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name << show(c.design) << at;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name << show(c.design) << at;
    }
}
// With a frame 1136 high one pixel is one point, so for widths from 640 up the given width is also
// the visible width.
void expectPositions(float screenWidth, const std::vector<PosCase>& cases) {
    expectPositions(eng::Size(screenWidth, 1136), cases);
}

constexpr PosOp kRelative = &Utils::setRelativePos;
constexpr PosOp kAbsolute = &Utils::setAbsolutePos;
constexpr PosOp kRight = &Utils::setAbsoluteRightPos;
constexpr PosOp kLeft = &Utils::setAbsoluteLeftPos;

// Every operation on a spread of design points, each expected where it was given.
std::vector<PosCase> designPointsKept() {
    std::vector<PosCase> cases;
    // Centre, corners, points near both sides and one fractional x, which would show up any
    // rounding to whole points. With four operations this makes 24 cases.
    const std::vector<eng::Vec2> points = {{320, 568}, {0, 0}, {640, 1136}, {40, 100}, {600, 100}, {13.5f, 977}};
    const std::vector<std::pair<const char*, PosOp>> ops = {{"setRelativePos", kRelative},
                                                            {"setAbsolutePos", kAbsolute},
                                                            {"setAbsoluteRightPos", kRight},
                                                            {"setAbsoluteLeftPos", kLeft}};
    for (const auto& op : ops)
        for (eng::Vec2 p : points) cases.push_back({op.first, op.second, p, p});
    return cases;
}

TEST(PositionOperations, AtTheDesignWidthEveryOperationKeepsTheDesignPoint) {
    expectPositions(640, designPointsKept());
}

// These frames are narrower in shape than the design, for example 1080 / 2400 = 0.45 against 640 /
// 1136 = 0.563. Keeping the height at 1136 would show only 511.2 points of width and cut the sides
// off, so the full design rectangle is expected instead.
TEST(PositionOperations, APhoneTallerThanTheDesignShowsAllOfItAndKeepsEveryDesignPoint) {
    for (const eng::Size screen : {eng::Size(1080, 2400), eng::Size(720, 1600), eng::Size(600, 1136)}) {
        expectPositions(screen, designPointsKept());
        // The harness inside expectPositions is gone by now, so the visible rectangle needs a
        // newly booted one.
        Harness h{Harness::Options(screen)};
        h.boot();
        EXPECT_EQ(VisibleRect::getVisibleRect(), eng::Rect(0, 0, 640, 1136)) << screen.width << " x " << screen.height;
    }
}

// The width is 1136 * 1080 / 1920 = 639, one point short of the design. Right-bound points
// therefore move by the whole point, 600 to 599, and relative ones scale by 639 / 640.
TEST(PositionOperations, ANineBySixteenPhoneKeepsTheFixedHeight) {
    // 1080 x 1920 shows 639 points of width, as before: half a point off each side.
    expectPositions(eng::Size(1080, 1920), {
                                               {"setAbsolutePos", kAbsolute, {320, 568}, {319.5f, 568}},
                                               {"setRelativePos", kRelative, {640, 1136}, {639, 1136}},
                                               {"setAbsoluteRightPos", kRight, {600, 100}, {599, 100}},
                                               {"setAbsoluteLeftPos", kLeft, {40, 100}, {40, 100}},
                                           });
}

// The screen has 80 points more than the design. Absolute points move by half of that, right-bound
// ones by all of it, left-bound ones not at all, and relative ones scale by 720 / 640, so 160
// becomes 180. At x = 320 the absolute and relative rules both give 360, so only points off the
// centre tell them apart.
TEST(PositionOperations, AWiderScreenMovesPointsByTheirRule) {
    expectPositions(720, {
                             // The worked values.
                             {"setAbsolutePos", kAbsolute, {320, 568}, {360, 568}},
                             {"setRelativePos", kRelative, {320, 568}, {360, 568}},
                             {"setAbsoluteRightPos", kRight, {600, 100}, {680, 100}},
                             {"setAbsoluteLeftPos", kLeft, {40, 100}, {40, 100}},
                             // Away from the centre the four rules part ways.
                             {"setRelativePos", kRelative, {640, 1136}, {720, 1136}},
                             {"setRelativePos", kRelative, {160, 100}, {180, 100}},
                             {"setAbsolutePos", kAbsolute, {0, 0}, {40, 0}},
                             {"setAbsolutePos", kAbsolute, {640, 1136}, {680, 1136}},
                             {"setAbsoluteRightPos", kRight, {640, 50}, {720, 50}},
                             {"setAbsoluteRightPos", kRight, {0, 50}, {80, 50}},
                             {"setAbsoluteLeftPos", kLeft, {600, 1000}, {600, 1000}},
                         });
}

TEST(PositionOperations, ANarrowerScreenFollowsTheSameRules) {
    // 768 x 1024 shows 852 points of width at the fixed 1136 height.
    Harness h(Harness::Options(eng::Size(768, 1024)));
    h.boot();
    const float w = eng::Stage::instance().getVisibleSize().width;
    // The numbers below all follow from this width, so the test stops here if it is wrong. The
    // surplus is 852 - 640 = 212: absolute points gain 106, right-bound ones 212, and relative x
    // scales by 852 / 640.
    ASSERT_FLOAT_EQ(w, 852.f);
    Utils* u = Utils::getInstance();
    EXPECT_FLOAT_EQ(u->setAbsolutePos(320, 568).x, 426.f);
    EXPECT_FLOAT_EQ(u->setAbsolutePos(0, 568).x, 106.f);
    EXPECT_FLOAT_EQ(u->setRelativePos(320, 568).x, 426.f);
    EXPECT_FLOAT_EQ(u->setAbsoluteRightPos(600, 0).x, 812.f);
    EXPECT_FLOAT_EQ(u->setAbsoluteLeftPos(40, 0).x, 40.f);
    EXPECT_FLOAT_EQ(u->setRelativePos(320, 284).y, 284.f);
}

// No harness is booted here: getting the instance does not depend on a running stage.
TEST(PositionOperations, TheInstanceIsOneForTheProcess) {
    Utils* first = Utils::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Utils::getInstance(), first);
}

// The point is kept as a function, not a value, because the table is built before any harness
// boots and each width needs its own reading.
struct RectCase {
    const char* name;
    std::function<eng::Vec2()> point;
    eng::Vec2 at640;
    eng::Vec2 at720;
};

TEST(VisibleRectPoints, EdgesAndCentreOfTheVisibleRectangle) {
    const std::vector<RectCase> cases = {
        {"left", &VisibleRect::left, {0, 568}, {0, 568}},
        {"right", &VisibleRect::right, {640, 568}, {720, 568}},
        {"top", &VisibleRect::top, {320, 1136}, {360, 1136}},
        {"bottom", &VisibleRect::bottom, {320, 0}, {360, 0}},
        {"center", &VisibleRect::center, {320, 568}, {360, 568}},
    };
    for (float width : {640.f, 720.f}) {
        // Scoped to the loop body, so the first screen is torn down before the next width boots.
        Harness h(Harness::Options(eng::Size(width, 1136)));
        h.boot();
        const eng::Rect r = VisibleRect::getVisibleRect();
        EXPECT_EQ(r, eng::Rect(0, 0, width, 1136));
        for (const RectCase& c : cases) {
            const eng::Vec2 expected = width == 640.f ? c.at640 : c.at720;
            EXPECT_EQ(c.point(), expected) << c.name << " at width " << width << ": " << show(c.point());
        }
    }
}

// Guards against caching: the frame changes under a running harness without a second boot. A
// rectangle remembered from the first call would still give 720 for the right edge instead of 852,
// and 680 instead of 812 for the right-bound point.
TEST(VisibleRectPoints, EveryCallReadsTheViewAgain) {
    Harness h(Harness::Options(eng::Size(720, 1136)));
    h.boot();
    EXPECT_FLOAT_EQ(VisibleRect::right().x, 720.f);
    EXPECT_FLOAT_EQ(Utils::getInstance()->setAbsoluteRightPos(600, 100).x, 680.f);
    // The host reports a new frame (rotation, split screen): positions follow at once.
    eng::Stage::instance().getView()->setFrameSize(eng::Size(768, 1024));
    EXPECT_FLOAT_EQ(VisibleRect::right().x, 852.f);
    EXPECT_FLOAT_EQ(VisibleRect::center().x, 426.f);
    EXPECT_FLOAT_EQ(VisibleRect::top().y, 1136.f);
    EXPECT_FLOAT_EQ(Utils::getInstance()->setAbsoluteRightPos(600, 100).x, 812.f);
}

// Fonts are compared by their characters, since equal C strings may have different addresses. The
// palette is checked by index, and entries 1 and 3 are equal on purpose of the table's order, so
// neither can be dropped as a duplicate without moving the later ones.
TEST(SharedConstants, FontsAndColoursHaveTheirFixedValues) {
    EXPECT_STREQ(fontSystem, "");
    EXPECT_STREQ(fontMain, "fonts/BRLNSDB.TTF");
    EXPECT_STREQ(fontSecond, "fonts/corbelb.ttf");
    EXPECT_EQ(dimColor, eng::Color4B(0, 0, 0, 127));
    EXPECT_EQ(pressedTint, eng::Color3B(125, 125, 125));
    const eng::Color3B palette[] = {{154, 62, 1},  {142, 77, 15}, {97, 67, 38},    {142, 77, 15},
                                    {217, 50, 31}, {157, 89, 12}, {254, 248, 194}, {147, 30, 9}};
    // Has to stop the test on a mismatch: the loop runs to this constant, and a larger one would
    // read past the eight expected colours.
    ASSERT_EQ(kSharedPaletteSize, 8);
    for (int i = 0; i < kSharedPaletteSize; ++i) {
        EXPECT_EQ(sharedPalette[i], palette[i]) << "palette entry " << i;
    }
}

// The optional second argument chooses the font for English only and defaults to fontMain. For
// both Chinese languages it has no effect, and the system font comes back either way.
TEST(SharedConstants, FontForLanguageIsTrueTypeOnlyInEnglish) {
    EXPECT_STREQ(fontForLanguage(kLanguageEnglish), fontMain);
    EXPECT_STREQ(fontForLanguage(kLanguageEnglish, fontSecond), fontSecond);
    for (int language : {kLanguageSimplifiedChinese, kLanguageTraditionalChinese}) {
        EXPECT_STREQ(fontForLanguage(language), fontSystem) << language;
        EXPECT_STREQ(fontForLanguage(language, fontSecond), fontSystem) << language;
    }
}

}  // namespace
