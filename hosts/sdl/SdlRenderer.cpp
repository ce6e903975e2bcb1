#include "SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/ClippingNode.h"
#include "engine/FileService.h"
#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

// Lines of labels not drawn for this many frames give their textures back.
constexpr std::uint64_t kTextKeepFrames = 120;
// Placeholder outline width in pixels.
constexpr float kOutlinePixels = 2.f;

const char* const kDefaultFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
const char* const kCjkFonts[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};

bool fileExists(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// Decodes one UTF-8 code point at s[i], advancing i; a malformed byte is itself.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (i + extra >= s.size() + (extra ? 0 : 1)) extra = 0;
    std::uint32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += 1 + extra;
    return cp;
}

bool fontCovers(TTF_Font* f, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodePoint(text, i);
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) return false;
    }
    return true;
}

SDL_Color modulate(const eng::DrawCommand& c) {
    return SDL_Color{c.color.r, c.color.g, c.color.b, c.opacity};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : SdlRenderer(target, nullptr) {}

SdlRenderer::SdlRenderer(SDL_Renderer* target, SDL_Surface* surface) : renderer_(target), surface_(surface) {
    ownsRenderer_ = surface != nullptr;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    ttfStarted_ = TTF_WasInit() > 0 || TTF_Init() == 0;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
}

bool SdlRenderer::resizeOffscreen(int w, int h) {
    if (!ownsRenderer_) return false;
    if (w == width_ && h == height_) return true;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return false;
    }
    // Textures belong to a renderer: everything loaded is loaded again.
    for (auto& e : texts_)
        for (TextLine& l : e.second.lines) SDL_DestroyTexture(l.texture);
    texts_.clear();
    for (TextLine& l : overlayEntry_.lines) SDL_DestroyTexture(l.texture);
    overlayEntry_ = TextEntry();
    for (auto& s2 : sheets_) {
        if (s2.second.texture) SDL_DestroyTexture(s2.second.texture);
        if (s2.second.pixels) SDL_FreeSurface(s2.second.pixels);
    }
    sheets_.clear();
    faces_.clear();
    opaque_.clear();
    dropLayers();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = r;
    surface_ = s;
    width_ = w;
    height_ = h;
    return true;
}

