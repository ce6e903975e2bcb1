#pragma once
// Texts: TrueType labels through SDL_ttf in the font SdlFonts chooses for the label's
// text (the font SdlTextMetrics measures it in), bitmap-font
// labels from their font's glyphs and pages, each on the label's laid-out lines, and the
// overlay line. Rendered lines are kept per label and given back when a label has not
// been drawn for a while; fonts are kept for the process.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "SdlFonts.h"
#include "SdlPainter.h"
#include "SdlSheets.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

class SdlText {
public:
    SdlText(SdlPainter& painter, SdlSheets& sheets);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Called once a frame, around its text commands.
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    void endFrame();
    // A text command.
    void draw(const eng::DrawCommand& c);
    // One line in the bottom left corner of the screen, unscaled, on black.
    void drawOverlay(const std::string& text);
    // See SdlRenderer::drawnTextBounds.
    bool drawnBounds(const eng::DrawCommand& c, eng::Rect& out) const;
    // Gives every rendered line back: textures belong to the renderer they were made for.
    void clearTextures();
    // The fonts the texts are drawn in, for the measure to share.
    SdlFonts& fonts() { return fonts_; }

private:
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct TextEntry {
        std::string text;
        std::string font;
        int pixelSize = 0;
        std::vector<TextLine> lines;
        std::uint64_t lastFrame = 0;
    };
    struct DrawnText {
        eng::Rect bounds;
        std::uint64_t frame = 0;
        bool any = false;
    };

    bool drawBitmap(const eng::DrawCommand& c, const eng::Label& label);
    void drawTrueType(const eng::DrawCommand& c, const eng::Label& label);
    // Keeps the box a command's glyphs covered in this frame (for drawnBounds).
    void note(const eng::DrawCommand& c, float x0, float y0, float x1, float y1);
    TextEntry& entry(const eng::Label& label, int pixelSize);
    TextLine renderLine(TTF_Font* font, const std::string& text, bool onBlack);
    static void release(TextEntry& e);
    void dropUnused();

    SdlPainter& painter_;
    SdlSheets& sheets_;
    std::uint64_t frame_ = 0;
    SdlFonts fonts_;
    std::unordered_map<const eng::Node*, TextEntry> texts_;
    std::unordered_map<const eng::Node*, DrawnText> drawn_;
    TextEntry overlay_;
};
