/*
 * Turns picture commands into textured quads cut from sheet images, and answers which sheet texel
 * lies under a point. Drawing and probing both find the node's frame, then go through frameSheet()
 * to sheet(), which loads on first use and keeps the texture for drawing beside the pixels for
 * reading. A frame without a loadable sheet becomes a flat rectangle coloured from its name.
 * Nine-slice drawing and its probe cut the frame with one shared grid. Opacity results are keyed
 * by the address of a kept sheet, so clear() empties both maps together, and Sheet pointers handed
 * out before it are dead afterwards.
 */
#include "SdlSheets.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/FileService.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

// Placeholder outline width in pixels.
constexpr float kOutlinePixels = 2.f;

const eng::SpriteFrame* frameOf(const eng::DrawCommand& c) {
    if (const auto* s = dynamic_cast<const eng::Sprite*>(c.node)) return s->getSpriteFrame();
    if (const auto* n = dynamic_cast<const eng::NineSliceSprite*>(c.node)) return n->getSpriteFrame();
    return nullptr;
}

}  // namespace

SDL_Color SdlSheets::placeholderFill(const std::string& frameName) {
    // FNV-1a: the same name gives the same colour on every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : frameName) h = (h ^ ch) * 16777619u;
    // Mid-bright channels, so the outline and white text stand out on every fill.
    auto channel = [](std::uint32_t v) { return static_cast<Uint8>(60 + v % 160); };
    // Each channel lands between 60 and 219: a value of 500 gives 60 + 500 % 160 = 80. The
    // remainder is taken of the whole shifted hash, not of a single byte.
    return SDL_Color{channel(h), channel(h >> 8), channel(h >> 16), 255};
}

// A third of each channel, so 210 becomes 70. Alpha is fixed at 255; a caller drawing a
// translucent picture has to set it afterwards.
SDL_Color SdlSheets::placeholderOutline(const SDL_Color& fill) {
    return SDL_Color{static_cast<Uint8>(fill.r / 3), static_cast<Uint8>(fill.g / 3), static_cast<Uint8>(fill.b / 3),
                     255};
}

const std::string* SdlSheets::frameNameOf(const eng::DrawCommand& c) {
    if (c.kind != eng::DrawKind::Picture) return nullptr;
    if (const auto* s = dynamic_cast<const eng::Sprite*>(c.node)) return &s->getSpriteFrameName();
    if (const auto* n = dynamic_cast<const eng::NineSliceSprite*>(c.node)) return &n->getSpriteFrameName();
    return nullptr;
}

// ------------------------------------------------------------------ sheets

const SdlSheets::Sheet* SdlSheets::sheet(const std::string& textureFile) {
    auto it = sheets_.find(textureFile);
    if (it != sheets_.end()) return it->second.texture ? &it->second : nullptr;
    // The slot is made before loading, so a failure leaves it with a null texture and later calls
    // return null without touching the disk again until clear(). Map elements do not move on a
    // rehash, so the returned pointer stays good while other sheets are added.
    Sheet& s = sheets_[textureFile];
    const eng::FileService& files = eng::FileService::instance();
    std::vector<std::string> candidates{files.fullPath(textureFile)};
    // Sheets named by their packed form are also looked for as plain PNG pictures.
    const std::size_t slash = textureFile.find_last_of('/');
    // The search starts after the last slash, so dots in folder names do not count, and it takes
    // the first dot, so a double extension goes as a whole: "ui/atlas.pvr.ccz" is also tried as
    // "ui/atlas.png".
    const std::size_t dot = textureFile.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot != std::string::npos && textureFile.compare(dot, std::string::npos, ".png") != 0)
        candidates.push_back(files.fullPath(textureFile.substr(0, dot) + ".png"));
    for (const std::string& path : candidates) {
        if (!files.exists(path)) continue;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) continue;
        // One fixed 32-bit layout for every sheet: isOpaque() masks the alpha in the top byte and
        // texel() reads whole Uint32 values, which other formats would break.
        s.pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!s.pixels) continue;
        s.texture = SDL_CreateTextureFromSurface(painter_.target(), s.pixels);
        // The pixels go too, so an entry holds either both parts or neither, and the next
        // candidate starts from an empty slot.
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

