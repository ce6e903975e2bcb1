/*
 * Draws label text and the overlay line as textured quads, and remembers where each label's glyphs
 * landed in the current frame. A TrueType label has each line rendered once into a white texture,
 * kept per node and tinted when drawn, while a bitmap label is drawn glyph by glyph from its
 * font's pages. beginFrame() has to come before the draws because its number stamps the kept lines
 * and boxes; endFrame() uses those stamps to drop what has gone unused. The textures must be given
 * back while their renderer still exists.
 */
#include "SdlText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/BitmapFont.h"
#include "engine/Label.h"
#include "engine/Utf8.h"

namespace {

// Lines of labels not drawn for this many frames give their textures back.
constexpr std::uint64_t kTextKeepFrames = 120;

// The text as the measure saw it: ill-formed bytes as the replacements it measured.
std::string wellFormed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Advances by the decoded length, not by one byte, so a multi-byte character is copied whole.
    for (std::size_t i = 0; i < text.size();) {
        const eng::Utf8::Step step = eng::Utf8::decode(text, i);
        if (step.wellFormed)
            out.append(text.substr(i, step.length));
        else
            eng::Utf8::append(out, step.codePoint);
        i += step.length;
    }
    return out;
}

// What one text command drew, grown glyph by glyph (content points): noted once.
struct DrawnBox {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool any = false;
    void add(float l, float b, float r, float t) {
        // The first box replaces the zeros instead of growing from them; otherwise the result
        // would always include the origin.
        x0 = any ? std::min(x0, l) : l;
        y0 = any ? std::min(y0, b) : b;
        x1 = any ? std::max(x1, r) : r;
        y1 = any ? std::max(y1, t) : t;
        any = true;
    }
};

}  // namespace

SdlText::SdlText(SdlPainter& painter, SdlSheets& sheets) : painter_(painter), sheets_(sheets) {}

SdlText::~SdlText() { clearTextures(); }

void SdlText::release(TextEntry& e) {
    for (TextLine& l : e.lines) SDL_DestroyTexture(l.texture);
    e.lines.clear();
}

void SdlText::clearTextures() {
    for (auto& e : texts_) release(e.second);
    texts_.clear();
    release(overlay_);
    // Resetting the text and size as well makes the next drawOverlay() render again; with the old
    // values it would skip that and read the front of an empty vector.
    overlay_ = TextEntry();
}

void SdlText::endFrame() {
    // Sweeps only on every 120th frame. With frames numbered one by one, an entry therefore goes
    // 121 to 240 frames after its last use: one drawn last in frame 120 survives the sweep at 240
    // and goes at 360.
    if (frame_ % kTextKeepFrames == 0) dropUnused();
}

void SdlText::dropUnused() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            release(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (frame_ - it->second.frame > kTextKeepFrames)
            it = drawn_.erase(it);
        else
            ++it;
    }
}

// ------------------------------------------------------------------ lines

SdlText::TextLine SdlText::renderLine(TTF_Font* f, const std::string& text, bool onBlack) {
    TextLine line;
    if (!f || text.empty()) return line;
    // Rendered white so one texture serves any label colour, applied later as the quad's tint.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = onBlack ? TTF_RenderUTF8_Shaded(f, text.c_str(), white, SDL_Color{0, 0, 0, 255})
                             : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return line;
    line.texture = SDL_CreateTextureFromSurface(painter_.target(), s);
    line.w = s->w;
    line.h = s->h;
    SDL_FreeSurface(s);
    return line;
}

SdlText::TextEntry& SdlText::entry(const eng::Label& label, int pixelSize) {
    // The address is only a key and is never followed, so the entry of a destroyed label simply
    // ages out.
    TextEntry& e = texts_[&label];
    e.lastFrame = frame_;
    if (e.pixelSize == pixelSize && e.text == label.getString() && e.font == label.getFontFile() &&
        e.lines.size() == label.getLineCount())
        return e;
    release(e);
    e.text = label.getString();
    e.font = label.getFontFile();
    e.pixelSize = pixelSize;
    // The font the label was measured in: chosen for its whole text.
    const bool trueType = label.getFontKind() == eng::Label::FontKind::TrueType;
    TTF_Font* f =
        fonts_.fontFor(trueType ? label.getFontFile() : std::string(), pixelSize, eng::Utf8::codePoints(e.text));
    // Blank and failed lines are pushed too: drawTrueType() pairs these with the label's laid-out
    // lines by index, and the check above compares the counts.
    for (std::size_t i = 0; i < label.getLineCount(); ++i)
        e.lines.push_back(renderLine(f, wellFormed(label.lineText(i)), false));
    return e;
}

// ------------------------------------------------------------------ drawing

