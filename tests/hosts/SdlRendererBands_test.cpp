// A screen taller than the design: the renderer draws the whole design between two
// clear bands, where the view's pixel map puts it, and nothing spills into the bands.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/ClippingNode.h"
#include "engine/ColorLayer.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"
#include "SdlRenderer.h"

namespace {

struct Pixel {
    int x, y;
    Uint8 r, g, b;
};

class RendererBands : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view.setDesignResolutionSize(200, 200, eng::ResolutionPolicy::FixedHeightShowAll);
        renderer = SdlRenderer::offscreen(200, 400);
        ASSERT_NE(renderer, nullptr);
    }
    void add(const eng::Color4B& colour, eng::Rect at, eng::Node* parent = nullptr) {
        eng::ColorLayer* layer = eng::ColorLayer::create(colour, at.size.width, at.size.height);
        layer->setPosition(at.origin);
        (parent ? parent : scene)->addChild(layer);
    }
    void expectPixels(std::initializer_list<Pixel> pixels) {
        frames(1);
        renderer->render(eng::Stage::instance().drawList(), view);
        SDL_Surface* s = renderer->surface();
        for (const Pixel& p : pixels) {
            const Uint32 v =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + p.y * s->pitch)[p.x];
            SDL_Color c{};
            SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
            EXPECT_TRUE(c.r == p.r && c.g == p.g && c.b == p.b)
                << "pixel " << p.x << ", " << p.y << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }

    // 200 x 400 pixels for a 200 x 200 design: one pixel a point, bands of 100 rows.
    eng::View view{"test", eng::Size(200, 400)};
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(RendererBands, TheDesignLiesBetweenTwoClearBands) {
    // Red far past the design on every side, a blue square on its bottom left corner.
    add(eng::Color4B(255, 0, 0, 255), eng::Rect(-100, -300, 400, 800));
    add(eng::Color4B(0, 0, 255, 255), eng::Rect(0, 0, 20, 20));
    EXPECT_FLOAT_EQ(renderer->scale(), 1.f);
    expectPixels({{100, 50, 0, 0, 0},
                  {100, 99, 0, 0, 0},
                  {100, 100, 255, 0, 0},
                  {100, 200, 255, 0, 0},
                  {199, 299, 255, 0, 0},
                  {5, 295, 0, 0, 255},
                  {19, 280, 0, 0, 255},
                  {5, 300, 0, 0, 0},
                  {100, 399, 0, 0, 0}});
    EXPECT_FLOAT_EQ(renderer->baseline(), 300.f);
}

TEST_F(RendererBands, AnInvertedClipDrawsAroundItsStencilButNotIntoTheBands) {
    eng::ClippingNode* clip = eng::ClippingNode::create();
    eng::ColorLayer* stencil = eng::ColorLayer::create(eng::Color4B(255, 255, 255, 255), 40, 40);
    stencil->setPosition(eng::Vec2(80, 80));
    clip->setStencil(stencil);
    clip->setInverted(true);
    scene->addChild(clip);
    add(eng::Color4B(0, 255, 0, 255), eng::Rect(-100, -300, 400, 800), clip);
    expectPixels({{100, 50, 0, 0, 0}, {100, 350, 0, 0, 0}, {10, 150, 0, 255, 0}, {100, 200, 0, 0, 0}});
}

}  // namespace
