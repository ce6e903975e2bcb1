#pragma once
// TrueType fonts as the hosts draw and measure texts: a label's font file under the
// asset root, else DejaVu Sans (Bold); a text with code points that font has no glyph
// for is set in the first CJK font (Droid Sans Fallback, Noto Sans CJK, AR PL UMing)
// that has them all, else in the first one installed. One choice for the whole text,
// so its lines and their measure agree. Fonts are opened once per file and pixel size.
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_map>

class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The font of a file (empty: the system font) at a pixel size; null when there is none.
    TTF_Font* font(const std::string& file, int pixelSize);
    // The font a text is drawn and measured in; null when there is none.
    TTF_Font* fontFor(const std::string& file, int pixelSize, std::u32string_view text);

private:
    // name: a file under the asset root or an absolute path.
    TTF_Font* open(const std::string& name, int pixelSize);

    bool started_ = false;
    // By name, then pixel size: looking a font up again allocates nothing.
    std::unordered_map<std::string, std::unordered_map<int, TTF_Font*>> fonts_;
};
