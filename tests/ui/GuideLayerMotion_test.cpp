// How the tutorial overlay moves over frames: entrances, arrow swings, the delayed
// arrow with its cut-out, and the motions on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/ClippingNode.h"
#include "engine/ColorLayer.h"
#include "GuideOverlayFixture.h"

namespace guide_test {
namespace {

// --- entrances ---

struct EntranceCase {
    int step;
    float seconds;
    // A falling distance, so the part ends at start.y minus this times kTop. For step 1 that is
    // 0.0924 * 1136, about 105 units.
    float drop;  // of the top y
};

// The three duration and drop pairs here are those of motion types 1, 4 and 5 in kMotions, so
// retiming one of those motions means changing both tables.
const EntranceCase kEntrances[] = {
    {1, 0.3f, 0.0924f},  {2, 0.3f, 0.0924f},   {3, 0.3f, 0.0924f},   {4, 0.3f, 0.0924f},
    {7, 0.25f, 0.029f},  {8, 0.25f, 0.029f},   {9, 0.25f, 0.029f},   {10, 0.25f, 0.029f},
    {15, 0.25f, 0.029f}, {11, 0.25f, 0.0563f}, {12, 0.25f, 0.0563f}, {19, 0.3f, 0.0924f},
};

class Entrance : public GuideOverlay, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(Entrance, FadesInWhileDropping) {
    const EntranceCase& e = GetParam();
    GuideLayer* g = show(e.step);
    ASSERT_NE(g, nullptr);
    // Held as plain nodes so that the sprite, the nine-slice box and the label go through one
    // loop; each must run the same entrance.
    eng::Node* parts[] = {character(g), box(g), text(g)};
    eng::Vec2 start[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(parts[i], nullptr);
        // Read before any frame has run, so this is the raised starting place and not the final
        // one.
        start[i] = parts[i]->getPosition();
    }
    // Halfway, both opacity and height must lie strictly between their ends. That catches a part
    // that jumps straight to its goal as well as one that has not begun.
    h->stepSeconds(e.seconds / 2.f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(parts[i]->getOpacity(), 50);
        EXPECT_LT(parts[i]->getOpacity(), 255);
        EXPECT_LT(parts[i]->getPositionY(), start[i].y);
        EXPECT_GT(parts[i]->getPositionY(), start[i].y - e.drop * kTop);
    }
    // The extra 0.05 s carries the run past the end of the action, so that it has also been
    // removed by the time the running actions are counted.
    h->stepSeconds(e.seconds / 2.f + 0.05f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i]->getOpacity(), 255) << testing_support::Harness::describe(parts[i]);
        EXPECT_TRUE(near(parts[i]->getPosition(), eng::Vec2(start[i].x, start[i].y - e.drop * kTop)))
            << testing_support::Harness::describe(parts[i]);
        EXPECT_EQ(parts[i]->getNumberOfRunningActions(), 0u);
    }
}

