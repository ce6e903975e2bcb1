// What each tutorial step draws when it is built, at the design width and a wider one.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/TextAlignment.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/StringLoader.h"
#include "ui/GuideLayer.h"
#include "GuideOverlayFixture.h"

namespace guide_test {
namespace {

// One row of expectations. boxWidth and boxHeight are factors on kBoxFrame, not pixels. entrance
// means the character, box and text start faint with an action running; delayed means the arrow
// starts invisible with none. In each row that has an arrow the two flags agree.
struct StepLook {
    int step;
    Where character;
    float boxWidth, boxHeight;
    Where box;
    bool entrance;
    const char* arrow;  // null: none
    Where arrowAt;
    bool delayed;
};

// Fills arrowAt in rows without an arrow; the arrow test returns before it would read it.
constexpr Where kNone{'c', 0.f, 0.f};

// clang-format off
const StepLook kSteps[] = {
    {1, {'c', -0.0871f, 0.7623f}, 1.3f, 1.58f, {'c', 0.f, 0.6276f}, true, nullptr, kNone, false},
    {2, {'R', 0.2656f, 0.6752f}, 1.05f, 1.2f, {'R', 0.3859f, 0.5484f}, true, "arrows_down.png", {'R', 0.3516f, 0.3732f}, true},
    {3, {'c', -0.0616f, 0.8257f}, 0.75f, 0.7f, {'c', -0.0273f, 0.7148f}, true, "arrows_down.png", {'c', 0.f, 0.5519f}, true},
    {4, {'c', -0.1787f, 0.8644f}, 1.f, 1.f, {'c', -0.1171f, 0.7474f}, true, nullptr, kNone, false},
    {5, {'c', -0.1875f, 0.8486f}, 0.79f, 0.8f, {'c', -0.1452f, 0.7412f}, false, "arrows_right.png", {'c', -0.007f, 0.7377f}, false},
    {6, {'c', -0.1901f, 0.7095f}, 0.79f, 0.8f, {'c', -0.1611f, 0.6021f}, false, "arrows_down.png", {'c', -0.1787f, 0.5352f}, false},
    {7, {'c', -0.1831f, 0.6646f}, 0.79f, 0.8f, {'c', -0.1523f, 0.5581f}, true, "arrows_down.png", {'c', -0.1408f, 0.4613f}, true},
    {8, {'c', 0.1356f, 0.6408f}, 0.79f, 0.8f, {'c', 0.1655f, 0.5352f}, true, "arrows_down.png", {'c', 0.206f, 0.4419f}, true},
    {9, {'c', -0.162f, 0.7711f}, 0.79f, 0.8f, {'c', -0.1329f, 0.6629f}, true, "arrows_right.png", {'c', 0.0079f, 0.6347f}, true},
    {10, {'c', -0.1417f, 0.728f}, 0.79f, 0.8f, {'c', -0.1144f, 0.6188f}, true, "arrows_right.png", {'c', 0.0282f, 0.5889f}, true},
    {11, {'c', 0.059f, 0.5044f}, 1.17f, 1.17f, {'c', 0.0968f, 0.3803f}, true, "arrows_left.png", {'c', -0.1109f, 0.3178f}, true},
    {12, {'c', -0.1056f, 0.6699f}, 1.24f, 1.17f, {'c', -0.037f, 0.5449f}, true, "arrows_top.png", {'c', 0.066f, 0.5783f}, true},
    {13, {'c', -0.1444f, 0.8442f}, 0.79f, 0.8f, {'c', -0.1153f, 0.7368f}, false, nullptr, kNone, false},
    {14, {'c', -0.1576f, 0.7535f}, 0.93f, 0.95f, {'c', -0.1083f, 0.64f}, false, "arrows_down.png", {'c', -0.0616f, 0.5678f}, false},
    {15, {'c', -0.162f, 0.7711f}, 0.79f, 0.8f, {'c', -0.1329f, 0.6629f}, true, "arrows_right.png", {'c', 0.0079f, 0.6347f}, true},
    {16, {'c', -0.0766f, 0.3002f}, 0.9f, 1.f, {'c', -0.0114f, 0.1849f}, false, "arrows_right.png", {'c', 0.1452f, 0.1813f}, false},
    {17, {'c', -0.1875f, 0.4305f}, 0.75f, 0.75f, {'c', -0.1637f, 0.3257f}, false, "arrows_down.png", {'c', -0.1593f, 0.2606f}, false},
    {18, {'c', -0.0801f, 0.5845f}, 0.8f, 0.9f, {'c', -0.0414f, 0.4736f}, false, "arrows_right.png", {'c', 0.1118f, 0.4718f}, false},
    {19, {'c', -0.1452f, 0.3548f}, 0.8f, 0.8f, {'c', -0.11f, 0.2456f}, true, "arrows_top.png", {'c', -0.0238f, 0.2333f}, true},
    {20, {'R', 0.3422f, 0.7711f}, 0.85f, 0.92f, {'R', 0.3125f, 0.6452f}, false, "arrows_top.png", {'R', 0.1125f, 0.7333f}, false},
};
// clang-format on

class StepBuild : public GuideOverlay, public ::testing::WithParamInterface<std::tuple<StepLook, float>> {
protected:
    // The screen width must reach the base constructor. GoogleTest sets the parameter before it
    // builds the fixture, so GetParam() can already be read here.
    StepBuild() : GuideOverlay(std::get<1>(GetParam())) {}
    const StepLook& look() const { return std::get<0>(GetParam()); }
};

// Runs for each row at both widths; at() turns a row's letter and fractions into a point for the
// width under test, so one row serves both.
TEST_P(StepBuild, PlacesCharacterAndTextBox) {
    const StepLook& s = look();
    GuideLayer* g = show(s.step);
    ASSERT_NE(g, nullptr);
    eng::Sprite* who = character(g);
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(who->getSpriteFrameName(), "protagonist.png");
    EXPECT_EQ(who->getLocalZOrder(), 1);
    EXPECT_TRUE(near(who->getPosition(), at(s.character))) << testing_support::Harness::describe(who);
    // Step 20 is the only one whose character is mirrored.
    EXPECT_EQ(who->isFlippedX(), s.step == 20);

    eng::NineSliceSprite* frame = box(g);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getSpriteFrameName(), "guide_box.png");
    EXPECT_EQ(frame->getLocalZOrder(), 2);
    EXPECT_TRUE(near(frame->getPosition(), at(s.box))) << testing_support::Harness::describe(frame);
    // The box is stretched by its preferred size: step 1 expects 1.3 times the frame's width and
    // 1.58 times its height.
    EXPECT_NEAR(frame->getPreferredSize().width, kBoxFrame.width * s.boxWidth, kTol);
    EXPECT_NEAR(frame->getPreferredSize().height, kBoxFrame.height * s.boxHeight, kTol);
}

TEST_P(StepBuild, WritesTheStepTextInTheBox) {
    const StepLook& s = look();
    GuideLayer* g = show(s.step);
    ASSERT_NE(g, nullptr);
    eng::Label* label = text(g);
    ASSERT_NE(label, nullptr);
    const std::string expected = ResourceLoader::getInstance()->getStringByKey(textKey(s.step).c_str());
    // A key without text gives an empty string on both sides, and the comparison below would then
    // pass, so an empty text is ruled out first.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(label->getString(), expected);
    EXPECT_EQ(label->getFontKind(), eng::Label::FontKind::TrueType);
    EXPECT_EQ(label->getFontFile(), "fonts/BRLNSDB.TTF");
    EXPECT_FLOAT_EQ(label->getFontSize(), 22.f);
    EXPECT_EQ(label->getColor(), (eng::Color3B{142, 77, 15}));
    EXPECT_EQ(label->getAlignment(), eng::TextAlignment::Center);
    EXPECT_EQ(label->getLocalZOrder(), 4);
    // The wrap width is 90% of the stretched box, not of the plain frame: step 2 gives 1.05 * 0.9
    // = 0.945 of the frame's width.
    EXPECT_NEAR(label->getDimensions().width, kBoxFrame.width * s.boxWidth * 0.9f, kTol);
    EXPECT_FLOAT_EQ(label->getDimensions().height, 0.f);
    EXPECT_TRUE(near(label->getPosition(), at(s.box)));
    // The wrap width keeps every line inside the box.
    for (const eng::Label::Line& line : label->getLines()) EXPECT_LE(line.width, label->getDimensions().width + kTol);
}

// An arrow without delay is opaque and already has one action. A delayed one is present from the
// start at opacity 0 with no action, so its waiting is not done by an action on the arrow itself.
TEST_P(StepBuild, ShowsItsArrowAtOnceOrHidden) {
    const StepLook& s = look();
    GuideLayer* g = show(s.step);
    ASSERT_NE(g, nullptr);
    eng::Sprite* pointer = arrow(g);
    if (!s.arrow) {
        EXPECT_EQ(g->getChildByTag(GuideLayer::TAG_ARROW), nullptr);
        return;
    }
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getSpriteFrameName(), s.arrow);
    EXPECT_EQ(pointer->getLocalZOrder(), 3);
    EXPECT_TRUE(near(pointer->getPosition(), at(s.arrowAt))) << testing_support::Harness::describe(pointer);
    EXPECT_EQ(pointer->getOpacity(), s.delayed ? 0 : 255);
    EXPECT_EQ(pointer->getNumberOfRunningActions(), s.delayed ? 0u : 1u);
}

