#pragma once
// Quads onto an SDL renderer in design points: the one place that turns a rectangle of a
// node's content under its world transform into pixels (y up in points, down in pixels).
// Axis-aligned quads are rectangle fills and copies (edges rounded to whole pixels, so
// parts that meet leave no gap); turned ones go through SDL's triangle path.
#include <SDL.h>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

// Where a quad goes: the content rectangle [x0, x1] x [y0, y1] (points, y up) under world.
struct QuadPlace {
    eng::Affine world;
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
};

// What a quad shows: the source rectangle (texels) of a texture of texW x texH, stored a
// quarter turn clockwise when rotated; a flat colour when texture is null. color tints
// and fades; opaque says every source texel is fully opaque (a plain copy may do).
struct QuadLook {
    SDL_Texture* texture = nullptr;
    SDL_FRect src{};
    int texW = 0, texH = 0;
    bool rotated = false;
    SDL_Color color{255, 255, 255, 255};
    bool additive = false;
    bool flipX = false;
    bool opaque = false;
};

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* target) : renderer_(target) {}

    SDL_Renderer* target() const { return renderer_; }
    void setTarget(SDL_Renderer* target) { renderer_ = target; }
    // The frame's pixels per point, the pixel row of design y 0 and its height in pixels.
    void setFrame(float scale, float baseline, int pixelHeight) {
        scale_ = scale;
        baseline_ = baseline;
        height_ = pixelHeight;
    }
    float scale() const { return scale_; }
    float baseline() const { return baseline_; }
    int pixelHeight() const { return height_; }

    void quad(const QuadPlace& where, const QuadLook& what);
    // A flat rectangle; nothing when it is empty or fully transparent.
    void rect(const eng::Affine& world, float x0, float y0, float x1, float y1, SDL_Color color);
    // The command's colour at its displayed opacity.
    static SDL_Color modulate(const eng::DrawCommand& c) {
        return SDL_Color{c.color.r, c.color.g, c.color.b, c.opacity};
    }

private:
    void copy(const QuadPlace& where, const QuadLook& what);
    void triangles(const QuadPlace& where, QuadLook what);

    SDL_Renderer* renderer_;
    float scale_ = 1.f;
    float baseline_ = 0.f;
    int height_ = 0;
};
