#pragma once
// The text measure of the fonts the SDL renderer draws with (SdlFonts): each code point
// advances its glyph's advance at the pixel size the view draws the text at, in points,
// so a label measures what the screen shows (SDL_ttf sets the glyphs of a line side by
// side, unkerned); a line is the line skip of the font the text is set in. The pixels
// per point are the scale of the stage's view pixel map when asked (1 without a view).
// Without any font: the estimate.
#include <memory>

#include "engine/TextMetrics.h"
#include "SdlFonts.h"

class SdlTextMetrics : public eng::TextMetrics {
public:
    // With fonts of its own.
    SdlTextMetrics();
    // With a renderer's fonts (SdlRenderer::fonts()), so each is opened once; they outlive
    // the measure.
    explicit SdlTextMetrics(SdlFonts& shared) : fonts_(shared) {}

    void advances(const std::string& fontFile, float size, std::u32string_view text, float* out) override;
    float lineHeight(const std::string& fontFile, float size, std::u32string_view text) override;

private:
    static float pixelsPerPoint();

    std::unique_ptr<SdlFonts> own_;
    SdlFonts& fonts_;
};
