/*
 * Walks a frame's draw commands in order and sends pictures to sheets_, texts to text_ and plain
 * rectangles to painter_. drawRange() finds the end of each clip and passes the span to
 * drawClip(), which calls drawRange() again for the content, so nested clips are handled by
 * recursion. The clip in force is the top of clips_, with the frame's visible rectangle at the
 * bottom, and each pushClip() needs its popClip(). A shaped clip redirects drawing to textures
 * kept for its nesting depth, filters their pixels in memory and draws the result back.
 */
#include "SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/ClippingNode.h"
#include "engine/Sprite.h"

SdlRenderer::SdlRenderer(SDL_Renderer* target) : SdlRenderer(target, nullptr) {}

SdlRenderer::SdlRenderer(SDL_Renderer* target, SDL_Surface* surface)
    : renderer_(target), surface_(surface), painter_(target), sheets_(painter_), text_(painter_, sheets_) {
    // Only offscreen() passes a surface, and it creates the renderer as well, so a surface means
    // that both are destroyed here.
    ownsRenderer_ = surface != nullptr;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
}

bool SdlRenderer::resizeOffscreen(int w, int h) {
    if (!ownsRenderer_) return false;
    if (w == width_ && h == height_) return true;
    // The new pair is made before the old one is touched, so a failure leaves the renderer usable
    // at its old size.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return false;
    }
    // Textures belong to a renderer: everything loaded is loaded again.
    releaseTextures();
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = r;
    surface_ = s;
    painter_.setTarget(r);
    width_ = w;
    height_ = h;
    return true;
}