TEST_P(StepBuild, DimsNothingAtBuildAndOnlyStepOneTakesTaps) {
    const StepLook& s = look();
    GuideLayer* g = show(s.step);
    ASSERT_NE(g, nullptr);
    // Holds even for step 3, whose cut-out is there after 0.3 s: a mask comes later, never with
    // the build.
    EXPECT_EQ(mask(g), nullptr);
    EXPECT_EQ(g->getChildByTag(101) != nullptr, s.step == 1);
    // Nothing of its own besides the step's elements.
    const std::size_t expected = 3u + (s.arrow ? 1u : 0u) + (s.step == 1 ? 1u : 0u);
    // Character, box and text make three. Step 1 has no arrow but the extra child tagged 101, so
    // 4; step 2 has an arrow, so 4; step 4 has neither, so 3.
    EXPECT_EQ(g->getChildrenCount(), expected) << h->dumpTree(g);
}

TEST_P(StepBuild, EntranceStartsFaint) {
    const StepLook& s = look();
    GuideLayer* g = show(s.step);
    ASSERT_NE(g, nullptr);
    // The value is read before any time passes, so 50 is the starting opacity of the entrance and
    // not a point on its way up.
    const std::uint8_t start = s.entrance ? 50 : 255;
    for (eng::Node* node :
         {static_cast<eng::Node*>(character(g)), static_cast<eng::Node*>(box(g)), static_cast<eng::Node*>(text(g))}) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getOpacity(), start) << testing_support::Harness::describe(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), s.entrance ? 1u : 0u);
    }
}

