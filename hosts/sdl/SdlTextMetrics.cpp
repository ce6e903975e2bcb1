/*
 * Measures text by asking SDL_ttf for a font at device pixel size and dividing its answers back
 * into points. Both measures read the scale once per call, so the font picked and the division
 * agree, and both fall back to the base class when no font comes back.
 */
#include "SdlTextMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/Stage.h"

namespace {

// Rounds to the nearest pixel but never below 1: 12.5 points at scale 1.5 is 18.75, so 19.
int pixelSize(float size, float pixelsPerPoint) {
    return std::max(1, static_cast<int>(std::lround(size * pixelsPerPoint)));
}

}  // namespace

// own_ is declared before fonts_, so it exists when the reference binds to it.
SdlTextMetrics::SdlTextMetrics() : own_(std::make_unique<SdlFonts>()), fonts_(*own_) {}

// The view's own scale, the one the renderer draws with (a window too narrow for the
// design included, where the width sets it).
float SdlTextMetrics::pixelsPerPoint() {
    const eng::View* view = eng::Stage::instance().getView();
    const float scale = view ? view->pixelMap().scale : 1.f;
    return scale > 0.f ? scale : 1.f;
}

void SdlTextMetrics::advances(const std::string& fontFile, float size, std::u32string_view text, float* out) {
    const float perPoint = pixelsPerPoint();
    TTF_Font* f = fonts_.fontFor(fontFile, pixelSize(size, perPoint), text);
    if (!f) {
        TextMetrics::advances(fontFile, size, text, out);
        return;
    }
    // out needs room for one float per code point; an undrawn one still writes its 0.
    for (char32_t cp : text) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        const bool drawn = cp >= 0x20 && TTF_GlyphMetrics32(f, cp, &minX, &maxX, &minY, &maxY, &advance) == 0;
        *out++ = drawn ? static_cast<float>(std::max(advance, 0)) / perPoint : 0.f;
    }
}

float SdlTextMetrics::lineHeight(const std::string& fontFile, float size, std::u32string_view text) {
    const float perPoint = pixelsPerPoint();
    TTF_Font* f = fonts_.fontFor(fontFile, pixelSize(size, perPoint), text);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) / perPoint : TextMetrics::lineHeight(fontFile, size, text);
}