SdlRenderer::~SdlRenderer() {
    for (auto& e : texts_)
        for (TextLine& l : e.second.lines) SDL_DestroyTexture(l.texture);
    for (TextLine& l : overlayEntry_.lines) SDL_DestroyTexture(l.texture);
    for (auto& s : sheets_) {
        if (s.second.texture) SDL_DestroyTexture(s.second.texture);
        if (s.second.pixels) SDL_FreeSurface(s.second.pixels);
    }
    for (auto& f : fonts_)
        if (f.second) TTF_CloseFont(f.second);
    dropLayers();
    if (ownsRenderer_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

SDL_Color SdlRenderer::placeholderFill(const std::string& frameName) {
    // FNV-1a: the same name gives the same colour on every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : frameName) h = (h ^ ch) * 16777619u;
    // Mid-bright channels, so the outline and white text stand out on every fill.
    auto channel = [](std::uint32_t v) { return static_cast<Uint8>(60 + v % 160); };
    return SDL_Color{channel(h), channel(h >> 8), channel(h >> 16), 255};
}

SDL_Color SdlRenderer::placeholderOutline(const SDL_Color& fill) {
    return SDL_Color{static_cast<Uint8>(fill.r / 3), static_cast<Uint8>(fill.g / 3), static_cast<Uint8>(fill.b / 3),
                     255};
}

const std::string* SdlRenderer::frameNameOf(const eng::DrawCommand& c) {
    if (c.kind != eng::DrawKind::Picture) return nullptr;
    if (const auto* s = dynamic_cast<const eng::Sprite*>(c.node)) return &s->getSpriteFrameName();
    if (const auto* n = dynamic_cast<const eng::NineSliceSprite*>(c.node)) return &n->getSpriteFrameName();
    return nullptr;
}

// ------------------------------------------------------------------ frame

void SdlRenderer::render(const eng::DrawList& list, const eng::View& view) {
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    const eng::Size pixels(static_cast<float>(width_), static_cast<float>(height_));
    const eng::View::PixelMap map = view.pixelMap(pixels);
    scale_ = map.scale;
    baseline_ = map.origin.y;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Every clip stays inside the visible rectangle: the bands of a tall screen stay clear.
    const eng::Rect v = view.visiblePixels(pixels);
    const SDL_Rect surface{0, 0, width_, height_};
    const SDL_Rect visible{static_cast<int>(std::lround(v.minX())), static_cast<int>(std::lround(v.minY())),
                           static_cast<int>(std::lround(v.size.width)), static_cast<int>(std::lround(v.size.height))};
    SDL_Rect base{};
    if (!SDL_IntersectRect(&surface, &visible, &base)) base = surface;
    clips_.clear();
    clips_.push_back(base);
    applyClip();
    drawRange(list.commands(), 0, list.commands().size());
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawOverlay();
    if (frame_ % kTextKeepFrames == 0) dropUnusedText();
}

void SdlRenderer::drawRange(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const eng::DrawCommand& c = cmds[i];
        switch (c.kind) {
            case eng::DrawKind::Picture: drawPicture(c); break;
            case eng::DrawKind::Rectangle: rect(c.world, 0, 0, c.size.width, c.size.height, modulate(c)); break;
            case eng::DrawKind::Text: drawText(c); break;
            case eng::DrawKind::ClipEnd: break;  // an unmatched end
            case eng::DrawKind::ClipBegin: {
                std::size_t close = i + 1;
                for (int depth = 1; close < end; ++close) {
                    if (cmds[close].kind == eng::DrawKind::ClipBegin) ++depth;
                    if (cmds[close].kind == eng::DrawKind::ClipEnd && --depth == 0) break;
                }
                const auto* clip = dynamic_cast<const eng::ClippingNode*>(c.node);
                const SDL_Rect shape = pixelBounds(c.world, c.size);
                const bool shaped = clip && clip->getAlphaThreshold() < 1.f && clip->getStencil() &&
                                    clip->getStencil()->isVisible();
                if (shaped && drawShaped(cmds, i + 1, close, c, shape)) {
                    // The rest of an inverted clip: everything outside the stencil's bounds.
                    if (clip->isInverted()) drawOutside(shape, cmds, i + 1, close);
                } else if (clip && clip->isInverted()) {
                    drawOutside(shape, cmds, i + 1, close);
                } else {
                    pushClip(shape);
                    drawRange(cmds, i + 1, close);
                    popClip();
                }
                i = close;
                break;
            }
        }
    }
}

// Outside a rectangle: the bands above, below, left and right of it.
void SdlRenderer::drawOutside(const SDL_Rect& shape, const std::vector<eng::DrawCommand>& cmds, std::size_t begin,
                              std::size_t end) {
    const SDL_Rect bands[4] = {
        {0, 0, width_, shape.y},
        {0, shape.y + shape.h, width_, height_ - shape.y - shape.h},
        {0, shape.y, shape.x, shape.h},
        {shape.x + shape.w, shape.y, width_ - shape.x - shape.w, shape.h},
    };
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        pushClip(band);
        drawRange(cmds, begin, end);
        popClip();
    }
}

void SdlRenderer::pushClip(const SDL_Rect& r) {
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&clips_.back(), &r, &cut)) cut = SDL_Rect{0, 0, 0, 0};
    clips_.push_back(cut);
    if (cut.w == 0 || cut.h == 0) {
        // SDL treats an empty rectangle as no clip; a 1x1 clip off the surface draws nothing.
        SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    } else {
        SDL_RenderSetClipRect(renderer_, &cut);
    }
}

