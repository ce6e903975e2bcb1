/*
 * Works out from a draw list which colour a point of the picture should have, and compares that
 * with the pixels of a surface. The constructor prepares one entry per command, and later calls
 * read these entries side by side with the list, so the list must stay alive and unchanged while
 * the probe is in use. Most questions end in colourBelow, which walks the commands from the top
 * down, asks covers and clippedAway about them, and returns nothing rather than guess. check turns
 * its answers into misses, while showsOver, beneath and prominentPicture cut the list at different
 * indices to learn which command shows at a point.
 */
#include "ScreenProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/ClippingNode.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "SdlRenderer.h"

namespace screen_probe {

namespace {

// Per-channel difference still taken as the same colour (blending rounds).
constexpr int kTolerance = 16;
// Pixels around an edge where either side may show (filtering, outlines of placeholders).
constexpr float kEdgePixels = 2.5f;
constexpr float kPlaceholderEdgePixels = 4.5f;

// Copies just the bytes of one pixel, so the last pixel of a row is not read past its end and no
// alignment is needed. Rows are stepped by pitch because they may be padded. x and y are not
// checked against the surface; callers pass points inside it.
SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    const int bpp = s->format->BytesPerPixel;
    std::memcpy(&p, row + x * bpp, static_cast<std::size_t>(bpp));
    SDL_Color c{};
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Alpha is left out: both sides are compared as the opaque colours seen on screen.
bool same(const SDL_Color& a, const SDL_Color& b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

// Source-over blending in whole numbers, where adding 127 before the division rounds to nearest.
// With 200 over 100 at alpha 128: (200 * 128 + 100 * 127 + 127) / 255 = 150.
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

// max limits only the lines listed; the count in the first line is always the full number of
// misses.
std::string Result::describe(std::size_t max) const {
    std::string s = std::to_string(checked) + " points checked, " + std::to_string(misses.size()) + " wrong";
    for (std::size_t i = 0; i < misses.size() && i < max; ++i) {
        const Miss& m = misses[i];
        s += "\n  at (" + std::to_string(m.x) + ", " + std::to_string(m.y) + "): expected " + colourText(m.expected) +
             " of " + m.what + ", found " + colourText(m.found);
    }
    return s;
}

// entries_ gets one entry per command, clips included, so that an index into the list is also an
// index into entries_.
Probe::Probe(SdlRenderer& renderer, const eng::DrawList& list, float scale, int height)
    : renderer_(renderer), list_(list), scale_(scale), height_(height) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < list.commands().size(); ++i) {
        const eng::DrawCommand& c = list.commands()[i];
        Entry e;
        e.inverse = c.world.inverse();
        if (c.kind == eng::DrawKind::ClipEnd) {
            // A clip is closed before its ClipEnd takes the copy and opened after its ClipBegin
            // has taken one, so neither is listed as lying inside itself. For begin, picture,
            // begin, picture, end, picture the copies are {}, {0}, {0}, {0, 2}, {0}, {0}. An end
            // without a beginning is ignored.
            if (!open.empty()) open.pop_back();
        }
        e.clips = open;
        if (c.kind == eng::DrawKind::ClipBegin) open.push_back(i);
        entries_.push_back(std::move(e));
    }
}

// Pixels count down from the top, design points up from the bottom, hence the flip by height_
// before scaling. At height 720 and scale 2, py = 0.5 becomes 359.75.
eng::Vec2 Probe::toDesign(float px, float py) const {
    return eng::Vec2(px / scale_, (static_cast<float>(height_) - py) / scale_);
}

// Tests the point in the command's own space, where its box is upright even if the command is
// rotated. Inside and Outside are given only beyond the margin; the band between them is Unsure. A
// box narrower than two margins has no Inside at all: at width 4 and margin 2.5, x would have to
// be above 2.5 and below 1.5.
Probe::Cover Probe::covers(std::size_t index, eng::Vec2 design, float marginPixels) const {
    const eng::DrawCommand& c = list_.commands()[index];
    const eng::Vec2 p = entries_[index].inverse.apply(design);
    // The margin in the command's own units along each axis.
    const float sx = std::hypot(c.world.a, c.world.b) * scale_, sy = std::hypot(c.world.c, c.world.d) * scale_;
    // A command flattened to nothing along an axis shows nothing, and the divisions below need
    // both lengths above zero.
    if (sx <= 0.f || sy <= 0.f) return Cover::Outside;
    // sx and sy are pixels per local unit. At 0.25 pixels per unit a margin of 2.5 pixels is 10
    // units.
    const float mx = marginPixels / sx, my = marginPixels / sy;
    float x0 = 0, y0 = 0, x1 = c.size.width, y1 = c.size.height;
    eng::Rect glyphs;
    if (c.kind == eng::DrawKind::Text && renderer_.drawnTextBounds(c, glyphs)) {
        // Glyphs of a real font can reach past the laid-out box.
        x0 = std::min(x0, glyphs.minX());
        y0 = std::min(y0, glyphs.minY());
        x1 = std::max(x1, glyphs.maxX());
        y1 = std::max(y1, glyphs.maxY());
    }
    if (p.x < x0 - mx || p.y < y0 - my || p.x > x1 + mx || p.y > y1 + my) return Cover::Outside;
    if (p.x > x0 + mx && p.y > y0 + my && p.x < x1 - mx && p.y < y1 - my) return Cover::Inside;
    return Cover::Unsure;
}

// True means that some clip surely hides the point. False has two meanings: the point shows
// through every clip, or, with unsure set, it could not be told. unsure is never cleared here, so
// the caller passes it in as false and looks at it after a false result.
bool Probe::clippedAway(std::size_t index, eng::Vec2 design, bool& unsure) const {
    for (std::size_t clip : entries_[index].clips) {
        const eng::DrawCommand& c = list_.commands()[clip];
        // Clips cut to the stencil's bounds on screen.
        const eng::Rect b = c.world.applyToRect(eng::Rect(0, 0, c.size.width, c.size.height));
        // The clip's bounds are already in design points, so only the screen scale converts this
        // margin, unlike in covers.
        const float m = kEdgePixels / scale_;
        const bool inside =
            design.x > b.minX() + m && design.x < b.maxX() - m && design.y > b.minY() + m && design.y < b.maxY() - m;
        const bool outside =
            design.x < b.minX() - m || design.x > b.maxX() + m || design.y < b.minY() - m || design.y > b.maxY() + m;
        if (!inside && !outside) {
            unsure = true;
            return false;
        }
        const auto* node = dynamic_cast<const eng::ClippingNode*>(c.node);
        const bool inverted = node && node->isInverted();
        bool inShape = inside;
        // Without a sheet sprite as visible stencil, or with a threshold of 1 or more, the bounds
        // alone decide. Points outside the bounds skip this too, since they are outside the shape
        // whatever its alpha.
        if (inside && node && node->getAlphaThreshold() < 1.f && node->getStencil() &&
            node->getStencil()->isVisible()) {
            // Shaped by the stencil's alpha: every point within the edge margin must agree.
            eng::DrawCommand stencil = c;
            stencil.kind = eng::DrawKind::Picture;
            stencil.node = node->getStencil();
            const auto* sprite = dynamic_cast<const eng::Sprite*>(stencil.node);
            if (sprite) stencil.flipX = sprite->isFlippedX();
            if (sprite && renderer_.drawsFromSheet(stencil)) {
                const eng::Affine toLocal = c.world.inverse();
                int passing = 0, samples = 0;
                // The point itself and eight neighbours one margin away. A neighbour with no texel
                // to read leaves the answer open.
                for (const eng::Vec2 d :
                     {eng::Vec2(0, 0), eng::Vec2(m, 0), eng::Vec2(-m, 0), eng::Vec2(0, m), eng::Vec2(0, -m),
                      eng::Vec2(m, m), eng::Vec2(-m, -m), eng::Vec2(m, -m), eng::Vec2(-m, m)}) {
                    SDL_Color texel{};
                    ++samples;
                    if (!renderer_.sheetPixel(stencil, toLocal.apply(design + d), texel)) {
                        unsure = true;
                        return false;
                    }
                    if (texel.a / 255.f > node->getAlphaThreshold()) ++passing;
                }
                // A mixed vote means the stencil's outline runs through the margin. Nine of nine
                // puts the point in the shape, none of nine puts it outside.
                if (passing != 0 && passing != samples) {
                    unsure = true;
                    return false;
                }
                inShape = passing == samples;
            }
        }
        // A normal clip hides what is outside its shape and an inverted one what is inside, so the
        // point is hidden when the two flags are equal. Otherwise the next enclosing clip must let
        // it through as well.
        if (inShape == inverted) return true;
    }
    return false;
}

// Looks only at commands before end: index + 1 includes the command at index, index leaves it out,
// and 0 gives the clear colour. The first opaque command that surely covers the point settles the
// colour. An empty result means that something on the way down could not be told, even if the
// commands beneath it are plain.
std::optional<SDL_Color> Probe::colourBelow(std::size_t end, eng::Vec2 design, std::string* what, bool* onPicture,
                                            int* topIndex) const {
    for (std::size_t i = end; i-- > 0;) {
        const eng::DrawCommand& c = list_.commands()[i];
        // Clips paint nothing themselves; they act through the clips kept in the entries.
        if (c.kind == eng::DrawKind::ClipBegin || c.kind == eng::DrawKind::ClipEnd) continue;
        const std::string* name = SdlRenderer::frameNameOf(c);
        const auto* nine = dynamic_cast<const eng::NineSliceSprite*>(c.node);
        const bool sheet = name && renderer_.drawsFromSheet(c);
        const bool placeholder = name && !sheet;
        const float margin = placeholder ? kPlaceholderEdgePixels : kEdgePixels;
        const Cover cover = covers(i, design, margin);
        if (cover == Cover::Outside) continue;
        bool unsure = false;
        // Being surely clipped away is tested before any doubt is acted on, so a hidden command
        // does not spoil the point even when its own edge runs near it.
        if (clippedAway(i, design, unsure)) continue;
        if (unsure || cover == Cover::Unsure) return std::nullopt;
        // Inside a text's box a point may fall on a glyph or between two, and an additive picture
        // does not simply replace what is beneath it.
        if (c.kind == eng::DrawKind::Text || c.additive) return std::nullopt;
        if (c.kind == eng::DrawKind::Picture && !name) return std::nullopt;
        SDL_Color top{};
        int alpha = c.opacity;
        if (c.kind == eng::DrawKind::Rectangle) {
            top = SDL_Color{c.color.r, c.color.g, c.color.b, 255};
        } else if (sheet) {
            // Only where every texel the renderer may pick for this pixel is the same: its
            // nearest sample can land up to about a pixel and a texel from the exact inverse
            // (whole-pixel rectangles, stepping), and a name or outline is a texel thin.
            const eng::Vec2 local = entries_[i].inverse.apply(design);
            // The more shrunken axis gives the larger step, so perPixel is the most local units
            // that one screen pixel can span. Neither length is zero, because covers said Inside.
            const float least = std::min(std::hypot(c.world.a, c.world.b), std::hypot(c.world.c, c.world.d));
            const float perPixel = 1.f / (least * scale_);
            // A stretched part's texel spans more than a point; a squeezed one is not read.
            float span = 1.f;
            if (nine) {
                const eng::Size o = nine->getOriginalSize();
                const eng::Rect inner = nine->getCapInsets();
                if (c.size.width < o.width || c.size.height < o.height) return std::nullopt;
                // Stretching 20 units of inset over a picture 200 wide gives a span of 10. Span
                // stays at least 1, and an inset without width or height does not take part.
                if (inner.size.width > 0.f) span = std::max(span, c.size.width / inner.size.width);
                if (inner.size.height > 0.f) span = std::max(span, c.size.height / inner.size.height);
            }
            const float r = 1.5f * perPixel + span;
            // Steps of one unit from -r, the last held at r so that the far edge is always
            // sampled. With perPixel 1.2 and span 1, r is 2.8 and n is 6: the offsets are -2.8,
            // -1.8 and so on to 2.2, then 2.8 instead of 3.2.
            const int n = static_cast<int>(std::floor(2 * r)) + 1;
            SDL_Color texel{};
            if (!renderer_.sheetPixel(c, local, texel)) return std::nullopt;
            for (int ky = 0; ky <= n; ++ky)
                for (int kx = 0; kx <= n; ++kx) {
                    const eng::Vec2 o(std::min(-r + static_cast<float>(kx), r),
                                      std::min(-r + static_cast<float>(ky), r));
                    SDL_Color t{};
                    // Exact equality, without kTolerance: the neighbourhood must be one flat
                    // colour. A sample that cannot be read, as may happen near the picture's edge,
                    // also ends the attempt.
                    if (!renderer_.sheetPixel(c, local + o, t) || t.r != texel.r || t.g != texel.g || t.b != texel.b ||
                        t.a != texel.a)
                        return std::nullopt;
                }
            // A fully transparent texel lets the search go on below. A partly transparent one is
            // not blended here, so the point is given up.
            if (texel.a == 0) continue;
            if (texel.a != 255) return std::nullopt;
            // The texel tinted by the command's colour: 200 under a tint of 128 gives 200 * 128 /
            // 255 = 100. The division cuts off at most one step, well within kTolerance.
            top =
                SDL_Color{static_cast<Uint8>(texel.r * c.color.r / 255), static_cast<Uint8>(texel.g * c.color.g / 255),
                          static_cast<Uint8>(texel.b * c.color.b / 255), 255};
        } else {
            const SDL_Color fill = SdlRenderer::placeholderFill(*name);
            top = SDL_Color{static_cast<Uint8>(fill.r * c.color.r / 255), static_cast<Uint8>(fill.g * c.color.g / 255),
                            static_cast<Uint8>(fill.b * c.color.b / 255), 255};
        }
        if (what && what->empty()) *what = commandText(c);
        if (onPicture) *onPicture = true;
        // A command with opacity 0 is not recorded, so the index found is that of one that adds
        // colour.
        if (topIndex && alpha != 0) *topIndex = static_cast<int>(i);
        if (alpha == 255) return top;
        if (alpha == 0) continue;
        // A translucent command needs the colour beneath it. The recursion ends because i is
        // smaller than end, and the null outputs keep the names and index of the upper command.
        const std::optional<SDL_Color> below = colourBelow(i, design, nullptr, nullptr);
        if (!below) return std::nullopt;
        return over(top, alpha, *below);
    }
    return SDL_Color{0, 0, 0, 255};  // the clear colour
}

// Half a pixel is added on both axes to ask about the pixel's centre rather than its corner.
std::optional<SDL_Color> Probe::expectedAt(int x, int y, std::string* what) const {
    return colourBelow(list_.commands().size(), toDesign(x + 0.5f, y + 0.5f), what, nullptr);
}

// step must be at least 1, or the loops do not advance. shot must have the height given to the
// constructor, which the flip in toDesign relies on. At 405 x 720 and step 16 the grid runs from 8
// to 392 and from 8 to 712, or 25 x 45 points. Corner points are added because a coarse grid can
// miss small pictures.
Result Probe::check(SDL_Surface* shot, int step) const {
    Result r;
    std::vector<std::pair<int, int>> points;
    for (int y = step / 2; y < shot->h; y += step)
        for (int x = step / 2; x < shot->w; x += step) points.emplace_back(x, y);
    for (std::size_t i = 0; i < list_.commands().size(); ++i) {
        const eng::DrawKind kind = list_.commands()[i].kind;
        if (kind != eng::DrawKind::Picture && kind != eng::DrawKind::Rectangle) continue;
        for (const auto& p : cornerPixels(i, shot->w)) points.push_back(p);
    }
    for (const auto& [x, y] : points) {
        std::string what;
        bool onPicture = false;
        const std::optional<SDL_Color> expected =
            colourBelow(list_.commands().size(), toDesign(x + 0.5f, y + 0.5f), &what, &onPicture);
        // Points that cannot be told are not counted, so an empty list of misses means little
        // unless checked is also looked at.
        if (!expected) continue;
        ++r.checked;
        if (onPicture) ++r.onPictures;
        const SDL_Color found = pixelOf(shot, x, y);
        if (!same(*expected, found))
            r.misses.push_back(Miss{x, y, *expected, found, what.empty() ? "the clear colour" : what});
    }
    return r;
}

// Six pixels exceed both edge margins with room for rounding to a pixel, so on an upright picture
// of ample size covers calls these points Inside. Corners off the picture are dropped, so fewer
// than four may come back.
std::vector<std::pair<int, int>> Probe::cornerPixels(std::size_t index, int width) const {
    std::vector<std::pair<int, int>> points;
    const eng::DrawCommand& c = list_.commands()[index];
    const float sx = std::hypot(c.world.a, c.world.b) * scale_, sy = std::hypot(c.world.c, c.world.d) * scale_;
    if (sx <= 0.f || sy <= 0.f) return points;
    const float ix = 6.f / sx, iy = 6.f / sy;
    for (const eng::Vec2 corner :
         {eng::Vec2(ix, iy), eng::Vec2(c.size.width - ix, iy), eng::Vec2(ix, c.size.height - iy),
          eng::Vec2(c.size.width - ix, c.size.height - iy)}) {
        const eng::Vec2 d = c.world.apply(corner);
        // floor, not a bare cast: -0.3 must become -1 and be dropped, where a cast would give 0
        // and place it on the screen.
        const int px = static_cast<int>(std::floor(d.x * scale_));
        const int py = static_cast<int>(std::floor(static_cast<float>(height_) - d.y * scale_));
        if (px >= 0 && py >= 0 && px < width && py < height_) points.emplace_back(px, py);
    }
    return points;
}

// Compares three cuts of the list: all of it, up to and including the command, and without it. The
// first two alike mean that nothing above changes the point visibly; the last two must differ by
// more than kTolerance in some channel. A red of 200 over 190, with the other channels as close,
// does not count. An unknown colour in any cut gives false.
bool Probe::showsOver(std::size_t index, eng::Vec2 design) const {
    const std::optional<SDL_Color> shown = colourBelow(list_.commands().size(), design, nullptr, nullptr);
    if (!shown) return false;
    // The picture is the one on top there, over something else.
    const std::optional<SDL_Color> own = colourBelow(index + 1, design, nullptr, nullptr);
    if (!own || !same(*own, *shown)) return false;
    const std::optional<SDL_Color> under = colourBelow(index, design, nullptr, nullptr);
    return under && !same(*shown, *under);
}

std::optional<eng::Vec2> Probe::shownPoint(std::size_t index) const {
    // Points of a 7 x 7 grid over the picture, nearest its centre first: the centre
    // itself may be under its name.
    const eng::DrawCommand& c = list_.commands()[index];
    std::vector<eng::Vec2> grid;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            grid.emplace_back(c.size.width * (static_cast<float>(x) + 0.5f) / 7.f,
                              c.size.height * (static_cast<float>(y) + 0.5f) / 7.f);
    const eng::Vec2 mid(c.size.width / 2, c.size.height / 2);
    // Cell centres are used, so the middle cell lies on the picture's centre and is tried first.
    // The stable sort keeps equally distant points in grid order, which makes the choice
    // repeatable.
    std::stable_sort(grid.begin(), grid.end(), [&](const eng::Vec2& a, const eng::Vec2& b) {
        return std::hypot(a.x - mid.x, a.y - mid.y) < std::hypot(b.x - mid.x, b.y - mid.y);
    });
    for (const eng::Vec2& local : grid) {
        const eng::Vec2 design = c.world.apply(local);
        if (showsOver(index, design)) return design;
    }
    return std::nullopt;
}

// The list is cut just below index at the point shownPoint chose. When only the clear colour is
// there, top stays -1 although a colour is returned, hence both tests.
int Probe::beneath(int index) const {
    if (index < 0) return -1;
    const std::optional<eng::Vec2> point = shownPoint(static_cast<std::size_t>(index));
    if (!point) return -1;
    // The one showing right under it there: drawn over it, that point changes.
    int top = -1;
    if (!colourBelow(static_cast<std::size_t>(index), *point, nullptr, nullptr, &top) || top < 0) return -1;
    const eng::DrawKind kind = list_.commands()[static_cast<std::size_t>(top)].kind;
    return kind == eng::DrawKind::Picture || kind == eng::DrawKind::Rectangle ? top : -1;
}

std::vector<std::string> Probe::marksInTheMiddle() const {
    constexpr int kSteps = 4;  // a 5 x 5 grid over the middle third
    std::vector<std::string> marked;
    for (const eng::DrawCommand& c : list_.commands()) {
        const std::string* name = SdlRenderer::frameNameOf(c);
        if (c.kind != eng::DrawKind::Picture || !name || !renderer_.drawsFromSheet(c)) continue;
        // Only frames already marked are skipped. A flat one is sampled again for its next
        // command, which may draw it at another size.
        if (std::find(marked.begin(), marked.end(), *name) != marked.end()) continue;
        SDL_Color centre{};
        if (!renderer_.sheetPixel(c, eng::Vec2(c.size.width / 2, c.size.height / 2), centre)) continue;
        bool flat = true;
        for (int ky = 0; ky <= kSteps && flat; ++ky)
            for (int kx = 0; kx <= kSteps && flat; ++kx) {
                // Samples at 35%, 42.5%, 50%, 57.5% and 65% of each side. One that differs from
                // the centre, or cannot be read, marks the frame and ends both loops.
                const eng::Vec2 local(c.size.width * (0.35f + 0.3f * static_cast<float>(kx) / kSteps),
                                      c.size.height * (0.35f + 0.3f * static_cast<float>(ky) / kSteps));
                SDL_Color t{};
                flat = renderer_.sheetPixel(c, local, t) && t.r == centre.r && t.g == centre.g && t.b == centre.b &&
                       t.a == centre.a;
            }
        if (!flat) marked.push_back(*name);
    }
    return marked;
}

int Probe::prominentPicture() const {
    // Largest first; the first that a left-out, moved or buried copy would visibly change.
    std::vector<std::pair<float, std::size_t>> candidates;
    for (std::size_t i = 0; i < list_.commands().size(); ++i) {
        const eng::DrawCommand& c = list_.commands()[i];
        // A picture inside a clip is passed over, since moving it could change what the clip shows
        // rather than the picture alone.
        if (c.kind != eng::DrawKind::Picture || !SdlRenderer::frameNameOf(c) || !entries_[i].clips.empty()) continue;
        const eng::Rect b = c.world.applyToRect(eng::Rect(0, 0, c.size.width, c.size.height));
        if (b.minX() < 0 || b.minY() < 0 || b.maxX() * scale_ > static_cast<float>(renderer_.pixelWidth()) ||
            b.maxY() * scale_ > static_cast<float>(height_))
            continue;
        candidates.emplace_back(b.size.width * b.size.height, i);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // One over another picture first, so that every fault can be made on it.
    int fallback = -1;
    for (const auto& [area, i] : candidates) {
        // Its top left checked point on screen must show it over something else: moved
        // right or down, or left out, that point changes.
        const std::vector<std::pair<int, int>> corners = cornerPixels(i, renderer_.pixelWidth());
        // All four corners must be on the screen, so that the smallest x + y below really is the
        // top left one. For (10, 20), (90, 20), (10, 80) and (90, 80) the sums are 30, 110, 90 and
        // 170.
        if (corners.size() != 4) continue;
        const auto topLeft = *std::min_element(corners.begin(), corners.end(), [](const auto& a, const auto& b) {
            return a.first + a.second < b.first + b.second;
        });
        // This is the very pixel check compares for the picture, so a change there is a change
        // that check can see.
        const eng::Vec2 at =
            toDesign(static_cast<float>(topLeft.first) + 0.5f, static_cast<float>(topLeft.second) + 0.5f);
        if (!showsOver(i, at)) continue;
        if (!shownPoint(i)) continue;
        if (beneath(static_cast<int>(i)) >= 0) return static_cast<int>(i);
        // Candidates come in order of size, so this keeps the largest picture that passed but has
        // no picture or colour layer beneath it. It is returned only if no later candidate has
        // one.
        if (fallback < 0) fallback = static_cast<int>(i);
    }
    return fallback;
}

}  // namespace screen_probe