const SdlSheets::Sheet* SdlSheets::frameSheet(const eng::SpriteFrame& frame) {
    if (frame.placeholder || frame.textureFile.empty()) return nullptr;
    return sheet(frame.textureFile);
}

void SdlSheets::clear() {
    for (auto& s : sheets_) {
        if (s.second.texture) SDL_DestroyTexture(s.second.texture);
        if (s.second.pixels) SDL_FreeSurface(s.second.pixels);
    }
    sheets_.clear();
    // The keys hold sheet addresses that a later load may be given again, and an old answer would
    // then be taken for the new sheet.
    opaque_.clear();
}

bool SdlSheets::isOpaque(const eng::SpriteFrame& frame, const Sheet& sheet) {
    const eng::Rect& r = frame.textureRect;
    const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
    // textureRect keeps the upright size, while a turned frame lies on its side in the sheet: a 30
    // by 50 frame covers 50 columns and 30 rows there.
    const int w = static_cast<int>(frame.rotated ? r.size.height : r.size.width);
    const int h = static_cast<int>(frame.rotated ? r.size.width : r.size.height);
    // Narrowed to 16 bits before widening, so a negative value cannot spread its sign bits over
    // the other three parts of the key.
    const auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)); };
    const std::pair<const Sheet*, std::uint64_t> key(&sheet, part(x0) | part(y0) << 16 | part(w) << 32 | part(h) << 48);
    auto it = opaque_.find(key);
    if (it != opaque_.end()) return it->second;
    // A rectangle reaching past the sheet counts as not opaque, and the scan below is skipped, so
    // it never reads outside the surface.
    bool opaque = x0 >= 0 && y0 >= 0 && x0 + w <= sheet.w && y0 + h <= sheet.h;
    for (int y = y0; opaque && y < y0 + h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the
        // width.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet.pixels->pixels) + y * sheet.pixels->pitch);
        for (int x = x0; x < x0 + w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) {
                opaque = false;
                break;
            }
    }
    opaque_[key] = opaque;
    return opaque;
}

// ------------------------------------------------------------------ drawing

void SdlSheets::drawPicture(const eng::DrawCommand& c) {
    // The node's class looked up once: this runs for every picture of every frame.
    const auto* sprite = dynamic_cast<const eng::Sprite*>(c.node);
    const auto* nine = sprite ? nullptr : dynamic_cast<const eng::NineSliceSprite*>(c.node);
    const eng::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nine ? nine->getSpriteFrame() : nullptr;
    // A node without a frame draws nothing, not even a placeholder.
    if (!frame) return;
    const Sheet* sh = frameSheet(*frame);
    if (!sh) {
        // A frame was found, so one of the two casts succeeded: when sprite is null, nine is not.
        drawPlaceholder(c, sprite ? sprite->getSpriteFrameName() : nine->getSpriteFrameName());
        return;
    }
    if (nine) {
        drawNineSlice(c, *nine, *sh);
        return;
    }
    // The trimmed picture inside the original size, moved by the frame's offset.
    const float w = c.size.width, h = c.size.height;
    const float tw = frame->textureRect.size.width, th = frame->textureRect.size.height;
    // Content coordinates run upwards from the bottom left. A 60 wide trim in a 100 wide picture
    // with offset 5 starts at 20 + 5 = 25 and ends at 85.
    const float x0 = (w - tw) / 2 + frame->offset.x, y0 = (h - th) / 2 + frame->offset.y;
    float l = x0, r = x0 + tw;
    // Mirrors the rectangle about the middle of the full size, not of the trim, so the offset
    // changes sides: 25 to 85 of 100 becomes 15 to 75.
    if (c.flipX) {
        l = w - (x0 + tw);
        r = w - x0;
    }
    QuadLook look;
    look.texture = sh->texture;
    look.src = SDL_FRect{frame->textureRect.origin.x, frame->textureRect.origin.y, tw, th};
    look.texW = sh->w;
    look.texH = sh->h;
    look.rotated = frame->rotated;
    look.color = SdlPainter::modulate(c);
    look.additive = c.additive;
    look.flipX = c.flipX;
    look.opaque = isOpaque(*frame, *sh);
    painter_.quad(QuadPlace{c.world, l, y0, r, y0 + th}, look);
}