void SdlRenderer::popClip() {
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    const SDL_Rect& r = clips_.back();
    if (clips_.size() == 1 && r.x == 0 && r.y == 0 && r.w == width_ && r.h == height_)
        SDL_RenderSetClipRect(renderer_, nullptr);
    else if (r.w == 0 || r.h == 0) {
        SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    } else SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::dropLayers() {
    for (Layer& l : layers_) {
        if (l.content) SDL_DestroyTexture(l.content);
        if (l.mask) SDL_DestroyTexture(l.mask);
    }
    layers_.clear();
}

bool SdlRenderer::drawShaped(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end,
                             const eng::DrawCommand& clipCommand, const SDL_Rect& shape) {
    const auto* clip = static_cast<const eng::ClippingNode*>(clipCommand.node);
    const auto* stencil = dynamic_cast<const eng::Sprite*>(clip->getStencil());
    if (!stencil || !stencil->getSpriteFrame() || !frameSheet(*stencil->getSpriteFrame())) return false;
    SDL_Rect region{};
    if (!SDL_IntersectRect(&clips_.back(), &shape, &region)) return true;  // nothing of it on screen
    if (shapedDepth_ >= layers_.size()) layers_.resize(shapedDepth_ + 1);
    // By index: a clip nested in the content may grow layers_.
    const std::size_t depth = shapedDepth_;
    Layer* layer = &layers_[depth];
    if (layer->w != width_ || layer->h != height_ || !layer->content || !layer->mask) {
        if (layer->content) SDL_DestroyTexture(layer->content);
        if (layer->mask) SDL_DestroyTexture(layer->mask);
        layer->content = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        layer->mask = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        layer->w = width_;
        layer->h = height_;
        if (!layer->content || !layer->mask) return false;
        SDL_SetTextureBlendMode(layer->content, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const std::size_t count = static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h);
    if (layer->contentPixels.size() < count) layer->contentPixels.resize(count);
    if (layer->maskPixels.size() < count) layer->maskPixels.resize(count);
    const int pitch = region.w * 4;
    // Only the region is read back and drawn: only it needs clearing.
    auto clear = [this, &region] {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    };

    // The stencil alone, untinted and opaque, for its alpha.
    if (SDL_SetRenderTarget(renderer_, layer->mask) != 0) return false;
    clear();
    pushClip(region);
    eng::DrawCommand s = clipCommand;
    s.kind = eng::DrawKind::Picture;
    s.node = stencil;
    s.color = eng::Color3B(255, 255, 255);
    s.opacity = 255;
    s.additive = false;
    s.flipX = stencil->isFlippedX();
    drawPicture(s);
    SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, layer->maskPixels.data(), pitch);

    // The content over transparency: its colours come out premultiplied by its alpha.
    SDL_SetRenderTarget(renderer_, layer->content);
    clear();
    applyClip();
    ++shapedDepth_;
    drawRange(cmds, begin, end);
    --shapedDepth_;
    layer = &layers_[depth];
    SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, layer->contentPixels.data(), pitch);
    popClip();

    const bool inverted = clip->isInverted();
    const float threshold = clip->getAlphaThreshold();
    for (std::size_t k = 0; k < count; ++k) {
        const bool inShape = static_cast<float>(layer->maskPixels[k] >> 24) / 255.f > threshold;
        Uint32& p = layer->contentPixels[k];
        const Uint32 a = p >> 24;
        if (inShape == inverted || a == 0) {
            p = 0;
            continue;
        }
        // Back to straight colours for the normal blend onto the screen.
        const Uint32 r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a, b = (p & 0xff) * 255 / a;
        p = (a << 24) | (std::min<Uint32>(r, 255) << 16) | (std::min<Uint32>(g, 255) << 8) | std::min<Uint32>(b, 255);
    }
    SDL_UpdateTexture(layer->content, &region, layer->contentPixels.data(), pitch);
    SDL_SetRenderTarget(renderer_, previous);
    pushClip(region);
    SDL_RenderCopy(renderer_, layer->content, &region, &region);
    popClip();
    return true;
}