// GoogleTest wants unique names of letters, digits and underscores. The width is cast to int
// because to_string on a float would add a decimal point; step 7 at 720 becomes "Step7Width720".
std::string stepName(const ::testing::TestParamInfo<std::tuple<StepLook, float>>& info) {
    return "Step" + std::to_string(std::get<0>(info.param).step) + "Width" +
           std::to_string(static_cast<int>(std::get<1>(info.param)));
}

// Twenty rows at two widths make 40 cases for each of the five parameterised tests. A row added to
// kSteps is picked up without any change here.
INSTANTIATE_TEST_SUITE_P(EveryStep, StepBuild,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::Values(640.f, 720.f)), stepName);

// --- the build itself ---

using GuideBuild = GuideOverlay;

TEST_F(GuideBuild, LoadsTheGuideAtlas) {
    EXPECT_FALSE(ImageControl::bImageLoadFlag[42]);
    // Step 0 builds no children, so the atlas is loaded even when there is nothing to draw.
    show(0);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[42]);
}

TEST_F(GuideBuild, StepsOutsideTheTableBuildNothing) {
    // 0 and 21 sit just outside the steps 1 to 20; 99 and -1 are further off. The count is taken
    // again after half a second because arrows and masks can turn up after the build.
    for (int step : {0, 21, 99, -1}) {
        GuideLayer* g = show(step);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getChildrenCount(), 0u) << "step " << step;
        h->stepSeconds(0.5);
        EXPECT_EQ(g->getChildrenCount(), 0u) << "step " << step;
    }
}

TEST_F(GuideBuild, ABuildForNoStepClearsThePreviousOne) {
    GuideLayer* g = show(14);
    ASSERT_NE(g, nullptr);
    // The old elements are removed before the step is judged, so an unknown step leaves an empty
    // overlay and not the previous picture.
    g->createGuideWithType(0);
    EXPECT_EQ(g->getChildrenCount(), 0u) << h->dumpTree(g);
}

TEST_F(GuideBuild, RebuildingLeavesOnlyTheSecondStep) {
    GuideLayer* g = show(6);
    ASSERT_NE(g, nullptr);
    // Lets step 6 run for a moment, so the rebuild has to clear nodes that are already in motion.
    h->stepSeconds(0.1);
    GameData::getInstance()->guideStep = 7;
    g->createGuideWithType(7);
    // Exactly one node per tag: a leftover from step 6 would give two, and lookups by tag could
    // then return the old one.
    for (int tag : {1, 2, 3, 4}) EXPECT_EQ(withTag(g, tag), 1) << "tag " << tag;
    EXPECT_EQ(g->getChildrenCount(), 4u);
    // Repeats the character position of step 7 in kSteps; a change to that row has to be made here
    // too.
    EXPECT_TRUE(near(character(g)->getPosition(), at({'c', -0.1831f, 0.6646f})));
    EXPECT_EQ(text(g)->getString(), ResourceLoader::getInstance()->getStringByKey("yindao_07"));
    EXPECT_EQ(arrow(g)->getOpacity(), 0);  // step 7's arrow waits; step 6's showed at once
}