// Corners keep their texel size and the middle takes up the rest. A 30 wide frame with its centre
// from 10 to 20, on a node 100 wide, is cut at 0, 10, 20, 30 and placed at 0, 10, 90, 100. On a
// node 15 wide the inner edges land at 10 and 5, which is what overlaps() detects.
SdlSheets::NineSliceGrid SdlSheets::nineSliceGrid(const eng::SpriteFrame& frame, const eng::NineSliceSprite& nine,
                                                  const eng::Size& size) {
    const eng::Rect centre = nine.getCapInsets();
    const float fw = frame.textureRect.size.width, fh = frame.textureRect.size.height;
    // Each far edge is clamped from the near one upwards, so the source edges never run backwards
    // even when the insets exceed the frame.
    const float cl = std::clamp(centre.minX(), 0.f, fw), cr = std::clamp(centre.maxX(), cl, fw);
    const float ct = std::clamp(centre.minY(), 0.f, fh), cb = std::clamp(centre.maxY(), ct, fh);
    const float W = size.width, H = size.height;
    return NineSliceGrid{{0, cl, cr, fw}, {0, ct, cb, fh}, {0, cl, W - (fw - cr), W}, {0, ct, H - (fh - cb), H}};
}

void SdlSheets::drawNineSlice(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, const Sheet& sh) {
    const eng::SpriteFrame& f = *nine.getSpriteFrame();
    const eng::Rect& tr = f.textureRect;
    QuadLook look;
    look.texture = sh.texture;
    look.texW = sh.w;
    look.texH = sh.h;
    look.color = SdlPainter::modulate(c);
    look.additive = c.additive;
    look.flipX = c.flipX;
    // The grid is laid out for upright frames only, so a turned one is stretched whole over the
    // node as a single quad.
    if (f.rotated) {
        look.src = SDL_FRect{tr.origin.x, tr.origin.y, tr.size.width, tr.size.height};
        look.rotated = true;
        painter_.quad(QuadPlace{c.world, 0, 0, c.size.width, c.size.height}, look);
        return;
    }
    const NineSliceGrid g = nineSliceGrid(f, nine, c.size);
    const float W = c.size.width, H = c.size.height;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            look.src = SDL_FRect{tr.origin.x + g.sx[col], tr.origin.y + g.sy[row], g.sx[col + 1] - g.sx[col],
                                 g.sy[row + 1] - g.sy[row]};
            // Insets touching the frame's edge leave parts with no texels, which have nothing to
            // show.
            if (look.src.w <= 0 || look.src.h <= 0) continue;
            float l = g.dx[col], r = g.dx[col + 1];
            // Mirroring moves the left column to the right side; the texels within each part are
            // mirrored through look.flipX.
            if (c.flipX) {
                l = W - g.dx[col + 1];
                r = W - g.dx[col];
            }
            // The grid counts down from the top and the node's coordinates count up, so the edges
            // swap: with H = 100, a top row from 0 to 10 is drawn from 90 to 100.
            painter_.quad(QuadPlace{c.world, l, H - g.dy[row + 1], r, H - g.dy[row]}, look);
        }
}

void SdlSheets::drawPlaceholder(const eng::DrawCommand& c, const std::string& name) {
    const float w = c.size.width, h = c.size.height;
    if (w <= 0.f || h <= 0.f) return;
    SDL_Color fill = placeholderFill(name);
    fill.r = static_cast<Uint8>(fill.r * c.color.r / 255);
    fill.g = static_cast<Uint8>(fill.g * c.color.g / 255);
    fill.b = static_cast<Uint8>(fill.b * c.color.b / 255);
    fill.a = c.opacity;
    // Taken from the tinted fill, so the node's colour darkens the outline as well.
    SDL_Color line = placeholderOutline(fill);
    line.a = c.opacity;
    painter_.rect(c.world, 0, 0, w, h, fill);
    // The outline is kOutlinePixels wide on screen whatever the node's scale.
    const float scale = painter_.scale();
    const float sx = std::hypot(c.world.a, c.world.b) * scale, sy = std::hypot(c.world.c, c.world.d) * scale;
    // Capped at half the width so the two sides cannot cross on a tiny node, and zero for a
    // collapsed axis instead of dividing by zero. At 4 pixels per unit the line is 2 / 4 = 0.5
    // units thick.
    const float tx = sx > 0.f ? std::min(w / 2, kOutlinePixels / sx) : 0.f;
    const float ty = sy > 0.f ? std::min(h / 2, kOutlinePixels / sy) : 0.f;
    // The bottom and top strips take the corners and the side strips fit between them, so no
    // corner is painted twice, which would show at partial opacity.
    painter_.rect(c.world, 0, 0, w, ty, line);
    painter_.rect(c.world, 0, h - ty, w, h, line);
    painter_.rect(c.world, 0, ty, tx, h - ty, line);
    painter_.rect(c.world, w - tx, ty, w, h - ty, line);
}