SDL_Rect SdlRenderer::pixelBounds(const eng::Affine& world, const eng::Size& size) const {
    const eng::Rect b = world.applyToRect(eng::Rect(0, 0, size.width, size.height));
    const int x0 = static_cast<int>(std::lround(b.minX() * scale_));
    const int x1 = static_cast<int>(std::lround(b.maxX() * scale_));
    const int y0 = static_cast<int>(std::lround(baseline_ - b.maxY() * scale_));
    const int y1 = static_cast<int>(std::lround(baseline_ - b.minY() * scale_));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// ------------------------------------------------------------------ quads

void SdlRenderer::quad(const eng::Affine& world, float x0, float y0, float x1, float y1, SDL_Texture* texture,
                       const SDL_FRect& src, int texW, int texH, bool rotated, SDL_Color color, bool additive,
                       bool flipX, bool opaque) {
    if (world.b == 0.f && world.c == 0.f && !rotated) {
        // Axis-aligned: a rectangle fill or copy, far cheaper in SDL's software renderer
        // than its triangle rasteriser.
        const float px0 = (world.a * x0 + world.tx) * scale_, px1 = (world.a * x1 + world.tx) * scale_;
        const float top0 = baseline_ - (world.d * y1 + world.ty) * scale_, top1 = baseline_ - (world.d * y0 + world.ty) * scale_;
        // Edges rounded to whole pixels: SDL truncates a float rectangle's corner and size
        // apart, which leaves a pixel gap between parts that meet (nine-slice seams).
        const float l = std::round(std::min(px0, px1)), r = std::round(std::max(px0, px1));
        const float t = std::round(std::min(top0, top1)), b = std::round(std::max(top0, top1));
        const SDL_FRect dst{l, t, r - l, b - t};
        if (dst.w <= 0.f || dst.h <= 0.f) return;
        if (!texture) {
            SDL_SetRenderDrawBlendMode(renderer_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            if (additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        const SDL_Rect from{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                            static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        int flip = SDL_FLIP_NONE;
        if ((px1 < px0) != flipX) flip |= SDL_FLIP_HORIZONTAL;
        if (top1 < top0) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        // An opaque picture at full opacity is a plain copy: the fastest path there is.
        const bool copy = opaque && !additive && color.a == 255;
        SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &from, &dst);
        else SDL_RenderCopyExF(renderer_, texture, &from, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const eng::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};  // bl, br, tr, tl
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        const eng::Vec2 p = world.apply(corners[k]);
        v[k].position = SDL_FPoint{p.x * scale_, baseline_ - p.y * scale_};
        v[k].color = color;
        v[k].tex_coord = SDL_FPoint{0, 0};
    }
    if (texture && texW > 0 && texH > 0) {
        const float l = src.x / texW, t = src.y / texH;
        if (!rotated) {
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
        if (flipX) {
            std::swap(v[0].tex_coord, v[1].tex_coord);
            std::swap(v[2].tex_coord, v[3].tex_coord);
        }
        SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertex colours tint here
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        texture = nullptr;
        SDL_SetRenderDrawBlendMode(renderer_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
    if (!texture && additive) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::rect(const eng::Affine& world, float x0, float y0, float x1, float y1, SDL_Color color) {
    if (color.a == 0 || x1 <= x0 || y1 <= y0) return;
    quad(world, x0, y0, x1, y1, nullptr, SDL_FRect{}, 0, 0, false, color, false, false);
}

// ------------------------------------------------------------------ pictures

const SdlRenderer::Sheet* SdlRenderer::sheet(const std::string& textureFile) {
    auto it = sheets_.find(textureFile);
    if (it != sheets_.end()) return it->second.texture ? &it->second : nullptr;
    Sheet& s = sheets_[textureFile];
    std::vector<std::string> candidates{eng::FileService::instance().fullPath(textureFile)};
    // Sheets named by their packed form are also looked for as plain PNG pictures.
    const std::size_t slash = textureFile.find_last_of('/');
    const std::size_t dot = textureFile.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot != std::string::npos && textureFile.compare(dot, std::string::npos, ".png") != 0)
        candidates.push_back(eng::FileService::instance().fullPath(textureFile.substr(0, dot) + ".png"));
    for (const std::string& path : candidates) {
        if (!fileExists(path)) continue;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) continue;
        s.pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!s.pixels) continue;
        s.texture = SDL_CreateTextureFromSurface(renderer_, s.pixels);
        if (!s.texture) {
            SDL_FreeSurface(s.pixels);
            s.pixels = nullptr;
            continue;
        }
        s.w = s.pixels->w;
        s.h = s.pixels->h;
        return &s;
    }
    return nullptr;
}

const SdlRenderer::Sheet* SdlRenderer::frameSheet(const eng::SpriteFrame& frame) {
    if (frame.placeholder || frame.textureFile.empty()) return nullptr;
    return sheet(frame.textureFile);
}

void SdlRenderer::drawPlaceholder(const eng::DrawCommand& c, const std::string& name) {
    const float w = c.size.width, h = c.size.height;
    if (w <= 0.f || h <= 0.f) return;
    SDL_Color fill = placeholderFill(name);
    fill.r = static_cast<Uint8>(fill.r * c.color.r / 255);
    fill.g = static_cast<Uint8>(fill.g * c.color.g / 255);
    fill.b = static_cast<Uint8>(fill.b * c.color.b / 255);
    fill.a = c.opacity;
    SDL_Color line = placeholderOutline(fill);
    line.a = c.opacity;
    rect(c.world, 0, 0, w, h, fill);
    // The outline is kOutlinePixels wide on screen whatever the node's scale.
    const float sx = std::hypot(c.world.a, c.world.b) * scale_, sy = std::hypot(c.world.c, c.world.d) * scale_;
    const float tx = sx > 0.f ? std::min(w / 2, kOutlinePixels / sx) : 0.f;
    const float ty = sy > 0.f ? std::min(h / 2, kOutlinePixels / sy) : 0.f;
    rect(c.world, 0, 0, w, ty, line);
    rect(c.world, 0, h - ty, w, h, line);
    rect(c.world, 0, ty, tx, h - ty, line);
    rect(c.world, w - tx, ty, w, h - ty, line);
}

void SdlRenderer::drawPicture(const eng::DrawCommand& c) {
    const eng::SpriteFrame* frame = nullptr;
    const std::string* name = nullptr;
    const eng::NineSliceSprite* nine = nullptr;
    if (const auto* s = dynamic_cast<const eng::Sprite*>(c.node)) {
        frame = s->getSpriteFrame();
        name = &s->getSpriteFrameName();
    } else if ((nine = dynamic_cast<const eng::NineSliceSprite*>(c.node))) {
        frame = nine->getSpriteFrame();
        name = &nine->getSpriteFrameName();
    }
    if (!frame) return;
    const Sheet* sh = frameSheet(*frame);
    if (!sh) {
        drawPlaceholder(c, *name);
        return;
    }
    if (nine) {
        drawNineSlice(c, *nine, *sh);
        return;
    }
    // The trimmed picture inside the original size, moved by the frame's offset.
    const float w = c.size.width, h = c.size.height;
    const float tw = frame->textureRect.size.width, th = frame->textureRect.size.height;
    const float x0 = (w - tw) / 2 + frame->offset.x, y0 = (h - th) / 2 + frame->offset.y;
    float l = x0, r = x0 + tw;
    if (c.flipX) {
        l = w - (x0 + tw);
        r = w - x0;
    }
    const SDL_FRect src{frame->textureRect.origin.x, frame->textureRect.origin.y, tw, th};
    quad(c.world, l, y0, r, y0 + th, sh->texture, src, sh->w, sh->h, frame->rotated, modulate(c), c.additive,
         c.flipX, isOpaque(*frame, *sh));
}

void SdlRenderer::drawNineSlice(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, const Sheet& sh) {
    const eng::SpriteFrame& f = *nine.getSpriteFrame();
    const eng::Rect& tr = f.textureRect;
    if (f.rotated) {
        const SDL_FRect src{tr.origin.x, tr.origin.y, tr.size.width, tr.size.height};
        quad(c.world, 0, 0, c.size.width, c.size.height, sh.texture, src, sh.w, sh.h, true, modulate(c), c.additive,
             c.flipX);
        return;
    }
    const eng::Rect centre = nine.getCapInsets();
    // Columns and rows in the frame (x right, y down in texels) and on the node (y up).
    const float fw = tr.size.width, fh = tr.size.height;
    const float cl = std::clamp(centre.minX(), 0.f, fw), cr = std::clamp(centre.maxX(), cl, fw);
    const float ct = std::clamp(centre.minY(), 0.f, fh), cb = std::clamp(centre.maxY(), ct, fh);
    const float sx[4] = {0, cl, cr, fw}, sy[4] = {0, ct, cb, fh};
    const float W = c.size.width, H = c.size.height;
    const float right = fw - cr, bottom = fh - cb;
    const float dx[4] = {0, cl, W - right, W};
    const float dyTop[4] = {H, H - ct, bottom, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_FRect src{tr.origin.x + sx[col], tr.origin.y + sy[row], sx[col + 1] - sx[col],
                                sy[row + 1] - sy[row]};
            if (src.w <= 0 || src.h <= 0) continue;
            float l = dx[col], r = dx[col + 1];
            if (c.flipX) {
                l = W - dx[col + 1];
                r = W - dx[col];
            }
            quad(c.world, l, dyTop[row + 1], r, dyTop[row], sh.texture, src, sh.w, sh.h, false, modulate(c),
                 c.additive, c.flipX);
        }
}

bool SdlRenderer::isOpaque(const eng::SpriteFrame& frame, const Sheet& sheet) {
    auto it = opaque_.find(&frame);
    if (it != opaque_.end()) return it->second;
    const eng::Rect& r = frame.textureRect;
    const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
    const int w = static_cast<int>(frame.rotated ? r.size.height : r.size.width);
    const int h = static_cast<int>(frame.rotated ? r.size.width : r.size.height);
    bool opaque = x0 >= 0 && y0 >= 0 && x0 + w <= sheet.w && y0 + h <= sheet.h;
    for (int y = y0; opaque && y < y0 + h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet.pixels->pixels) +
                                                          y * sheet.pixels->pitch);
        for (int x = x0; x < x0 + w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) {
                opaque = false;
                break;
            }
    }
    opaque_[&frame] = opaque;
    return opaque;
}

bool SdlRenderer::drawsFromSheet(const eng::DrawCommand& c) {
    const eng::SpriteFrame* frame = nullptr;
    if (const auto* s = dynamic_cast<const eng::Sprite*>(c.node)) frame = s->getSpriteFrame();
    if (const auto* n = dynamic_cast<const eng::NineSliceSprite*>(c.node)) frame = n->getSpriteFrame();
    return frame && frameSheet(*frame) != nullptr;
}

bool SdlRenderer::nineSlicePixel(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, eng::Vec2 local,
                                 SDL_Color& out) {
    const eng::SpriteFrame* f = nine.getSpriteFrame();
    if (!f || f->rotated) return false;
    const Sheet* sh = frameSheet(*f);
    if (!sh) return false;
    // The parts of drawNineSlice: columns left to right, rows from the top.
    const eng::Rect& tr = f->textureRect;
    const eng::Rect centre = nine.getCapInsets();
    const float fw = tr.size.width, fh = tr.size.height;
    const float cl = std::clamp(centre.minX(), 0.f, fw), cr = std::clamp(centre.maxX(), cl, fw);
    const float ct = std::clamp(centre.minY(), 0.f, fh), cb = std::clamp(centre.maxY(), ct, fh);
    const float W = c.size.width, H = c.size.height;
    const float sx[4] = {0, cl, cr, fw}, sy[4] = {0, ct, cb, fh};
    const float dx[4] = {0, cl, W - (fw - cr), W}, dy[4] = {0, ct, H - (fh - cb), H};
    // Corners wider than the picture overlap: no single texel to name.
    if (dx[2] < dx[1] || dy[2] < dy[1]) return false;
    const float x = c.flipX ? W - local.x : local.x, down = H - local.y;
    if (x < 0 || down < 0 || x >= W || down >= H) {
        out = SDL_Color{0, 0, 0, 0};
        return true;
    }
    auto map = [](float p, const float* d, const float* s) {
        for (int k = 0; k < 3; ++k)
            if (p < d[k + 1] && d[k + 1] > d[k]) return s[k] + (p - d[k]) * (s[k + 1] - s[k]) / (d[k + 1] - d[k]);
        return s[3];
    };
    const int px = static_cast<int>(tr.origin.x + std::min(map(x, dx, sx), fw - 1));
    const int py = static_cast<int>(tr.origin.y + std::min(map(down, dy, sy), fh - 1));
    if (px < 0 || py < 0 || px >= sh->w || py >= sh->h) return false;
    const auto* row = static_cast<const Uint8*>(sh->pixels->pixels) + py * sh->pixels->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[px], sh->pixels->format, &out.r, &out.g, &out.b, &out.a);
    return true;
}

bool SdlRenderer::sheetPixel(const eng::DrawCommand& c, eng::Vec2 local, SDL_Color& out) {
    if (const auto* nine = dynamic_cast<const eng::NineSliceSprite*>(c.node)) return nineSlicePixel(c, *nine, local, out);
    const auto* s = dynamic_cast<const eng::Sprite*>(c.node);
    if (!s || !s->getSpriteFrame()) return false;
    const eng::SpriteFrame& f = *s->getSpriteFrame();
    const Sheet* sh = frameSheet(f);
    if (!sh) return false;
    const float tw = f.textureRect.size.width, th = f.textureRect.size.height;
    float u = local.x - ((c.size.width - tw) / 2 + f.offset.x);
    const float v = local.y - ((c.size.height - th) / 2 + f.offset.y);
    if (c.flipX) u = tw - u;
    if (u < 0 || v < 0 || u >= tw || v >= th) {
        out = SDL_Color{0, 0, 0, 0};
        return true;
    }
    // Texels from the frame's top left; a quarter-turned frame has its left edge on top.
    const float down = th - v;
    const int px = static_cast<int>(f.textureRect.origin.x + (f.rotated ? th - down : u));
    const int py = static_cast<int>(f.textureRect.origin.y + (f.rotated ? u : down));
    if (px < 0 || py < 0 || px >= sh->w || py >= sh->h) return false;
    const auto* row = static_cast<const Uint8*>(sh->pixels->pixels) + py * sh->pixels->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[px];
    SDL_GetRGBA(p, sh->pixels->format, &out.r, &out.g, &out.b, &out.a);
    return true;
}

// ------------------------------------------------------------------ text

TTF_Font* SdlRenderer::font(const std::string& file, int pixelSize) {
    const std::string key = file + "@" + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (ttfStarted_) {
        if (!file.empty()) {
            const std::string path = eng::FileService::instance().fullPath(file);
            if (fileExists(path)) f = TTF_OpenFont(path.c_str(), pixelSize);
        }
        for (const char* fallback : kDefaultFonts)
            if (!f && fileExists(fallback)) f = TTF_OpenFont(fallback, pixelSize);
    }
    fonts_[key] = f;
    return f;
}

TTF_Font* SdlRenderer::cjkFont(int pixelSize) {
    const std::string key = "cjk@" + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    for (const char* path : kCjkFonts)
        if (!f && ttfStarted_ && fileExists(path)) f = TTF_OpenFont(path, pixelSize);
    fonts_[key] = f;
    return f;
}

SdlRenderer::TextEntry& SdlRenderer::textEntry(const eng::Label& label, int pixelSize) {
    TextEntry& e = texts_[&label];
    e.lastFrame = frame_;
    if (e.pixelSize == pixelSize && e.text == label.getString() && e.font == label.getFontFile() &&
        e.lines.size() == label.getLineCount())
        return e;
    for (TextLine& l : e.lines) SDL_DestroyTexture(l.texture);
    e.lines.clear();
    e.text = label.getString();
    e.font = label.getFontFile();
    e.pixelSize = pixelSize;
    const bool trueType = label.getFontKind() == eng::Label::FontKind::TrueType;
    TTF_Font* base = font(trueType ? label.getFontFile() : std::string(), pixelSize);
    for (std::size_t i = 0; i < label.getLineCount(); ++i) {
        const std::string text = label.lineText(i);
        TextLine line;
        TTF_Font* f = base;
        if (f && !fontCovers(f, text))
            if (TTF_Font* cjk = cjkFont(pixelSize)) f = cjk;
        if (f && !text.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                line.texture = SDL_CreateTextureFromSurface(renderer_, s);
                line.w = s->w;
                line.h = s->h;
                SDL_FreeSurface(s);
            }
        }
        e.lines.push_back(line);
    }
    return e;
}

void SdlRenderer::dropUnusedText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            for (TextLine& l : it->second.lines) SDL_DestroyTexture(l.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = drawnText_.begin(); it != drawnText_.end();) {
        if (frame_ - it->second.frame > kTextKeepFrames) it = drawnText_.erase(it);
        else ++it;
    }
}

