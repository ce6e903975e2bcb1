#include "SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

void SdlPainter::quad(const QuadPlace& where, const QuadLook& what) {
    const eng::Affine& w = where.world;
    if (w.b == 0.f && w.c == 0.f && !what.rotated)
        copy(where, what);
    else
        triangles(where, what);
}

void SdlPainter::rect(const eng::Affine& world, float x0, float y0, float x1, float y1, SDL_Color color) {
    if (color.a == 0 || x1 <= x0 || y1 <= y0) return;
    QuadLook flat;
    flat.color = color;
    quad(QuadPlace{world, x0, y0, x1, y1}, flat);
}

// Axis-aligned: a rectangle fill or copy, far cheaper in SDL's software renderer than
// its triangle rasteriser.
void SdlPainter::copy(const QuadPlace& where, const QuadLook& what) {
    const eng::Affine& world = where.world;
    const float px0 = (world.a * where.x0 + world.tx) * scale_, px1 = (world.a * where.x1 + world.tx) * scale_;
    const float top0 = baseline_ - (world.d * where.y1 + world.ty) * scale_;
    const float top1 = baseline_ - (world.d * where.y0 + world.ty) * scale_;
    // Edges rounded to whole pixels: SDL truncates a float rectangle's corner and size
    // apart, which leaves a pixel gap between parts that meet (nine-slice seams).
    const float l = std::round(std::min(px0, px1)), r = std::round(std::max(px0, px1));
    const float t = std::round(std::min(top0, top1)), b = std::round(std::max(top0, top1));
    const SDL_FRect dst{l, t, r - l, b - t};
    if (dst.w <= 0.f || dst.h <= 0.f) return;
    const SDL_Color& color = what.color;
    if (!what.texture) {
        SDL_SetRenderDrawBlendMode(renderer_, what.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        if (what.additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_FRect& src = what.src;
    const SDL_Rect from{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                        static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    int flip = SDL_FLIP_NONE;
    if ((px1 < px0) != what.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (top1 < top0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(what.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(what.texture, color.a);
    // An opaque picture at full opacity is a plain copy: the fastest path there is.
    const bool plain = what.opaque && !what.additive && color.a == 255;
    SDL_SetTextureBlendMode(what.texture, plain           ? SDL_BLENDMODE_NONE
                                          : what.additive ? SDL_BLENDMODE_ADD
                                                          : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, what.texture, &from, &dst);
    else
        SDL_RenderCopyExF(renderer_, what.texture, &from, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::triangles(const QuadPlace& where, QuadLook what) {
    const eng::Vec2 corners[4] = {
        {where.x0, where.y0}, {where.x1, where.y0}, {where.x1, where.y1}, {where.x0, where.y1}};  // bl, br, tr, tl
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        const eng::Vec2 p = where.world.apply(corners[k]);
        v[k].position = SDL_FPoint{p.x * scale_, baseline_ - p.y * scale_};
        v[k].color = what.color;
        v[k].tex_coord = SDL_FPoint{0, 0};
    }
    const SDL_FRect& src = what.src;
    const float texW = static_cast<float>(what.texW), texH = static_cast<float>(what.texH);
    if (what.texture && what.texW > 0 && what.texH > 0) {
        const float l = src.x / texW, t = src.y / texH;
        if (!what.rotated) {
            const float r = (src.x + src.w) / texW, b = (src.y + src.h) / texH;
            v[0].tex_coord = {l, b};
            v[1].tex_coord = {r, b};
            v[2].tex_coord = {r, t};
            v[3].tex_coord = {l, t};
        } else {
            // Stored turned a quarter clockwise: the picture's width runs down the sheet.
            const float r = (src.x + src.h) / texW, b = (src.y + src.w) / texH;
            v[0].tex_coord = {l, t};
            v[1].tex_coord = {l, b};
            v[2].tex_coord = {r, b};
            v[3].tex_coord = {r, t};
        }
        // Mirrored through the texture, not the corners: SDL's software path reads
        // quads as rectangle copies and can lose a mirror made of swapped corners.
        if (what.flipX) {
            std::swap(v[0].tex_coord, v[1].tex_coord);
            std::swap(v[2].tex_coord, v[3].tex_coord);
        }
        SDL_SetTextureBlendMode(what.texture, what.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(what.texture, 255, 255, 255);  // the vertex colours tint here
        SDL_SetTextureAlphaMod(what.texture, 255);
    } else {
        what.texture = nullptr;
        SDL_SetRenderDrawBlendMode(renderer_, what.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, what.texture, v, 4, kIndices, 6);
    if (!what.texture && what.additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}
