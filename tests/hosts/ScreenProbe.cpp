#include "ScreenProbe.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "SdlRenderer.h"
#include "engine/ClippingNode.h"
#include "engine/NineSliceSprite.h"

namespace screen_probe {

namespace {

// Per-channel difference still taken as the same colour (blending rounds).
constexpr int kTolerance = 16;
// Pixels around an edge where either side may show (filtering, outlines of placeholders).
constexpr float kEdgePixels = 2.5f;
constexpr float kPlaceholderEdgePixels = 4.5f;

SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    const int bpp = s->format->BytesPerPixel;
    std::memcpy(&p, row + x * bpp, static_cast<std::size_t>(bpp));
    SDL_Color c{};
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool same(const SDL_Color& a, const SDL_Color& b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

SDL_Color over(const SDL_Color& top, int alpha, const SDL_Color& below) {
    auto mix = [alpha](int t, int b) { return static_cast<Uint8>((t * alpha + b * (255 - alpha) + 127) / 255); };
    return SDL_Color{mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

std::string colourText(const SDL_Color& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

std::string commandText(const eng::DrawCommand& c) {
    if (const std::string* name = SdlRenderer::frameNameOf(c)) return "picture " + *name;
    if (c.kind == eng::DrawKind::Rectangle) return "colour layer";
    return "command";
}

}  // namespace

std::string Result::describe(std::size_t max) const {
    std::string s = std::to_string(checked) + " points checked, " + std::to_string(misses.size()) + " wrong";
    for (std::size_t i = 0; i < misses.size() && i < max; ++i) {
        const Miss& m = misses[i];
        s += "\n  at (" + std::to_string(m.x) + ", " + std::to_string(m.y) + "): expected " +
             colourText(m.expected) + " of " + m.what + ", found " + colourText(m.found);
    }
    return s;
}

Probe::Probe(SdlRenderer& renderer, const eng::DrawList& list, float scale, int height)
    : renderer_(renderer), list_(list), scale_(scale), height_(height) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < list.commands().size(); ++i) {
        const eng::DrawCommand& c = list.commands()[i];
        Entry e;
        e.inverse = c.world.inverse();
        if (c.kind == eng::DrawKind::ClipEnd) {
            if (!open.empty()) open.pop_back();
        }
        e.clips = open;
        if (c.kind == eng::DrawKind::ClipBegin) open.push_back(i);
        entries_.push_back(std::move(e));
    }
}

eng::Vec2 Probe::toDesign(float px, float py) const {
    return eng::Vec2(px / scale_, (static_cast<float>(height_) - py) / scale_);
}

Probe::Cover Probe::covers(std::size_t index, eng::Vec2 design, float marginPixels) const {
    const eng::DrawCommand& c = list_.commands()[index];
    const eng::Vec2 p = entries_[index].inverse.apply(design);
    // The margin in the command's own units along each axis.
    const float sx = std::hypot(c.world.a, c.world.b) * scale_, sy = std::hypot(c.world.c, c.world.d) * scale_;
    if (sx <= 0.f || sy <= 0.f) return Cover::Outside;
    const float mx = marginPixels / sx, my = marginPixels / sy;
    const float w = c.size.width, h = c.size.height;
    if (p.x < -mx || p.y < -my || p.x > w + mx || p.y > h + my) return Cover::Outside;
    if (p.x > mx && p.y > my && p.x < w - mx && p.y < h - my) return Cover::Inside;
    return Cover::Unsure;
}

bool Probe::clippedAway(std::size_t index, eng::Vec2 design, bool& unsure) const {
    for (std::size_t clip : entries_[index].clips) {
        const eng::DrawCommand& c = list_.commands()[clip];
        // Clips cut to the stencil's bounds on screen.
        const eng::Rect b = c.world.applyToRect(eng::Rect(0, 0, c.size.width, c.size.height));
        const float m = kEdgePixels / scale_;
        const bool inside = design.x > b.minX() + m && design.x < b.maxX() - m && design.y > b.minY() + m &&
                            design.y < b.maxY() - m;
        const bool outside = design.x < b.minX() - m || design.x > b.maxX() + m || design.y < b.minY() - m ||
                             design.y > b.maxY() + m;
        if (!inside && !outside) {
            unsure = true;
            return false;
        }
        const auto* node = dynamic_cast<const eng::ClippingNode*>(c.node);
        const bool inverted = node && node->isInverted();
        if (inside == inverted) return true;
    }
    return false;
}

std::optional<SDL_Color> Probe::colourBelow(std::size_t end, eng::Vec2 design, std::string* what,
                                            bool* onPicture) const {
    for (std::size_t i = end; i-- > 0;) {
        const eng::DrawCommand& c = list_.commands()[i];
        if (c.kind == eng::DrawKind::ClipBegin || c.kind == eng::DrawKind::ClipEnd) continue;
        const std::string* name = SdlRenderer::frameNameOf(c);
        const auto* nine = dynamic_cast<const eng::NineSliceSprite*>(c.node);
        const bool sheet = name && renderer_.drawsFromSheet(c);
        const bool placeholder = name && !sheet;
        const float margin = placeholder ? kPlaceholderEdgePixels : kEdgePixels;
        const Cover cover = covers(i, design, margin);
        if (cover == Cover::Outside) continue;
        bool unsure = false;
        if (clippedAway(i, design, unsure)) continue;
        if (unsure || cover == Cover::Unsure) return std::nullopt;
        if (c.kind == eng::DrawKind::Text || c.additive) return std::nullopt;
        if (c.kind == eng::DrawKind::Picture && !name) return std::nullopt;
        SDL_Color top{};
        int alpha = c.opacity;
        if (c.kind == eng::DrawKind::Rectangle) {
            top = SDL_Color{c.color.r, c.color.g, c.color.b, 255};
        } else if (sheet && nine) {
            return std::nullopt;  // stretched parts: not read point by point
        } else if (sheet) {
            // A mixed neighbourhood (an edge or a letter in the art) cannot be told.
            const eng::Vec2 local = entries_[i].inverse.apply(design);
            const float d = 1.5f / (std::hypot(c.world.a, c.world.b) * scale_);
            SDL_Color texel{};
            if (!renderer_.sheetPixel(c, local, texel)) return std::nullopt;
            for (const eng::Vec2 o : {eng::Vec2(d, 0), eng::Vec2(-d, 0), eng::Vec2(0, d), eng::Vec2(0, -d)}) {
                SDL_Color n{};
                if (!renderer_.sheetPixel(c, local + o, n) || n.r != texel.r || n.g != texel.g || n.b != texel.b ||
                    n.a != texel.a)
                    return std::nullopt;
            }
            if (texel.a == 0) continue;
            if (texel.a != 255) return std::nullopt;
            top = SDL_Color{static_cast<Uint8>(texel.r * c.color.r / 255), static_cast<Uint8>(texel.g * c.color.g / 255),
                            static_cast<Uint8>(texel.b * c.color.b / 255), 255};
        } else {
            const SDL_Color fill = SdlRenderer::placeholderFill(*name);
            top = SDL_Color{static_cast<Uint8>(fill.r * c.color.r / 255), static_cast<Uint8>(fill.g * c.color.g / 255),
                            static_cast<Uint8>(fill.b * c.color.b / 255), 255};
        }
        if (what && what->empty()) *what = commandText(c);
        if (onPicture) *onPicture = true;
        if (alpha == 255) return top;
        if (alpha == 0) continue;
        const std::optional<SDL_Color> below = colourBelow(i, design, nullptr, nullptr);
        if (!below) return std::nullopt;
        return over(top, alpha, *below);
    }
    return SDL_Color{0, 0, 0, 255};  // the clear colour
}

std::optional<SDL_Color> Probe::expectedAt(int x, int y, std::string* what) const {
    return colourBelow(list_.commands().size(), toDesign(x + 0.5f, y + 0.5f), what, nullptr);
}

Result Probe::check(SDL_Surface* shot, int step) const {
    Result r;
    std::vector<std::pair<int, int>> points;
    for (int y = step / 2; y < shot->h; y += step)
        for (int x = step / 2; x < shot->w; x += step) points.emplace_back(x, y);
    for (std::size_t i = 0; i < list_.commands().size(); ++i) {
        const eng::DrawCommand& c = list_.commands()[i];
        if (c.kind != eng::DrawKind::Picture && c.kind != eng::DrawKind::Rectangle) continue;
        const float sx = std::hypot(c.world.a, c.world.b) * scale_, sy = std::hypot(c.world.c, c.world.d) * scale_;
        if (sx <= 0.f || sy <= 0.f) continue;
        const float ix = 6.f / sx, iy = 6.f / sy;
        for (const eng::Vec2 corner : {eng::Vec2(ix, iy), eng::Vec2(c.size.width - ix, iy),
                                       eng::Vec2(ix, c.size.height - iy),
                                       eng::Vec2(c.size.width - ix, c.size.height - iy)}) {
            const eng::Vec2 d = c.world.apply(corner);
            const int px = static_cast<int>(std::floor(d.x * scale_));
            const int py = static_cast<int>(std::floor(static_cast<float>(height_) - d.y * scale_));
            if (px >= 0 && py >= 0 && px < shot->w && py < shot->h) points.emplace_back(px, py);
        }
    }
    for (const auto& [x, y] : points) {
        std::string what;
        bool onPicture = false;
        const std::optional<SDL_Color> expected =
            colourBelow(list_.commands().size(), toDesign(x + 0.5f, y + 0.5f), &what, &onPicture);
        if (!expected) continue;
        ++r.checked;
        if (onPicture) ++r.onPictures;
        const SDL_Color found = pixelOf(shot, x, y);
        if (!same(*expected, found)) r.misses.push_back(Miss{x, y, *expected, found, what.empty() ? "the clear colour" : what});
    }
    return r;
}

int Probe::beneath(int index) const {
    if (index < 0) return -1;
    const eng::DrawCommand& c = list_.commands()[static_cast<std::size_t>(index)];
    const eng::Vec2 centre = c.world.apply(eng::Vec2(c.size.width / 2, c.size.height / 2));
    for (int i = index; i-- > 0;) {
        const eng::DrawKind kind = list_.commands()[static_cast<std::size_t>(i)].kind;
        if (kind != eng::DrawKind::Picture && kind != eng::DrawKind::Rectangle) continue;
        if (covers(static_cast<std::size_t>(i), centre, kEdgePixels) == Cover::Inside) return i;
    }
    return -1;
}

int Probe::prominentPicture() const {
    int best = -1;
    float bestArea = 0.f;
    for (std::size_t i = 0; i < list_.commands().size(); ++i) {
        const eng::DrawCommand& c = list_.commands()[i];
        if (c.kind != eng::DrawKind::Picture || !SdlRenderer::frameNameOf(c) || !entries_[i].clips.empty()) continue;
        const eng::Vec2 centre = c.world.apply(eng::Vec2(c.size.width / 2, c.size.height / 2));
        std::string what;
        const std::optional<SDL_Color> shown = colourBelow(list_.commands().size(), centre, &what, nullptr);
        const std::optional<SDL_Color> under = colourBelow(i, centre, nullptr, nullptr);
        if (!shown || !under || same(*shown, *under)) continue;
        // The picture must be the one on top at its centre.
        std::optional<SDL_Color> own = colourBelow(i + 1, centre, nullptr, nullptr);
        if (!own || !same(*own, *shown)) continue;
        const eng::Rect b = c.world.applyToRect(eng::Rect(0, 0, c.size.width, c.size.height));
        const float area = b.size.width * b.size.height;
        if (area > bestArea && b.minX() >= 0 && b.minY() >= 0 && b.maxY() * scale_ <= static_cast<float>(height_)) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}

}  // namespace screen_probe