void SdlRenderer::noteText(const eng::DrawCommand& c, float x0, float y0, float x1, float y1) {
    DrawnText& d = drawnText_[c.node];
    const eng::Rect r(x0, y0, x1 - x0, y1 - y0);
    if (d.frame != frame_ || !d.any) {
        d.bounds = r;
    } else {
        const float l = std::min(d.bounds.minX(), x0), b = std::min(d.bounds.minY(), y0);
        const float rt = std::max(d.bounds.maxX(), x1), t = std::max(d.bounds.maxY(), y1);
        d.bounds = eng::Rect(l, b, rt - l, t - b);
    }
    d.frame = frame_;
    d.any = true;
}

bool SdlRenderer::drawnTextBounds(const eng::DrawCommand& c, eng::Rect& out) const {
    auto it = drawnText_.find(c.node);
    if (it == drawnText_.end() || it->second.frame != frame_ || !it->second.any) return false;
    out = it->second.bounds;
    return true;
}

void SdlRenderer::drawText(const eng::DrawCommand& c) {
    const auto* label = dynamic_cast<const eng::Label*>(c.node);
    if (!label || label->getLineCount() == 0) return;
    if (label->getFontKind() == eng::Label::FontKind::Bitmap && drawBitmapText(c, *label)) return;
    // Glyphs at the label's size on screen: the world's vertical scale times the view's.
    const float worldScale = std::hypot(c.world.c, c.world.d);
    const float size = label->getFontKind() == eng::Label::FontKind::Bitmap ? label->getLineHeight() * 0.8f
                                                                            : label->getFontSize();
    const float toPixels = worldScale * scale_;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * toPixels)));
    TextEntry& e = textEntry(*label, pixelSize);
    const float lineHeight = label->getLineHeight();
    const float top = c.size.height;
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
        const TextLine& line = e.lines[i];
        if (!line.texture || toPixels <= 0.f) continue;
        const eng::Label::Line& laid = label->getLines()[i];
        const float w = line.w / toPixels, h = line.h / toPixels;
        float x = laid.x;
        if (label->getAlignment() == eng::TextAlignment::Center) x = laid.x + (laid.width - w) / 2;
        if (label->getAlignment() == eng::TextAlignment::Right) x = laid.x + laid.width - w;
        const float boxTop = top - lineHeight * static_cast<float>(i);
        const float y0 = boxTop - (lineHeight + h) / 2;
        quad(c.world, x, y0, x + w, y0 + h, line.texture, SDL_FRect{0, 0, float(line.w), float(line.h)}, line.w,
             line.h, false, modulate(c), false, false);
        noteText(c, x, y0, x + w, y0 + h);
    }
}

