// The view's policies: what part of a 640 x 1136 design a frame shows, and where its
// points lie in the frame's pixels (bands on frames too tall for the design).
#include <gtest/gtest.h>

#include "engine/View.h"

using eng::ResolutionPolicy;
using eng::Size;
using eng::Vec2;
using eng::View;

namespace {

struct FitCase {
    const char* name;
    ResolutionPolicy policy;
    Size frame;
    Size visible;
    float scale;    // pixels per design point
    float originY;  // the pixel row of design y 0
};

class ViewFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewFit, VisibleSizeAndPixelsFollowThePolicy) {
    const FitCase& c = GetParam();
    View view("t", c.frame);
    view.setDesignResolutionSize(640, 1136, c.policy);
    EXPECT_FLOAT_EQ(view.getVisibleSize().width, c.visible.width);
    EXPECT_FLOAT_EQ(view.getVisibleSize().height, c.visible.height);
    EXPECT_EQ(view.getVisibleOrigin(), Vec2(0, 0));
    const View::PixelMap map = view.pixelMap();
    EXPECT_FLOAT_EQ(map.scale, c.scale);
    EXPECT_FLOAT_EQ(map.origin.x, 0.f);
    EXPECT_FLOAT_EQ(map.origin.y, c.originY);
    // The visible rectangle covers the frame's width, and its height but for the bands.
    const eng::Rect pixels = view.visiblePixels(c.frame);
    EXPECT_FLOAT_EQ(pixels.minX(), 0.f);
    EXPECT_NEAR(pixels.size.width, c.frame.width, 1e-3f);
    EXPECT_FLOAT_EQ(pixels.maxY(), c.originY);
    EXPECT_NEAR(pixels.size.height, c.visible.height * c.scale, 1e-3f);
}

constexpr auto kFixed = ResolutionPolicy::FixedHeight;
constexpr auto kShowAll = ResolutionPolicy::FixedHeightShowAll;

INSTANTIATE_TEST_SUITE_P(
    Frames, ViewFit,
    ::testing::Values(
        // At the design's aspect or wider, and at 9:16 (one point short): the fixed height.
        FitCase{"ShowAllDesign", kShowAll, {640, 1136}, {640, 1136}, 1.f, 1136.f},
        FitCase{"ShowAll1080x1920", kShowAll, {1080, 1920}, {639, 1136}, 1920.f / 1136.f, 1920.f},
        FitCase{"ShowAll405x720", kShowAll, {405, 720}, {639, 1136}, 720.f / 1136.f, 720.f},
        FitCase{"ShowAll720x1136", kShowAll, {720, 1136}, {720, 1136}, 1.f, 1136.f},
        FitCase{"ShowAll768x1024", kShowAll, {768, 1024}, {852, 1136}, 1024.f / 1136.f, 1024.f},
        // Taller: the width fits, bands of whole pixels above and below.
        FitCase{"ShowAll1080x2400", kShowAll, {1080, 2400}, {640, 1136}, 1080.f / 640.f, 2400.f - 241.f},
        FitCase{"ShowAll720x1600", kShowAll, {720, 1600}, {640, 1136}, 720.f / 640.f, 1600.f - 161.f},
        FitCase{"ShowAll600x1136", kShowAll, {600, 1136}, {640, 1136}, 600.f / 640.f, 1136.f - 35.f},
        // The plain fixed height cuts the width of a tall frame.
        FitCase{"Fixed1080x2400", kFixed, {1080, 2400}, {511.2f, 1136}, 2400.f / 1136.f, 2400.f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(ViewPixels, TouchesMapThroughTheBands) {
    View view("t", Size(1080, 2400));
    view.setDesignResolutionSize(640, 1136, kShowAll);
    const View::PixelMap map = view.pixelMap();
    // The design's corners lie on the band edges: rows 241 to 2159 of 2400.
    EXPECT_EQ(map.toPixels(Vec2(0, 0)), Vec2(0, 2159));
    EXPECT_FLOAT_EQ(map.toPixels(Vec2(640, 1136)).x, 1080.f);
    EXPECT_NEAR(map.toPixels(Vec2(640, 1136)).y, 2159.f - 1917.f, 1e-3f);
    for (const Vec2 p : {Vec2(0, 0), Vec2(58, 376), Vec2(600, 80), Vec2(640, 1136), Vec2(320.5f, 568.25f)}) {
        const Vec2 back = map.toDesign(map.toPixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // A touch in a band lies outside the design: below its bottom, above its top.
    EXPECT_LT(map.toDesign(Vec2(540, 2300)).y, 0.f);
    EXPECT_GT(map.toDesign(Vec2(540, 100)).y, 1136.f);
}

TEST(ViewPixels, ASurfaceOfItsOwnSizeFollowsTheSameRule) {
    // A renderer's surface may differ from the frame: the rule is applied to its size.
    View view("t", Size(640, 1136));
    view.setDesignResolutionSize(640, 1136, kShowAll);
    const View::PixelMap tall = view.pixelMap(Size(320, 800));
    EXPECT_FLOAT_EQ(tall.scale, 0.5f);
    EXPECT_EQ(tall.origin, Vec2(0, 800 - 116));
    const View::PixelMap design = view.pixelMap(Size(320, 568));
    EXPECT_FLOAT_EQ(design.scale, 0.5f);
    EXPECT_EQ(design.origin, Vec2(0, 568));
}

TEST(ViewPixels, AFrameSizeChangeIsSeenAtOnce) {
    View view("t", Size(640, 1136));
    view.setDesignResolutionSize(640, 1136, kShowAll);
    view.setFrameSize(Size(720, 1600));
    EXPECT_EQ(view.getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(view.pixelMap().origin, Vec2(0, 1439));
    view.setFrameSize(Size(720, 1136));
    EXPECT_EQ(view.getVisibleSize(), Size(720, 1136));
    EXPECT_EQ(view.pixelMap().origin, Vec2(0, 1136));
}

}  // namespace
