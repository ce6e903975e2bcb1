#pragma once
// The engine's draw list drawn with SDL's 2D renderer: a window's, or the software
// renderer on an off-screen surface (no display needed: screenshots, tests, benchmarks).
//
// Rules:
// - pictures: the frame's rectangle of its sheet (the frame list's texture, else the same
//   name with ".png"), under the world transform (position, anchor, scale, rotation),
//   flipped, tinted, at the displayed opacity, blended normally or additively; a nine-slice
//   picture keeps its corners and stretches edges and centre;
// - a picture whose sheet cannot be loaded (or a placeholder frame) is a flat rectangle of
//   placeholderFill(its frame name) with a 2-pixel placeholderOutline;
// - colour layers are flat rectangles; texts are drawn with SDL_ttf in the font SdlFonts
//   picks for the label's text (the one SdlTextMetrics measures it in) or from the bitmap
//   font's glyphs and pages (eng::BitmapFont, as the label measured them), on the label's
//   laid-out lines;
// - clips cut to the stencil's pixel bounds (scissor); an inverted clip draws its content
//   in the up to four bands around them; a clip with an alpha threshold below 1 and a
//   picture stencil is shaped by the stencil's alpha within those bounds: its content is
//   drawn off-screen and keeps only the pixels where the stencil's alpha is above the
//   threshold (inverted: where it is not);
// - design points map to pixels by the view's pixel map; on a screen too tall for the
//   design the bands above and below it stay clear;
// - after the first frame of a screen nothing is allocated per frame: sheets, fonts and
//   rendered lines are kept (lines of labels unseen for a while are dropped).
//
// Three parts: SdlSheets (pictures and their texel probe), SdlText (TrueType and bitmap
// texts) and, here, the walk over the draw commands with their clips; SdlPainter puts
// their quads on the target.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "SdlPainter.h"
#include "SdlSheets.h"
#include "SdlText.h"

class SdlRenderer : public eng::Renderer {
public:
    // Draws with a renderer that the caller owns (a window's).
    explicit SdlRenderer(SDL_Renderer* target);
    // The software renderer on an off-screen surface of w x h pixels; null on failure.
    static std::unique_ptr<SdlRenderer> offscreen(int w, int h);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const eng::DrawList& list, const eng::View& view) override;
    bool saveScreenshot(const std::string& pngPath) override;

    // A line drawn over the bottom left corner after the list (frame time); empty: none.
    void setOverlayText(const std::string& text) { overlay_ = text; }

    // The off-screen surface (null for a window's renderer): what the last frame drew.
    SDL_Surface* surface() const { return surface_; }
    // Makes the off-screen surface w x h (a no-op when it is already that size).
    bool resizeOffscreen(int w, int h);
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Pixels per design point of the last frame, and the pixel row of design y 0.
    float scale() const { return painter_.scale(); }
    float baseline() const { return painter_.baseline(); }

    static SDL_Color placeholderFill(const std::string& frameName) { return SdlSheets::placeholderFill(frameName); }
    static SDL_Color placeholderOutline(const SDL_Color& fill) { return SdlSheets::placeholderOutline(fill); }

    // The sheet pixel a picture command shows at a point of its content (points from its
    // bottom left, before flip), untinted, nine-slice parts included; false when it shows
    // no loaded sheet or no single texel there.
    bool sheetPixel(const eng::DrawCommand& c, eng::Vec2 local, SDL_Color& out) {
        return sheets_.sheetPixel(c, local, out);
    }
    // True when a picture command is drawn from a loaded sheet (not as a placeholder).
    bool drawsFromSheet(const eng::DrawCommand& c) { return sheets_.drawsFromSheet(c); }
    // The frame name a picture command shows, or null when it is no picture.
    static const std::string* frameNameOf(const eng::DrawCommand& c) { return SdlSheets::frameNameOf(c); }
    // The box (content points) the glyphs of a text command covered in the last frame:
    // real fonts can reach past the label's laid-out size. False when none were drawn.
    bool drawnTextBounds(const eng::DrawCommand& c, eng::Rect& out) const { return text_.drawnBounds(c, out); }
    // The fonts the renderer draws texts in: an SdlTextMetrics made with them measures
    // them without opening them again.
    SdlFonts& fonts() { return text_.fonts(); }

private:
    // Off-screen targets of an alpha-shaped clip, one pair per nesting depth, kept.
    struct Layer {
        SDL_Texture* content = nullptr;
        SDL_Texture* mask = nullptr;
        int w = 0, h = 0;
        std::vector<Uint32> contentPixels, maskPixels;
    };

    SdlRenderer(SDL_Renderer* target, SDL_Surface* surface);
    void drawRange(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end);
    void drawClip(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end);
    // Draws cmds (begin, end) in the up to four bands around shape.
    void drawOutside(const SDL_Rect& shape, const std::vector<eng::DrawCommand>& cmds, std::size_t begin,
                     std::size_t end);
    // Draws cmds (begin, end) through the stencil's alpha inside shape; false when the
    // stencil is no loaded picture or no off-screen target can be made (nothing drawn).
    bool drawShaped(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end,
                    const eng::DrawCommand& clipCommand, const SDL_Rect& shape);
    Layer* layerAt(std::size_t depth);
    void dropLayers();
    void pushClip(const SDL_Rect& r);
    void popClip();
    // Cuts drawing to r (nothing at all when r is empty); null: the whole target.
    void setClip(const SDL_Rect* r);
    const SDL_Rect* outerClip() const;
    SDL_Rect pixelBounds(const eng::Affine& world, const eng::Size& size) const;
    void releaseTextures();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // owned together with renderer_ when off-screen
    bool ownsRenderer_ = false;
    int width_ = 0, height_ = 0;
    std::uint64_t frame_ = 0;
    SdlPainter painter_;
    SdlSheets sheets_;
    SdlText text_;
    std::vector<SDL_Rect> clips_;
    std::vector<Layer> layers_;
    std::size_t shapedDepth_ = 0;
    std::string overlay_;
};