const SdlRenderer::BitmapFace* SdlRenderer::bitmapFace(const std::string& fntFile) {
    auto it = faces_.find(fntFile);
    if (it != faces_.end()) return it->second.get();
    std::unique_ptr<BitmapFace>& slot = faces_[fntFile];
    const std::string text = eng::FileService::instance().readAll(fntFile);
    if (text.empty()) return nullptr;
    auto face = std::make_unique<BitmapFace>();
    std::string pageName;
    std::istringstream lines(text);
    std::string line;
    auto value = [](const std::string& l, const char* key, int& out) {
        const std::string k = std::string(" ") + key + "=";
        const std::size_t at = l.find(k);
        if (at == std::string::npos) return false;
        out = std::atoi(l.c_str() + at + k.size());
        return true;
    };
    while (std::getline(lines, line)) {
        line = " " + line;
        if (line.rfind(" common", 0) == 0) {
            value(line, "lineHeight", face->lineHeight);
            value(line, "base", face->base);
        } else if (line.rfind(" page", 0) == 0 && pageName.empty()) {
            const std::size_t at = line.find("file=\"");
            if (at != std::string::npos) pageName = line.substr(at + 6, line.find('"', at + 6) - at - 6);
        } else if (line.rfind(" char ", 0) == 0) {
            int id = 0;
            Glyph g;
            if (!value(line, "id", id)) continue;
            value(line, "x", g.x);
            value(line, "y", g.y);
            value(line, "width", g.w);
            value(line, "height", g.h);
            value(line, "xoffset", g.xoffset);
            value(line, "yoffset", g.yoffset);
            value(line, "xadvance", g.xadvance);
            face->glyphs[static_cast<std::uint32_t>(id)] = g;
        }
    }
    if (face->lineHeight <= 0 || pageName.empty()) return nullptr;
    const std::size_t slash = fntFile.find_last_of('/');
    face->page = sheet((slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1)) + pageName);
    if (!face->page) return nullptr;
    slot = std::move(face);
    return slot.get();
}