void SdlText::note(const eng::DrawCommand& c, float x0, float y0, float x1, float y1) {
    // A command drawn again in the frame (an inverted clip's bands) grows its box.
    DrawnText& d = drawn_[c.node];
    const eng::Rect r(x0, y0, x1 - x0, y1 - y0);
    // The first box of a frame replaces the one from an earlier frame. The test of any covers a
    // new entry, whose zero frame number would otherwise match frame 0.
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

bool SdlText::drawnBounds(const eng::DrawCommand& c, eng::Rect& out) const {
    auto it = drawn_.find(c.node);
    // A box can outlive its frame in the map, so one from an earlier frame is refused here.
    if (it == drawn_.end() || it->second.frame != frame_ || !it->second.any) return false;
    out = it->second.bounds;
    return true;
}

void SdlText::draw(const eng::DrawCommand& c) {
    const auto* label = dynamic_cast<const eng::Label*>(c.node);
    if (!label || label->getLineCount() == 0) return;
    // drawBitmap() returns false only before drawing anything, so falling through to TrueType
    // cannot draw the text twice.
    if (label->getFontKind() == eng::Label::FontKind::Bitmap && drawBitmap(c, *label)) return;
    drawTrueType(c, *label);
}

void SdlText::drawTrueType(const eng::DrawCommand& c, const eng::Label& label) {
    // Glyphs at the label's size on screen: the world's vertical scale times the view's.
    const float worldScale = std::hypot(c.world.c, c.world.d);
    // A bitmap label gets here when its font or first page is missing; its size is then taken from
    // the line height, 40 giving 32.
    const float size =
        label.getFontKind() == eng::Label::FontKind::Bitmap ? label.getLineHeight() * 0.8f : label.getFontSize();
    const float toPixels = worldScale * painter_.scale();
    // Size 20 at world scale 1.5 and view scale 2 is rendered at 60 pixels. The floor of 1 keeps a
    // tiny label at a size that can be rendered.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * toPixels)));
    TextEntry& e = entry(label, pixelSize);
    const float lineHeight = label.getLineHeight();
    const float top = c.size.height;
    QuadLook look;
    look.color = SdlPainter::modulate(c);
    DrawnBox box;
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
        const TextLine& line = e.lines[i];
        // Also guards the divisions below, which turn texture pixels back into content units: 150
        // pixels at 3 per unit are 50 wide.
        if (!line.texture || toPixels <= 0.f) continue;
        const eng::Label::Line& laid = label.getLines()[i];
        const float w = line.w / toPixels, h = line.h / toPixels;
        float x = laid.x;
        // Rounding to a whole pixel size can make the texture differ from the laid width, so the
        // line is aligned again by its real width.
        if (label.getAlignment() == eng::TextAlignment::Center) x = laid.x + (laid.width - w) / 2;
        if (label.getAlignment() == eng::TextAlignment::Right) x = laid.x + laid.width - w;
        const float boxTop = top - lineHeight * static_cast<float>(i);
        // Centres the texture in its line box: with the box top at 70, line height 30 and h = 24,
        // it runs from 43 to 67.
        const float y0 = boxTop - (lineHeight + h) / 2;
        look.texture = line.texture;
        look.src = SDL_FRect{0, 0, float(line.w), float(line.h)};
        look.texW = line.w;
        look.texH = line.h;
        painter_.quad(QuadPlace{c.world, x, y0, x + w, y0 + h}, look);
        box.add(x, y0, x + w, y0 + h);
    }
    if (box.any) note(c, box.x0, box.y0, box.x1, box.y1);
}

bool SdlText::drawBitmap(const eng::DrawCommand& c, const eng::Label& label) {
    const eng::BitmapFont* font = label.getBitmapFont();
    if (!font || !font->isLoaded()) return false;
    const SdlSheets::Sheet* firstPage = sheets_.sheet(font->pagePath(0));
    if (!firstPage) return false;
    const std::string& text = label.getString();
    const float lineHeight = label.getLineHeight();
    QuadLook look;
    look.color = SdlPainter::modulate(c);
    DrawnBox box;
    for (std::size_t i = 0; i < label.getLineCount(); ++i) {
        const eng::Label::Line& laid = label.getLines()[i];
        float pen = laid.x;
        const float top = c.size.height - lineHeight * static_cast<float>(i);
        for (std::size_t at = laid.begin; at < laid.end && at < text.size();) {
            const eng::Utf8::Step step = eng::Utf8::decode(text, at);
            at += step.length;
            const eng::BitmapFont::Glyph* g = font->glyph(step.codePoint);
            // A character the font lacks leaves no gap; one whose page cannot be loaded is not
            // drawn but still advances the pen.
            if (!g) continue;
            const SdlSheets::Sheet* page = g->page == 0 ? firstPage : sheets_.sheet(font->pagePath(g->page));
            if (page && g->width > 0 && g->height > 0) {
                // yoffset counts down from the line's top: with top 100, yoffset 6 and height 20,
                // the glyph covers 74 to 94.
                const float x0 = pen + g->xoffset, y1 = top - g->yoffset;
                look.texture = page->texture;
                look.src = SDL_FRect{g->x, g->y, g->width, g->height};
                look.texW = page->w;
                look.texH = page->h;
                painter_.quad(QuadPlace{c.world, x0, y1 - g->height, x0 + g->width, y1}, look);
                box.add(x0, y1 - g->height, x0 + g->width, y1);
            }
            pen += g->xadvance;
        }
    }
    if (box.any) note(c, box.x0, box.y0, box.x1, box.y1);
    return true;
}

void SdlText::drawOverlay(const std::string& text) {
    if (text.empty()) return;
    // Integer division: a 1080 pixel high screen gives 22, and anything below 528 gives the
    // minimum of 10.
    const int pixelSize = std::max(10, painter_.pixelHeight() / 48);
    if (overlay_.text != text || overlay_.pixelSize != pixelSize) {
        release(overlay_);
        overlay_.text = text;
        overlay_.pixelSize = pixelSize;
        // Exactly one line is pushed even if rendering fails, so front() below is valid and a
        // failed text is not retried until the text or size changes.
        overlay_.lines.push_back(renderLine(fonts_.font(std::string(), pixelSize), text, true));
    }
    const TextLine& line = overlay_.lines.front();
    if (!line.texture) return;
    // Screen coordinates run downwards here, unlike the labels' content coordinates, so the bottom
    // margin is subtracted from the height.
    const SDL_Rect dst{4, painter_.pixelHeight() - line.h - 4, line.w, line.h};
    SDL_RenderCopy(painter_.target(), line.texture, nullptr, &dst);
}
