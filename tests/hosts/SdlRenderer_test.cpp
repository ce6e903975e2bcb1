// The software renderer on pictures from a real sheet (made here): frame rectangles,
// flips, quarter-turned frames, tint and opacity, nine-slice parts, placeholders, clips; and the screen probe
// reads the same colours from the sheet as the renderer draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ClippingNode.h"
#include "engine/ColorLayer.h"
#include "engine/FileService.h"
#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"
#include "ScreenProbe.h"
#include "SdlRenderer.h"

namespace {

constexpr SDL_Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

void fill(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// A 48 x 32 sheet: "halves.png" 32 x 32, red left and blue right; "turned.png" 32 x 16,
// green left and yellow right, stored a quarter turn clockwise (16 x 32, green on top).
void writeSheet(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    fill(s, 0, 0, 16, 32, kRed);
    fill(s, 16, 0, 16, 32, kBlue);
    fill(s, 32, 0, 16, 16, kGreen);
    fill(s, 32, 16, 16, 16, kYellow);
    IMG_SavePNG(s, (dir + "sheet.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(dir + "sheet.plist") << R"(<frames texture="sheet.png">
  <frame name="halves.png" x="0" y="0" w="32" h="32"/>
  <frame name="turned.png" x="32" y="0" w="32" h="16" rotated="1"/>
</frames>
)";
}

std::string text(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class RendererTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeSheet(folder.path());
        eng::FileService::instance().setAssetRoot(folder.path());
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addFramesWithFile("sheet.plist"));
        view.setDesignResolutionSize(200, 200, eng::ResolutionPolicy::FixedHeight);
        renderer = SdlRenderer::offscreen(200, 200);
        ASSERT_NE(renderer, nullptr);
    }
    // A sprite at the centre, twice its size.
    eng::Sprite* sprite(const std::string& frame) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(eng::Vec2(100, 100));
        s->setScale(2.f);
        scene->addChild(s);
        return s;
    }
    // The pixel at design point (x, y).
    SDL_Color at(float x, float y) {
        frames(1);
        renderer->render(eng::Stage::instance().drawList(), view);
        SDL_Surface* s = renderer->surface();
        const int px = static_cast<int>(x), py = static_cast<int>(200 - y);
        const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch)[px];
        SDL_Color c{};
        SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    screen_probe::Result probe() {
        frames(1);
        renderer->render(eng::Stage::instance().drawList(), view);
        const screen_probe::Probe p(*renderer, eng::Stage::instance().drawList(), renderer->scale(), 200);
        return p.check(renderer->surface(), 4);
    }

    testing_support::TempFolder folder;
    eng::View view{"test", eng::Size(200, 200)};
    std::unique_ptr<SdlRenderer> renderer;
};

struct PictureCase {
    const char* name;
    const char* frame;
    bool flip;
    eng::Color3B tint;
    std::uint8_t opacity;
    SDL_Color left, right;  // a quarter of the way in from each side, at mid height
};

class Pictures : public RendererTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(Pictures, ShowTheirFramesPixelsWhereTheSceneGraphPutsThem) {
    const PictureCase& c = GetParam();
    eng::Sprite* s = sprite(c.frame);
    s->setFlippedX(c.flip);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    const float half = s->getContentSize().width;  // scaled by 2: the half width on screen
    auto near = [](SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    const SDL_Color left = at(100 - half / 2, 100), right = at(100 + half / 2, 100);
    EXPECT_TRUE(near(left, c.left)) << text(left) << " for " << text(c.left);
    EXPECT_TRUE(near(right, c.right)) << text(right) << " for " << text(c.right);
    const screen_probe::Result r = probe();
    EXPECT_GT(r.onPictures, 20) << r.describe();
    EXPECT_TRUE(r.misses.empty()) << r.describe();
}

const eng::Color3B kNoTint = eng::Color3B::white();

INSTANTIATE_TEST_SUITE_P(
    Cases, Pictures,
    ::testing::Values(PictureCase{"Plain", "halves.png", false, kNoTint, 255, kRed, kBlue},
                      PictureCase{"Flipped", "halves.png", true, kNoTint, 255, kBlue, kRed},
                      PictureCase{"TintedCyan", "halves.png", false, eng::Color3B(0, 255, 255), 255, kBlack, kBlue},
                      PictureCase{"HalfOpaqueOverBlack", "halves.png", false, kNoTint, 128, SDL_Color{128, 0, 0, 255},
                                  SDL_Color{0, 0, 128, 255}},
                      PictureCase{"QuarterTurnedFrame", "turned.png", false, kNoTint, 255, kGreen, kYellow},
                      PictureCase{"QuarterTurnedFlipped", "turned.png", true, kNoTint, 255, kYellow, kGreen}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, AnUnknownFrameIsAFlatRectangleOfItsNamesColourWithAnOutline) {
    sprite("no-such-frame.png");  // the 32 x 32 placeholder, 64 x 64 on screen
    const SDL_Color fill = SdlRenderer::placeholderFill("no-such-frame.png");
    const SDL_Color centre = at(100, 100), edge = at(68.5f, 100), outside = at(60, 100);
    EXPECT_EQ(text(centre), text(fill));
    EXPECT_EQ(text(edge), text(SdlRenderer::placeholderOutline(fill)));
    EXPECT_EQ(text(outside), text(kBlack));
    // Names give different colours.
    EXPECT_NE(text(SdlRenderer::placeholderFill("a.png")), text(SdlRenderer::placeholderFill("b.png")));
}

TEST_F(RendererTest, NineSlicePartsMeetWithoutAGapAndTheProbeReadsThem) {
    // Part edges fall between pixels: thirds of 32 and an odd preferred size, off the grid.
    eng::NineSliceSprite* box = eng::NineSliceSprite::createWithSpriteFrameName("halves.png");
    box->setPreferredSize(eng::Size(101, 77));
    box->setPosition(eng::Vec2(100.3f, 100.3f));
    scene->addChild(box);
    std::string gaps;
    for (float x = 52; x < 149; x += 1) {
        const SDL_Color c = at(x, 100.5f);
        if (c.g != 0 || (c.r == 0) == (c.b == 0)) gaps += " x=" + std::to_string(int(x)) + text(c);
    }
    for (float y = 64; y < 137; y += 1) {
        const SDL_Color c = at(60.5f, y);
        if (text(c) != text(kRed)) gaps += " y=" + std::to_string(int(y)) + text(c);
    }
    EXPECT_EQ(gaps, "");
    const screen_probe::Result r = probe();
    EXPECT_GE(r.onPictures, 150) << r.describe();
    EXPECT_TRUE(r.misses.empty()) << r.describe();
}

struct ClipCase {
    const char* name;
    bool inverted;
    SDL_Color inside, outside;
};

class Clips : public RendererTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clips, CutTheirContentToTheStencilsBounds) {
    eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName("halves.png");
    stencil->setPosition(eng::Vec2(100, 100));
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setInverted(GetParam().inverted);
    clip->addChild(eng::ColorLayer::create(eng::Color4B(255, 255, 255, 255), 200, 200));
    scene->addChild(clip);
    EXPECT_EQ(text(at(100, 100)), text(GetParam().inside));
    EXPECT_EQ(text(at(40, 160)), text(GetParam().outside));
    EXPECT_EQ(text(at(150, 100)), text(GetParam().outside));  // beside it, in a band of its height
    const screen_probe::Result r = probe();
    EXPECT_TRUE(r.misses.empty()) << r.describe();
}

// A 16 x 16 page, green on its left half and magenta on its right, and a font of two
// glyphs: "1" the green half, "2" the magenta one, 8 x 16 each, set 2 down from the top.
void writeDigitFont(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    fill(s, 0, 0, 8, 16, kGreen);
    fill(s, 8, 0, 8, 16, SDL_Color{255, 0, 255, 255});
    IMG_SavePNG(s, (dir + "bmFont/digits_page.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(dir + "bmFont/digits.fnt")
        << "info face=\"digits\" size=16\n"
           "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=1\n"
           "page id=0 file=\"digits_page.png\"\n"
           "chars count=2\n"
           "char id=49 x=0 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=9 page=0\n"
           "char id=50 x=8 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=9 page=0\n";
}

// The working folder is another one than the asset root (a window started from the
// repository's root): the font and its page are still found under the asset root.
TEST_F(RendererTest, ABitmapFontLabelShowsItsPagesPixelsWhateverTheWorkingFolder) {
    ASSERT_EQ(mkdir((folder.path() + "bmFont").c_str(), 0755), 0);
    writeDigitFont(folder.path());
    testing_support::TempFolder elsewhere;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
    eng::Label* label = eng::Label::createWithBMFont("bmFont/digits.fnt", "12");
    ASSERT_EQ(label->getContentSize(), eng::Size(18, 20));
    label->setPosition(eng::Vec2(100, 100));
    label->setScale(2.f);  // 36 x 40 on screen, from (82, 80)
    scene->addChild(label);
    // "1" covers x 82 to 98 and "2" x 100 to 116, y 80 + 4 (its bottom) to 120 - 4.
    const SDL_Color one = at(90, 100), two = at(108, 100), gap = at(99, 100), above = at(90, 118);
    EXPECT_EQ(chdir(previous), 0);
    EXPECT_EQ(text(one), text(kGreen));
    EXPECT_EQ(text(two), text(SDL_Color{255, 0, 255, 255}));
    EXPECT_EQ(text(gap), text(kBlack));
    EXPECT_EQ(text(above), text(kBlack));
    const auto& commands = eng::Stage::instance().drawList().commands();
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.node == label; });
    ASSERT_NE(command, commands.end());
    eng::Rect drawn;
    ASSERT_TRUE(renderer->drawnTextBounds(*command, drawn));
    EXPECT_EQ(drawn, eng::Rect(0, 2, 17, 16));  // both glyphs, in the label's own points
}

INSTANTIATE_TEST_SUITE_P(Cases, Clips,
                         ::testing::Values(ClipCase{"Plain", false, kWhite, kBlack},
                                           ClipCase{"Inverted", true, kBlack, kWhite}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// A 32 x 32 sheet of one frame: an opaque white disc of radius 16, transparent around it.
void writeRoundSheet(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            fill(s, x, y, 1, 1, dx * dx + dy * dy <= 16.f * 16.f ? kWhite : SDL_Color{0, 0, 0, 0});
        }
    IMG_SavePNG(s, (dir + "round.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(dir + "round.plist") << R"(<frames texture="round.png">
  <frame name="disc.png" x="0" y="0" w="32" h="32"/>
</frames>
)";
}

// A clip whose stencil is the disc at (x, 100), scaled to radius 32, cut where its alpha is 0.
eng::ClippingNode* discClip(float x) {
    eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName("disc.png");
    stencil->setPosition(eng::Vec2(x, 100));
    stencil->setScale(2.f);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.f);
    return clip;
}

class ShapedClips : public RendererTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ShapedClips, KeepTheirContentWhereTheStencilsAlphaPasses) {
    writeRoundSheet(folder.path());
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addFramesWithFile("round.plist"));
    // A disc of radius 32 at the centre.
    eng::ClippingNode* clip = discClip(100);
    clip->setInverted(GetParam().inverted);
    clip->addChild(eng::ColorLayer::create(eng::Color4B(255, 255, 255, 255), 200, 200));
    scene->addChild(clip);
    EXPECT_EQ(text(at(100, 100)), text(GetParam().inside));
    EXPECT_EQ(text(at(100, 125)), text(GetParam().inside));
    // In the stencil's box but off the disc: its corners.
    EXPECT_EQ(text(at(73, 73)), text(GetParam().outside));
    EXPECT_EQ(text(at(127, 127)), text(GetParam().outside));
    EXPECT_EQ(text(at(40, 160)), text(GetParam().outside));
    const screen_probe::Result r = probe();
    EXPECT_GE(r.onPictures, 100) << r.describe();
    EXPECT_TRUE(r.misses.empty()) << r.describe();
}

TEST_F(RendererTest, ShapedClipsBlendHalfTransparentContentOnce) {
    writeRoundSheet(folder.path());
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addFramesWithFile("round.plist"));
    eng::ClippingNode* clip = discClip(100);
    clip->addChild(eng::ColorLayer::create(eng::Color4B(255, 255, 255, 128), 200, 200));
    scene->addChild(clip);
    // White at half opacity over the black screen, as it would be without the clip.
    const SDL_Color c = at(100, 100);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_NEAR(c.b, 128, 2);
    EXPECT_EQ(text(at(73, 73)), text(kBlack));
}

TEST_F(RendererTest, AShapedClipInsideAnotherKeepsWhereBothDiscsMeet) {
    writeRoundSheet(folder.path());
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addFramesWithFile("round.plist"));
    eng::ClippingNode* outer = discClip(100);
    eng::ClippingNode* inner = discClip(130);
    inner->addChild(eng::ColorLayer::create(eng::Color4B(255, 255, 255, 255), 200, 200));
    outer->addChild(inner);
    scene->addChild(outer);
    EXPECT_EQ(text(at(115, 100)), text(kWhite));
    EXPECT_EQ(text(at(80, 100)), text(kBlack));   // the outer disc only
    EXPECT_EQ(text(at(150, 100)), text(kBlack));  // the inner disc only
    const screen_probe::Result r = probe();
    EXPECT_TRUE(r.misses.empty()) << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapedClips,
                         ::testing::Values(ClipCase{"Plain", false, kWhite, kBlack},
                                           ClipCase{"Inverted", true, kBlack, kWhite}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A 32 x 32 sheet: "solid.png" the opaque red left half; the right half is fully transparent.
void writeHalfClearSheet(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    fill(s, 0, 0, 32, 32, SDL_Color{0, 0, 0, 0});
    fill(s, 0, 0, 16, 32, kRed);
    IMG_SavePNG(s, (dir + "half_clear.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(dir + "half_clear.plist") << R"(<frames texture="half_clear.png">
  <frame name="solid.png" x="0" y="0" w="16" h="32"/>
</frames>
)";
}

}  // namespace

// Whether a picture can be copied without blending belongs to its pixels, not to the frame
// object: a frame object that now stands for other pixels (as a freed frame's address can
// come back as a new frame) is judged again, so its transparent pixels still show what lies
// beneath.
TEST_F(RendererTest, AFrameObjectShowingOtherPixelsIsJudgedOpaqueAgain) {
    writeHalfClearSheet(folder.path());
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addFramesWithFile("half_clear.plist"));
    scene->addChild(eng::ColorLayer::create(eng::Color4B(0, 0, 255, 255), 200, 200));
    sprite("solid.png");
    const SDL_Color solid = at(100, 100);
    EXPECT_EQ(text(solid), text(kRed));

    auto frame = std::const_pointer_cast<eng::SpriteFrame>(eng::SpriteFrameCache::instance().find("solid.png"));
    ASSERT_NE(frame, nullptr);
    frame->textureRect.origin.x = 16;  // the transparent half, same frame object
    const SDL_Color clear = at(100, 100);
    EXPECT_EQ(text(clear), text(kBlue)) << "the transparent pixels were copied over the layer beneath";
}