bool SdlRenderer::drawBitmapText(const eng::DrawCommand& c, const eng::Label& label) {
    const BitmapFace* face = bitmapFace(label.getFontFile());
    if (!face) return false;
    const std::string& text = label.getString();
    const float lineHeight = label.getLineHeight();
    for (std::size_t i = 0; i < label.getLineCount(); ++i) {
        const eng::Label::Line& laid = label.getLines()[i];
        float pen = laid.x;
        const float top = c.size.height - lineHeight * static_cast<float>(i);
        for (std::size_t at = laid.begin; at < laid.end && at < text.size();) {
            const std::uint32_t cp = nextCodePoint(text, at);
            auto g = face->glyphs.find(cp);
            if (g == face->glyphs.end()) continue;
            const Glyph& gl = g->second;
            if (gl.w > 0 && gl.h > 0) {
                const float x0 = pen + gl.xoffset, y1 = top - gl.yoffset;
                quad(c.world, x0, y1 - gl.h, x0 + gl.w, y1, face->page->texture,
                     SDL_FRect{float(gl.x), float(gl.y), float(gl.w), float(gl.h)}, face->page->w, face->page->h,
                     false, modulate(c), false, false);
                noteText(c, x0, y1 - gl.h, x0 + gl.w, y1);
            }
            pen += gl.xadvance;
        }
    }
    return true;
}