// ------------------------------------------------------------------ the texel probe

bool SdlSheets::texel(const Sheet& sheet, int x, int y, SDL_Color& out) {
    if (x < 0 || y < 0 || x >= sheet.w || y >= sheet.h) return false;
    const auto* row = static_cast<const Uint8*>(sheet.pixels->pixels) + y * sheet.pixels->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], sheet.pixels->format, &out.r, &out.g, &out.b, &out.a);
    return true;
}

// Can load the sheet as a side effect, since it asks frameSheet().
bool SdlSheets::drawsFromSheet(const eng::DrawCommand& c) {
    const eng::SpriteFrame* frame = frameOf(c);
    return frame && frameSheet(*frame) != nullptr;
}

bool SdlSheets::nineSlicePixel(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, eng::Vec2 local,
                               SDL_Color& out) {
    const eng::SpriteFrame* f = nine.getSpriteFrame();
    // False means no single texel can be named, as for a turned frame, which is drawn without the
    // grid. A point outside the node is still answered, with true and a transparent colour.
    if (!f || f->rotated) return false;
    const Sheet* sh = frameSheet(*f);
    if (!sh) return false;
    const NineSliceGrid g = nineSliceGrid(*f, nine, c.size);
    // Overlapping corners: no single texel to name.
    if (g.overlaps()) return false;
    const float W = c.size.width, H = c.size.height;
    const float fw = f->textureRect.size.width, fh = f->textureRect.size.height;
    const float x = c.flipX ? W - local.x : local.x, down = H - local.y;
    if (x < 0 || down < 0 || x >= W || down >= H) {
        out = SDL_Color{0, 0, 0, 0};
        return true;
    }
    // Finds the band holding p and interpolates within it; empty bands are passed over, which also
    // avoids dividing by zero. With d = 0, 10, 90, 100 and s = 0, 10, 20, 30, p = 50 gives 10 + 40
    // * 10 / 80 = 15.
    auto map = [](float p, const float* d, const float* s) {
        for (int k = 0; k < 3; ++k)
            if (p < d[k + 1] && d[k + 1] > d[k]) return s[k] + (p - d[k]) * (s[k + 1] - s[k]) / (d[k + 1] - d[k]);
        return s[3];
    };
    // The cap at the last texel keeps a result on the far edge from reading the neighbouring
    // frame.
    const int px = static_cast<int>(f->textureRect.origin.x + std::min(map(x, g.dx, g.sx), fw - 1));
    const int py = static_cast<int>(f->textureRect.origin.y + std::min(map(down, g.dy, g.sy), fh - 1));
    return texel(*sh, px, py, out);
}

bool SdlSheets::sheetPixel(const eng::DrawCommand& c, eng::Vec2 local, SDL_Color& out) {
    if (const auto* nine = dynamic_cast<const eng::NineSliceSprite*>(c.node))
        return nineSlicePixel(c, *nine, local, out);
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
    // In a turned frame sheet columns follow the picture's height from its bottom, and sheet rows
    // follow its width from the left: with th = 30, u = 4 and v = 10, the texel is 10 across and 4
    // down.
    const int px = static_cast<int>(f.textureRect.origin.x + (f.rotated ? th - down : u));
    const int py = static_cast<int>(f.textureRect.origin.y + (f.rotated ? u : down));
    return texel(*sh, px, py, out);
}