SdlRenderer::~SdlRenderer() {
    // Textures must be destroyed while their renderer lives. The owner of a window's renderer
    // therefore has to keep it until this destructor has run.
    releaseTextures();
    if (ownsRenderer_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

void SdlRenderer::releaseTextures() {
    text_.clearTextures();
    sheets_.clear();
    dropLayers();
}

// ------------------------------------------------------------------ frame

void SdlRenderer::render(const eng::DrawList& list, const eng::View& view) {
    ++frame_;
    // Asked anew each frame, since a window can change size; layerAt() compares its textures with
    // these values.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    const eng::Size pixels(static_cast<float>(width_), static_cast<float>(height_));
    const eng::View::PixelMap map = view.pixelMap(pixels);
    painter_.setFrame(map.scale, map.origin.y, height_);
    text_.beginFrame(frame_);
    setClip(nullptr);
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
    // With no overlap between the visible rectangle and the surface, the whole surface serves as
    // the bottom clip.
    if (!SDL_IntersectRect(&surface, &visible, &base)) base = surface;
    clips_.clear();
    clips_.push_back(base);
    setClip(outerClip());
    drawRange(list.commands(), 0, list.commands().size());
    // The overlay is drawn without a clip, so it may reach into the bands that the content has to
    // leave clear.
    setClip(nullptr);
    text_.drawOverlay(overlay_);
    text_.endFrame();
}

void SdlRenderer::drawRange(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const eng::DrawCommand& c = cmds[i];
        switch (c.kind) {
            case eng::DrawKind::Picture: sheets_.drawPicture(c); break;
            case eng::DrawKind::Rectangle:
                painter_.rect(c.world, 0, 0, c.size.width, c.size.height, SdlPainter::modulate(c));
                break;
            case eng::DrawKind::Text: text_.draw(c); break;
            case eng::DrawKind::ClipEnd: break;  // an unmatched end
            case eng::DrawKind::ClipBegin: {
                // Finds the end that belongs to this begin by counting depth. For begin, picture,
                // begin, text, end, end at 0 to 5, depth goes to 2 at index 2, to 1 at 4 and to 0
                // at 5, so close is 5. Without a matching end, close stops at end and the clip
                // covers the rest of the range.
                std::size_t close = i + 1;
                for (int depth = 1; close < end; ++close) {
                    if (cmds[close].kind == eng::DrawKind::ClipBegin) ++depth;
                    if (cmds[close].kind == eng::DrawKind::ClipEnd && --depth == 0) break;
                }
                drawClip(cmds, i, close);
                // The content has been drawn by drawClip(), so the loop goes on after the clip's
                // end.
                i = close;
                break;
            }
        }
    }
}

// The clip command at cmds[begin] with its content up to its end at cmds[end].
void SdlRenderer::drawClip(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end) {
    const eng::DrawCommand& c = cmds[begin];
    const auto* clip = dynamic_cast<const eng::ClippingNode*>(c.node);
    const SDL_Rect shape = pixelBounds(c.world, c.size);
    // No alpha can exceed a threshold of 1, so from there on the clip is treated as a plain
    // rectangle.
    const bool shaped =
        clip && clip->getAlphaThreshold() < 1.f && clip->getStencil() && clip->getStencil()->isVisible();
    // When drawShaped() returns false it has drawn nothing, and the branches below can still draw
    // the content by the rectangle alone without blending it twice.
    if (shaped && drawShaped(cmds, begin + 1, end, c, shape)) {
        // The rest of an inverted clip: everything outside the stencil's bounds.
        if (clip->isInverted()) drawOutside(shape, cmds, begin + 1, end);
    } else if (clip && clip->isInverted()) {
        drawOutside(shape, cmds, begin + 1, end);
    } else {
        pushClip(shape);
        drawRange(cmds, begin + 1, end);
        popClip();
    }
}

// Outside a rectangle: the bands above, below, left and right of it.
void SdlRenderer::drawOutside(const SDL_Rect& shape, const std::vector<eng::DrawCommand>& cmds, std::size_t begin,
                              std::size_t end) {
    // On a 100 x 100 surface, a shape at (20, 30) of 40 x 10 gives 100 x 30 above, 100 x 60 from
    // row 40 below, 20 x 10 at the left and 40 x 10 from column 60 at the right. The bands do not
    // overlap, so translucent content is not blended twice.
    const SDL_Rect bands[4] = {
        {0, 0, width_, shape.y},
        {0, shape.y + shape.h, width_, height_ - shape.y - shape.h},
        {0, shape.y, shape.x, shape.h},
        {shape.x + shape.w, shape.y, width_ - shape.x - shape.w, shape.h},
    };
    for (const SDL_Rect& band : bands) {
        // A shape that touches or passes an edge of the surface leaves a band of zero or negative
        // size there.
        if (band.w <= 0 || band.h <= 0) continue;
        pushClip(band);
        drawRange(cmds, begin, end);
        popClip();
    }
}

// ------------------------------------------------------------------ clips

void SdlRenderer::setClip(const SDL_Rect* r) {
    if (r && (r->w <= 0 || r->h <= 0)) {
        // SDL treats an empty rectangle as no clip; a 1x1 clip off the surface draws nothing.
        const SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    } else {
        SDL_RenderSetClipRect(renderer_, r);
    }
}

void SdlRenderer::pushClip(const SDL_Rect& r) {
    SDL_Rect cut{};
    // An empty cut is pushed as well, so the stack stays paired with popClip(), and setClip()
    // makes it draw nothing.
    if (!SDL_IntersectRect(&clips_.back(), &r, &cut)) cut = SDL_Rect{0, 0, 0, 0};
    clips_.push_back(cut);
    setClip(&cut);
}

void SdlRenderer::popClip() {
    clips_.pop_back();
    // The bottom entry goes through outerClip(), so a frame that fills the surface returns to no
    // clip at all. That entry must stay on the stack, since pushClip() and outerClip() read it.
    setClip(clips_.size() == 1 ? outerClip() : &clips_.back());
}

// The clip of the whole frame: none where the visible rectangle fills the surface.
const SDL_Rect* SdlRenderer::outerClip() const {
    const SDL_Rect& r = clips_.front();
    return (r.x == 0 && r.y == 0 && r.w == width_ && r.h == height_) ? nullptr : &r;
}

SDL_Rect SdlRenderer::pixelBounds(const eng::Affine& world, const eng::Size& size) const {
    const eng::Rect b = world.applyToRect(eng::Rect(0, 0, size.width, size.height));
    const float s = scale(), origin = baseline();
    const int x0 = static_cast<int>(std::lround(b.minX() * s));
    const int x1 = static_cast<int>(std::lround(b.maxX() * s));
    // Rows run downwards, so the highest y gives the top row. With scale 2 and baseline 600, y
    // from 10 to 30 becomes rows 540 to 580. Edges are rounded rather than the size, so rectangles
    // that share an edge meet without a gap.
    const int y0 = static_cast<int>(std::lround(origin - b.maxY() * s));
    const int y1 = static_cast<int>(std::lround(origin - b.minY() * s));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// ------------------------------------------------------------------ shaped clips

void SdlRenderer::dropLayers() {
    for (Layer& l : layers_) {
        if (l.content) SDL_DestroyTexture(l.content);
        if (l.mask) SDL_DestroyTexture(l.mask);
    }
    layers_.clear();
}

// The targets of a nesting depth at the target's size; null when they cannot be made.
SdlRenderer::Layer* SdlRenderer::layerAt(std::size_t depth) {
    // Growing the vector moves its elements, so pointers returned earlier are no longer valid
    // after this.
    if (depth >= layers_.size()) layers_.resize(depth + 1);
    Layer* layer = &layers_[depth];
    if (layer->w == width_ && layer->h == height_ && layer->content && layer->mask) return layer;
    if (layer->content) SDL_DestroyTexture(layer->content);
    if (layer->mask) SDL_DestroyTexture(layer->mask);
    // The textures have the size of the whole surface, so pixel positions and clips mean the same
    // on them as on the screen.
    layer->content = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    layer->mask = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    layer->w = width_;
    layer->h = height_;
    // The size is already recorded here, but the missing texture fails the test above, so the next
    // call tries again.
    if (!layer->content || !layer->mask) return nullptr;
    SDL_SetTextureBlendMode(layer->content, SDL_BLENDMODE_BLEND);
    return layer;
}

bool SdlRenderer::drawShaped(const std::vector<eng::DrawCommand>& cmds, std::size_t begin, std::size_t end,
                             const eng::DrawCommand& clipCommand, const SDL_Rect& shape) {
    const auto* clip = static_cast<const eng::ClippingNode*>(clipCommand.node);
    const auto* stencil = dynamic_cast<const eng::Sprite*>(clip->getStencil());
    // Without a loaded picture there is no alpha to cut by, and the caller falls back to the
    // rectangle.
    if (!stencil || !stencil->getSpriteFrame() || !sheets_.frameSheet(*stencil->getSpriteFrame())) return false;
    SDL_Rect region{};
    // Returning true tells drawClip() that the inside is dealt with; an inverted clip still gets
    // its outside drawn.
    if (!SDL_IntersectRect(&clips_.back(), &shape, &region)) return true;  // nothing of it on screen
    // By index: a clip nested in the content may grow layers_.
    const std::size_t depth = shapedDepth_;
    Layer* layer = layerAt(depth);
    if (!layer) return false;
    // Inside another shaped clip this is the outer clip's content texture, not the screen, so it
    // has to be remembered.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const std::size_t count = static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h);
    // The buffers only grow, so a later, smaller region needs no allocation. Rows are packed at
    // the region's width, and only the first count entries are in use.
    if (layer->contentPixels.size() < count) layer->contentPixels.resize(count);
    if (layer->maskPixels.size() < count) layer->maskPixels.resize(count);
    const int pitch = region.w * 4;
    // Only the region is read back and drawn: only it needs clearing.
    auto clear = [this, &region] {
        // The fill obeys the clip, so one left over from earlier drawing could keep old pixels in
        // the region.
        setClip(nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    };

    // The stencil alone, untinted and opaque, for its alpha.
    if (SDL_SetRenderTarget(renderer_, layer->mask) != 0) return false;
    clear();
    pushClip(region);
    // The copy keeps the clip's world transform and size, so the mask lines up with shape, which
    // was computed from the same values.
    eng::DrawCommand s = clipCommand;
    s.kind = eng::DrawKind::Picture;
    s.node = stencil;
    s.color = eng::Color3B(255, 255, 255);
    s.opacity = 255;
    s.additive = false;
    s.flipX = stencil->isFlippedX();
    sheets_.drawPicture(s);
    SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, layer->maskPixels.data(), pitch);

    // The content over transparency: its colours come out premultiplied by its alpha.
    SDL_SetRenderTarget(renderer_, layer->content);
    clear();
    // clear() has lifted the clip, so it is set again from the stack, whose top is still the
    // region pushed for the mask.
    setClip(&clips_.back());
    // A shaped clip within the content takes the next layer, which keeps this one's mask and
    // content from being overwritten.
    ++shapedDepth_;
    drawRange(cmds, begin, end);
    --shapedDepth_;
    layer = &layers_[depth];
    SDL_RenderReadPixels(renderer_, &region, SDL_PIXELFORMAT_ARGB8888, layer->contentPixels.data(), pitch);
    popClip();

    const bool inverted = clip->isInverted();
    const float threshold = clip->getAlphaThreshold();
    for (std::size_t k = 0; k < count; ++k) {
        // The comparison is strict: at threshold 0.5 an alpha of 128 (0.502) is inside and 127
        // (0.498) is not, and at threshold 0 a fully transparent pixel stays outside.
        const bool inShape = static_cast<float>(layer->maskPixels[k] >> 24) / 255.f > threshold;
        Uint32& p = layer->contentPixels[k];
        const Uint32 a = p >> 24;
        // Drops the pixels on the wrong side of the stencil; the test for zero alpha also keeps
        // the divisions below from dividing by zero.
        if (inShape == inverted || a == 0) {
            p = 0;
            continue;
        }
        // Back to straight colours for the normal blend onto the screen.
        const Uint32 r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a, b = (p & 0xff) * 255 / a;
        // Full red at alpha 128 was stored as 128, and 128 * 255 / 128 gives 255 again. A channel
        // can exceed its alpha after additive drawing: 200 at alpha 128 gives 398, which without
        // the limit would spill into the neighbouring channel.
        p = (a << 24) | (std::min<Uint32>(r, 255) << 16) | (std::min<Uint32>(g, 255) << 8) | std::min<Uint32>(b, 255);
    }
    SDL_UpdateTexture(layer->content, &region, layer->contentPixels.data(), pitch);
    SDL_SetRenderTarget(renderer_, previous);
    // drawRange() relies on the clip matching the stack, so this pair also leaves the enclosing
    // clip set on the restored target.
    pushClip(region);
    SDL_RenderCopy(renderer_, layer->content, &region, &region);
    popClip();
    return true;
}

// ------------------------------------------------------------------ screenshots

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
    // Before the first render() there is no picture to save.
    if (frame_ == 0 || width_ <= 0 || height_ <= 0) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // SDL does not keep a window's back buffer after presenting, so a screenshot has to be taken
    // after render() and before that.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    // The picture is opaque: a cleared frame under everything.
    if (ok) {
        for (int y = 0; y < height_; ++y) {
            // Rows are stepped by pitch, which may be larger than four bytes times the width.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < width_; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    }
    SDL_FreeSurface(shot);
    return ok;
}