void SdlRenderer::drawOverlay() {
    if (overlay_.empty()) return;
    const int pixelSize = std::max(10, height_ / 48);
    if (overlayEntry_.text != overlay_ || overlayEntry_.pixelSize != pixelSize) {
        for (TextLine& l : overlayEntry_.lines) SDL_DestroyTexture(l.texture);
        overlayEntry_.lines.clear();
        overlayEntry_.text = overlay_;
        overlayEntry_.pixelSize = pixelSize;
        TextLine line;
        if (TTF_Font* f = font(std::string(), pixelSize)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Shaded(f, overlay_.c_str(), SDL_Color{255, 255, 255, 255},
                                                       SDL_Color{0, 0, 0, 255})) {
                line.texture = SDL_CreateTextureFromSurface(renderer_, s);
                line.w = s->w;
                line.h = s->h;
                SDL_FreeSurface(s);
            }
        }
        overlayEntry_.lines.push_back(line);
    }
    const TextLine& line = overlayEntry_.lines.front();
    if (!line.texture) return;
    const SDL_Rect dst{4, height_ - line.h - 4, line.w, line.h};
    SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
    if (frame_ == 0 || width_ <= 0 || height_ <= 0) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    // The picture is opaque: a cleared frame under everything.
    if (ok) {
        for (int y = 0; y < height_; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < width_; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    }
    SDL_FreeSurface(shot);
    return ok;
}