// The names come from the step alone, and gtest wants them unique, so a step may have only one row
// in the table.
INSTANTIATE_TEST_SUITE_P(StepsWithEntrance, Entrance, ::testing::ValuesIn(kEntrances),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

using StillEntrance = GuideOverlay;

TEST_F(StillEntrance, StepsWithoutEntranceStayPut) {
    // These are the steps from 1 to 20 that have no row in kEntrances. A step that gains an
    // entrance has to move from this list to that table.
    for (int step : {5, 6, 13, 14, 16, 17, 18, 20}) {
        GuideLayer* g = show(step);
        ASSERT_NE(g, nullptr);
        const eng::Vec2 where = character(g)->getPosition();
        const eng::Vec2 boxAt = box(g)->getPosition();
        h->stepSeconds(1.0);
        // Compared exactly, without the tolerance of near(), since a part with no motion must not
        // drift at all.
        EXPECT_EQ(character(g)->getPosition(), where) << "step " << step;
        EXPECT_EQ(box(g)->getPosition(), boxAt) << "step " << step;
        EXPECT_EQ(text(g)->getOpacity(), 255) << "step " << step;
        // Each overlay goes before the next is built, so two never lie over each other in the
        // scene.
        g->removeFromParent();
    }
}

// --- arrows ---

struct ArrowCase {
    int step;
    // True when the arrow is built invisible and shows only after a wait. The ten such steps are
    // split between kMasks and the list in NoCutOut.
    bool delayed;
    char axis;  // 'y' swings down first, 'x' right first
};

const ArrowCase kArrows[] = {
    {2, true, 'y'},   {3, true, 'y'},   {5, false, 'x'},  {6, false, 'y'}, {7, true, 'y'},   {8, true, 'y'},
    {9, true, 'x'},   {10, true, 'x'},  {11, true, 'x'},  {12, true, 'y'}, {14, false, 'y'}, {15, true, 'x'},
    {16, false, 'x'}, {17, false, 'y'}, {18, false, 'x'}, {19, true, 'y'}, {20, false, 'y'},
};

class ArrowSwing : public GuideOverlay, public ::testing::WithParamInterface<std::tuple<ArrowCase, float>> {
protected:
    // The width has to reach the fixture's constructor, because SetUp sizes the harness from it.
    // GetParam() can already be read at this point.
    ArrowSwing() : GuideOverlay(std::get<1>(GetParam())) {}
};

TEST_P(ArrowSwing, ShowsOnTimeAndSwingsForever) {
    const ArrowCase& a = std::get<0>(GetParam());
    GuideLayer* g = show(a.step);
    ASSERT_NE(g, nullptr);
    eng::Sprite* pointer = arrow(g);
    ASSERT_NE(pointer, nullptr);
    const eng::Vec2 rest = pointer->getPosition();
    // About 15 units: 0.0132 * 1136.
    const float swing = 0.0132f * kTop;

    if (a.delayed) {
        // The two steps bracket the delay: still hidden and unmoved at 0.2 s, fully shown at 0.3
        // s.
        h->stepSeconds(0.2);
        EXPECT_EQ(pointer->getOpacity(), 0);
        EXPECT_EQ(pointer->getPosition(), rest);
        h->stepSeconds(0.1);
    }
    // For an arrow without delay no frame has run yet, so it must be opaque as soon as it is
    // built.
    EXPECT_EQ(pointer->getOpacity(), 255);

    // The extremes start at the resting place, so a swing to one side only leaves the opposite
    // extreme equal to rest.
    float lowX = rest.x, highX = rest.x, lowY = rest.y, highY = rest.y;
    // Two seconds at sixty frames a second, which holds about four swings of 0.25 s out and 0.25 s
    // back.
    for (int frame = 0; frame < 120; ++frame) {
        h->step();
        lowX = std::min(lowX, pointer->getPositionX());
        highX = std::max(highX, pointer->getPositionX());
        lowY = std::min(lowY, pointer->getPositionY());
        highY = std::max(highY, pointer->getPositionY());
    }
    if (a.axis == 'y') {
        // The extremes are only sampled once a frame, so they get a wider tolerance than kTol. The
        // other axis must not move at all and is compared exactly.
        EXPECT_NEAR(lowY, rest.y - swing, 0.05f);
        EXPECT_NEAR(highY, rest.y, 0.05f);
        EXPECT_EQ(lowX, rest.x);
        EXPECT_EQ(highX, rest.x);
    } else {
        EXPECT_NEAR(highX, rest.x + swing, 0.05f);
        EXPECT_NEAR(lowX, rest.x, 0.05f);
        EXPECT_EQ(lowY, rest.y);
        EXPECT_EQ(highY, rest.y);
    }
    h->stepSeconds(20.0);
    // Still one action after a long run: the swing has neither ended nor been started a second
    // time.
    EXPECT_EQ(pointer->getNumberOfRunningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(StepsWithArrow, ArrowSwing,
                         ::testing::Combine(::testing::ValuesIn(kArrows), ::testing::Values(640.f, 720.f)),
                         [](const auto& info) {
                             // Gives names such as Step2Width640. The cast to int matters, because
                             // a float would print as 640.000000 and gtest does not accept a dot
                             // in a name.
                             return "Step" + std::to_string(std::get<0>(info.param).step) + "Width" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

// --- cut-outs ---

struct MaskCase {
    int step;
    const char* picture;
    Where at;
    float scaleX;
};

// The two kinds of place react differently to the width, which is why both widths are run. Step 2
// at 'R' 0.3469 lies at x 222 on 640 and about 249.8 on 720, while step 11 at 'c' -0.1778 moves
// from about 118 to 158, half the added width.
const MaskCase kMasks[] = {
    {2, "mask_checked.png", {'R', 0.3469f, 0.2861f}, 1.f},         {3, "mask_play.png", {'c', 0.f, 0.4674f}, 1.f},
    {11, "mask_achievement.png", {'c', -0.1778f, 0.3178f}, 1.f},   {12, "mask_award.png", {'c', 0.1585f, 0.64f}, 1.f},
    {19, "mask_achievement.png", {'c', -0.0185f, 0.3231f}, 0.85f},
};

class CutOut : public GuideOverlay, public ::testing::WithParamInterface<std::tuple<MaskCase, float>> {
protected:
    CutOut() : GuideOverlay(std::get<1>(GetParam())) {}
};

TEST_P(CutOut, DimsAllButTheMaskWithTheArrow) {
    const MaskCase& m = std::get<0>(GetParam());
    GuideLayer* g = show(m.step);
    ASSERT_NE(g, nullptr);
    // The cut-out keeps the arrow's timing: absent at 0.2 s, there at 0.3 s.
    h->stepSeconds(0.2);
    EXPECT_EQ(mask(g), nullptr);
    h->stepSeconds(0.1);
    auto* clip = dynamic_cast<eng::ClippingNode*>(mask(g));
    ASSERT_NE(clip, nullptr) << h->dumpTree(g);
    EXPECT_EQ(withTag(g, GuideLayer::TAG_MASK), 1);
    EXPECT_EQ(clip->getLocalZOrder(), 0);
    // Inverted, the node draws its child everywhere except where the stencil is. Without this only
    // the hole itself would be dimmed.
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.f);

    auto* stencil = dynamic_cast<eng::Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getSpriteFrameName(), m.picture);
    EXPECT_TRUE(near(stencil->getPosition(), at(m.at))) << testing_support::Harness::describe(stencil);
    // Only the width is narrowed. For step 19 the 160 by 120 picture becomes 136 by 120.
    EXPECT_FLOAT_EQ(stencil->getScaleX(), m.scaleX);
    EXPECT_FLOAT_EQ(stencil->getScaleY(), 1.f);

    ASSERT_EQ(clip->getChildrenCount(), 1u);
    auto* dim = dynamic_cast<eng::ColorLayer*>(clip->getChildren()[0]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getColor4B(), kDim);
    EXPECT_EQ(dim->getContentSize(), eng::Size(width, kTop));
    EXPECT_EQ(dim->getPosition(), eng::Vec2());

    // Drawn under the character, the box, the arrow and the text.
    for (int tag : {1, 2, 3, 4}) EXPECT_GT(g->getChildByTag(tag)->getLocalZOrder(), clip->getLocalZOrder());
    // Long after the delay there is still one cut-out, so the delayed build did not repeat and
    // stack a second dim layer.
    h->stepSeconds(2.0);
    EXPECT_EQ(withTag(g, GuideLayer::TAG_MASK), 1);
}

INSTANTIATE_TEST_SUITE_P(StepsWithCutOut, CutOut,
                         ::testing::Combine(::testing::ValuesIn(kMasks), ::testing::Values(640.f, 720.f)),
                         [](const auto& info) {
                             return "Step" + std::to_string(std::get<0>(info.param).step) + "Width" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

using NoCutOut = GuideOverlay;

TEST_F(NoCutOut, DelayedArrowsWithoutMaskDimNothing) {
    // The delayed steps of kArrows that have no row in kMasks.
    for (int step : {7, 8, 9, 10, 15}) {
        GuideLayer* g = show(step);
        ASSERT_NE(g, nullptr);
        h->stepSeconds(1.0);
        EXPECT_EQ(mask(g), nullptr) << "step " << step;
        // Searched by kind as well as by tag, so a cut-out added under some other tag is found
        // too.
        EXPECT_EQ(h->findByKind("ClippingNode", g).size(), 0u);
        g->removeFromParent();
    }
}

// --- the delayed arrow reads the step when it shows ---

struct LateStepCase {
    const char* name;
    // The step the overlay is laid out for. Each one used here has a delayed arrow, so something
    // is still pending when the step changes.
    int built;
    int stepWhenShown;
    const char* mask;  // null: none
    Where maskAt;
    char axis;  // 'y', 'x' or '-' for a still arrow
};

// Step 5 swings its arrow when built directly, yet it is not among the delayed steps, so an arrow
// that shows late under it stays still. The last row goes the other way: step 9 has no mask of its
// own and gains that of step 19.
const LateStepCase kLateSteps[] = {
    {"ToAnotherDelayedStepWithoutMask", 2, 9, nullptr, {'c', 0, 0}, 'x'},
    {"ToAStepOutsideTheLists", 2, 5, nullptr, {'c', 0, 0}, '-'},
    {"ToNoStep", 11, 0, nullptr, {'c', 0, 0}, '-'},
    {"ToAnotherMaskedStep", 2, 3, "mask_play.png", {'c', 0.f, 0.4674f}, 'y'},
    {"ToTheNarrowedMask", 9, 19, "mask_achievement.png", {'c', -0.0185f, 0.3231f}, 'y'},
};

class LateStep : public GuideOverlay, public ::testing::WithParamInterface<LateStepCase> {};

TEST_P(LateStep, MaskAndMotionFollowTheNewStep) {
    const LateStepCase& c = GetParam();
    GuideLayer* g = show(c.built);
    ASSERT_NE(g, nullptr);
    eng::Sprite* pointer = arrow(g);
    ASSERT_NE(pointer, nullptr);
    const eng::Vec2 rest = pointer->getPosition();
    h->stepSeconds(0.1);
    // Only the stored step changes and nothing is rebuilt, so the arrow keeps the place it got
    // from the built step while its mask and motion come from the new one.
    GameData::getInstance()->guideStep = c.stepWhenShown;
    h->stepSeconds(0.2);
    // The arrow shows whatever the new step is, even 0; only the mask and the motion depend on it.
    EXPECT_EQ(pointer->getOpacity(), 255);
    auto* clip = dynamic_cast<eng::ClippingNode*>(mask(g));
    if (!c.mask) {
        EXPECT_EQ(clip, nullptr);
    } else {
        ASSERT_NE(clip, nullptr);
        auto* stencil = dynamic_cast<eng::Sprite*>(clip->getStencil());
        ASSERT_NE(stencil, nullptr);
        EXPECT_EQ(stencil->getSpriteFrameName(), c.mask);
        EXPECT_TRUE(near(stencil->getPosition(), at(c.maskAt)));
    }
    // The arrow appeared between 0.2 and 0.3 s, so it is now 0.25 to 0.35 s into a swing of half a
    // second and surely away from rest. How far is uncertain, hence only the direction is checked.
    h->stepSeconds(0.25);
    const eng::Vec2 moved = pointer->getPosition();
    switch (c.axis) {
        case 'y':
            EXPECT_LT(moved.y, rest.y);
            EXPECT_EQ(moved.x, rest.x);
            break;
        case 'x':
            EXPECT_GT(moved.x, rest.x);
            EXPECT_EQ(moved.y, rest.y);
            break;
        default:
            EXPECT_EQ(moved, rest);
            EXPECT_EQ(pointer->getNumberOfRunningActions(), 0u);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(StepChangedBeforeTheArrow, LateStep, ::testing::ValuesIn(kLateSteps),
                         [](const auto& info) { return std::string(info.param.name); });

using DelayedArrow = GuideOverlay;

TEST_F(DelayedArrow, DoesNothingOnceTheOverlayIsCleared) {
    GuideLayer* g = show(12);
    ASSERT_NE(g, nullptr);
    h->stepSeconds(0.1);
    // Called while the arrow is still pending; the wait below then runs well past the moment it
    // would have shown.
    g->removeAdd();
    h->stepSeconds(0.5);
    EXPECT_EQ(g->getChildrenCount(), 0u) << h->dumpTree(g);
    // Called straight, too.
    g->delayCreateArrows(0.f);
    // With no arrow left to show, the call must add nothing, neither an arrow nor a mask.
    EXPECT_EQ(g->getChildrenCount(), 0u);
}

TEST_F(DelayedArrow, CountsFromTheLatestBuild) {
    GuideLayer* g = show(2);
    ASSERT_NE(g, nullptr);
    h->stepSeconds(0.15);
    GameData::getInstance()->guideStep = 3;
    // A rebuild has to restart the wait. If the first build's timer survived, the arrow would
    // already be visible at the next check.
    g->createGuideWithType(3);
    h->stepSeconds(0.15);  // 0.3 s after the first build, 0.15 s after this one
    EXPECT_EQ(arrow(g)->getOpacity(), 0);
    EXPECT_EQ(mask(g), nullptr);
    // Now 0.27 s after the second build. With the 0.2 s check in the arrow test, this pins the
    // delay between 0.2 and 0.27 s.
    h->stepSeconds(0.12);
    EXPECT_EQ(arrow(g)->getOpacity(), 255);
    ASSERT_NE(mask(g), nullptr);
    EXPECT_EQ(withTag(g, GuideLayer::TAG_MASK), 1);
}

TEST_F(DelayedArrow, AnImmediateArrowBuiltMeanwhileGetsOneMotion) {
    GuideLayer* g = show(2);
    ASSERT_NE(g, nullptr);
    h->stepSeconds(0.1);
    // The caller forgot to move guideStep on: the old pending arrow must not touch the new one.
    g->createGuideWithType(6);
    h->stepSeconds(0.5);
    // Had the pending call still run, it would have read step 2 and given this arrow a second
    // swing and a mask.
    EXPECT_EQ(arrow(g)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(mask(g), nullptr);
}

// --- the motions on their own ---

using Motions = GuideOverlay;

TEST_F(Motions, UnknownTypesDoNothing) {
    GuideLayer* g = show(0);
    ASSERT_NE(g, nullptr);
    // Motion types are numbered apart from steps: 6 is a valid step but lies just past the last
    // type, 5.
    for (int type : {0, 6, -1, 100}) {
        eng::Sprite* node = eng::Sprite::createWithSpriteFrameName("arrows_down.png");
        g->addChild(node);
        g->playActionWithType(type, node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "type " << type;
    }
    // A valid type with no node. There is nothing to compare; the call only has to return.
    g->playActionWithType(1, nullptr);
}

struct MotionCase {
    int type;
    float seconds;
    eng::Vec2 offset;  // of the top y
    // True for the one-way entrances, which end at the offset; false for the swings, which come
    // back and repeat.
    bool fades;
};

const MotionCase kMotions[] = {
    {1, 0.3f, {0.f, -0.0924f}, true}, {2, 0.25f, {0.f, -0.0132f}, false}, {3, 0.25f, {0.0132f, 0.f}, false},
    {4, 0.25f, {0.f, -0.029f}, true}, {5, 0.25f, {0.f, -0.0563f}, true},
};

class Motion : public GuideOverlay, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(Motion, MovesByItsOffset) {
    const MotionCase& m = GetParam();
    GuideLayer* g = show(0);
    ASSERT_NE(g, nullptr);
    eng::Sprite* node = eng::Sprite::createWithSpriteFrameName("protagonist.png");
    node->setPosition(eng::Vec2(200, 500));
    // Neither end of the range, so a fade has some way to go to 255 and a swing that touched the
    // opacity would show.
    node->setOpacity(50);
    g->addChild(node);
    g->playActionWithType(m.type, node);
    h->stepSeconds(m.seconds);
    // From (200, 500), type 1 must reach y of about 395 and type 3 x of about 215.
    EXPECT_TRUE(near(node->getPosition(), eng::Vec2(200 + m.offset.x * kTop, 500 + m.offset.y * kTop)))
        << testing_support::Harness::describe(node);
    EXPECT_EQ(node->getOpacity(), m.fades ? 255 : 50);
    // The same time again tells the two kinds apart: an entrance has finished, while a swing is
    // back at its start and still running.
    h->stepSeconds(m.seconds);
    if (m.fades) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    } else {
        EXPECT_TRUE(near(node->getPosition(), eng::Vec2(200, 500)));  // and back
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, Motion, ::testing::ValuesIn(kMotions),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

}  // namespace
}  // namespace guide_test