// Step 3 gets its mask only after the build, so the test waits and asserts that it exists before
// the rebuild. Step 5 then has to remove it at once and leave a single arrow, its own.
TEST_F(GuideBuild, RebuildingClearsAShownCutOut) {
    GuideLayer* g = show(3);
    ASSERT_NE(g, nullptr);
    h->stepSeconds(0.3);
    ASSERT_NE(mask(g), nullptr);
    GameData::getInstance()->guideStep = 5;
    g->createGuideWithType(5);
    EXPECT_EQ(mask(g), nullptr);
    EXPECT_EQ(withTag(g, GuideLayer::TAG_ARROW), 1);
}

TEST_F(GuideBuild, StepsFourAndThirteenOnlyTalk) {
    for (int step : {4, 13}) {
        GuideLayer* g = show(step);
        ASSERT_NE(g, nullptr);
        // Waits longer than step 3 needs for its mask, so an arrow, cut-out or menu that arrives
        // late would be caught as well.
        h->stepSeconds(0.5);
        EXPECT_NE(character(g), nullptr);
        EXPECT_NE(text(g), nullptr);
        EXPECT_EQ(arrow(g), nullptr);
        EXPECT_EQ(mask(g), nullptr);
        EXPECT_EQ(h->findByKind("ClippingNode", g).size(), 0u);
        EXPECT_EQ(h->findByKind("Menu", g).size(), 0u);
    }
}

TEST_F(GuideBuild, StepFourKeepsTheBoxAtItsNaturalSize) {
    GuideLayer* g = show(4);
    ASSERT_NE(g, nullptr);
    // Both factors are 1 in this row, so the size is compared exactly and without the tolerance
    // used for the other steps.
    EXPECT_EQ(box(g)->getPreferredSize(), kBoxFrame);
}

TEST_F(GuideBuild, OtherLanguagesUseTheSystemFont) {
    for (int language : {1, 22}) {
        // Set before show(), because the font is chosen while the step is built. No other text is
        // loaded here, which shows that the font follows this field and not the loaded strings.
        GameData::getInstance()->language = language;
        GuideLayer* g = show(9);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(text(g)->getFontKind(), eng::Label::FontKind::System) << "language " << language;
        EXPECT_FLOAT_EQ(text(g)->getFontSize(), 22.f);
    }
}

TEST_F(GuideBuild, AMissingTextGivesAnEmptyLabel) {
    // Empties the loaded strings, so the lookup finds nothing. The label is still created, with
    // empty text, and the character and arrow are built as usual.
    StringLoader::getInstance()->resetForTests();
    GuideLayer* g = show(5);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(text(g), nullptr);
    EXPECT_EQ(text(g)->getString(), "");
    EXPECT_NE(character(g), nullptr);
    EXPECT_NE(arrow(g), nullptr);
}

TEST_F(GuideBuild, TextsFollowTheLoadedLanguage) {
    // Loading the file and setting the language field are separate steps: the first decides the
    // text, the second the font. The file must be loaded before show(), which copies the text into
    // the label.
    ASSERT_EQ(ResourceLoader::getInstance()->loadStringResource("language/Config_1.xml"), 1);
    const std::string expected = ResourceLoader::getInstance()->getStringByKey("yindao_11");
    GameData::getInstance()->language = 1;
    GuideLayer* g = show(11);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(text(g)->getString(), expected);
}

TEST_F(GuideBuild, TheOverlayHasNoListenerOfItsOwn) {
    // Step 0 leaves the overlay without children, so if the tap were stopped it could only be by
    // the overlay itself. The point is the centre of a 640 by 1136 screen, and the press has to
    // reach the item beneath exactly once.
    GuideLayer* g = show(0);
    ASSERT_NE(g, nullptr);
    const auto report = h->tapAt(eng::Vec2(320, 568));
    EXPECT_EQ(report.menuItem, beneathItem) << report.describe();
    EXPECT_EQ(beneathPresses, 1);
}

}  // namespace
}  // namespace guide_test
