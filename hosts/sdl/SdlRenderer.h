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
// - colour layers are flat rectangles; texts are drawn with SDL_ttf (the label's TrueType
//   file under the asset root, else a system font; a line with glyphs the font lacks uses
//   a CJK font) or from the ".fnt" file's page picture, on the label's laid-out lines;
// - clips cut to the stencil's pixel bounds (scissor); an inverted clip draws its content
//   in the up to four bands around them; a clip with an alpha threshold below 1 and a
//   picture stencil is shaped by the stencil's alpha within those bounds: its content is
//   drawn off-screen and keeps only the pixels where the stencil's alpha is above the
//   threshold (inverted: where it is not);
// - design points map to pixels by the view's pixel map; on a screen too tall for the
//   design the bands above and below it stay clear;
// - after the first frame of a screen nothing is allocated per frame: sheets, fonts and
//   rendered lines are kept (lines of labels unseen for a while are dropped).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

namespace eng {
class Label;
class NineSliceSprite;
struct SpriteFrame;
}  // namespace eng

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
    float scale() const { return scale_; }
    float baseline() const { return baseline_; }

    static SDL_Color placeholderFill(const std::string& frameName);
    static SDL_Color placeholderOutline(const SDL_Color& fill);

    // The sheet pixel a picture command shows at a point of its content (points from its
    // bottom left, before flip), untinted, nine-slice parts included; false when it shows
    // no loaded sheet or no single texel there.
    bool sheetPixel(const eng::DrawCommand& c, eng::Vec2 local, SDL_Color& out);
    // True when a picture command is drawn from a loaded sheet (not as a placeholder).
    bool drawsFromSheet(const eng::DrawCommand& c);
    // The frame name a picture command shows, or null when it is no picture.
    static const std::string* frameNameOf(const eng::DrawCommand& c);
    // The box (content points) the glyphs of a text command covered in the last frame:
    // real fonts can reach past the label's laid-out size. False when none were drawn.
    bool drawnTextBounds(const eng::DrawCommand& c, eng::Rect& out) const;

private:
    struct Sheet {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept for sheetPixel
        int w = 0, h = 0;
    };
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct TextEntry {
        std::string text;
        std::string font;
        int pixelSize = 0;
        std::vector<TextLine> lines;
        std::uint64_t lastFrame = 0;
    };
    struct DrawnText {
        eng::Rect bounds;
        std::uint64_t frame = 0;
        bool any = false;
    };
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    };
    struct BitmapFace {
        const Sheet* page = nullptr;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
        int lineHeight = 0;
        int base = 0;
    };

    SdlRenderer(SDL_Renderer* target, SDL_Surface* surface);
    void drawRange(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end);
    void drawPicture(const eng::DrawCommand& c);
    void drawNineSlice(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, const Sheet& sheet);
    void drawPlaceholder(const eng::DrawCommand& c, const std::string& name);
    void drawText(const eng::DrawCommand& c);
    bool drawBitmapText(const eng::DrawCommand& c, const eng::Label& label);
    void drawOverlay();
    bool nineSlicePixel(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, eng::Vec2 local, SDL_Color& out);
    void noteText(const eng::DrawCommand& c, float x0, float y0, float x1, float y1);
    // A quad of the content rectangle [x0, x1] x [y0, y1] (points, y up) under world,
    // textured by the source rectangle of the texture (texels) or flat when texture is null.
    void quad(const eng::Affine& world, float x0, float y0, float x1, float y1, SDL_Texture* texture,
              const SDL_FRect& src, int texW, int texH, bool rotated, SDL_Color color, bool additive, bool flipX,
              bool opaque = false);
    // Every pixel of the frame's rectangle is fully opaque (copied, not blended); kept per frame.
    bool isOpaque(const eng::SpriteFrame& frame, const Sheet& sheet);
    void rect(const eng::Affine& world, float x0, float y0, float x1, float y1, SDL_Color color);
    void drawOutside(const SDL_Rect& shape, const std::vector<eng::DrawCommand>& cmds, std::size_t begin,
                     std::size_t end);
    void pushClip(const SDL_Rect& r);
    void popClip();
    void applyClip();
    // Draws cmds (begin, end) through the stencil's alpha inside shape; false when the
    // stencil is no loaded picture or no off-screen target can be made (nothing drawn).
    bool drawShaped(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end,
                    const eng::DrawCommand& clipCommand, const SDL_Rect& shape);
    SDL_Rect pixelBounds(const eng::Affine& world, const eng::Size& size) const;
    const Sheet* sheet(const std::string& textureFile);
    const Sheet* frameSheet(const eng::SpriteFrame& frame);
    TTF_Font* font(const std::string& file, int pixelSize);
    TTF_Font* cjkFont(int pixelSize);
    const BitmapFace* bitmapFace(const std::string& fntFile);
    TextEntry& textEntry(const eng::Label& label, int pixelSize);
    void dropUnusedText();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // owned together with renderer_ when off-screen
    bool ownsRenderer_ = false;
    int width_ = 0, height_ = 0;
    float scale_ = 1.f;
    float baseline_ = 0.f;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Rect> clips_;
    // Off-screen targets of alpha-shaped clips, one pair per nesting depth, kept.
    struct Layer {
        SDL_Texture* content = nullptr;
        SDL_Texture* mask = nullptr;
        int w = 0, h = 0;
        std::vector<Uint32> contentPixels, maskPixels;
    };
    std::vector<Layer> layers_;
    std::size_t shapedDepth_ = 0;
    void dropLayers();
    std::unordered_map<std::string, Sheet> sheets_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::unique_ptr<BitmapFace>> faces_;
    std::unordered_map<const eng::Node*, TextEntry> texts_;
    std::unordered_map<const eng::SpriteFrame*, bool> opaque_;
    std::unordered_map<const eng::Node*, DrawnText> drawnText_;
    std::string overlay_;
    TextEntry overlayEntry_;
    bool ttfStarted_ = false;
};
