/*
 * Picks a TrueType font for a text and hands out the opened SDL_ttf handle. fontFor() tests the
 * text against the font that font() returns and walks the CJK list when glyphs are missing; both
 * get their handles from open(), which keeps them in fonts_. The handles belong to this object, so
 * callers must not close them or use them after it is gone.
 */
#include "SdlFonts.h"

#include "engine/FileService.h"

namespace {

// Absolute paths: the asset root leaves them as they are.
const std::string kDefaultFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// The order is the preference: the first font that covers the whole text is taken.
const std::string kCjkFonts[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};

// Control characters are never drawn: every font covers them.
bool covers(TTF_Font* f, std::u32string_view text) {
    for (char32_t cp : text)
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) return false;
    return true;
}

}  // namespace

// SDL_ttf is started only when it is not running yet. If that fails, started_ is false and open()
// yields null for every name.
SdlFonts::SdlFonts() { started_ = TTF_WasInit() > 0 || TTF_Init() == 0; }

// Closing a font needs SDL_ttf still running, so this object has to go before anything calls
// TTF_Quit.
SdlFonts::~SdlFonts() {
    for (auto& file : fonts_)
        for (auto& f : file.second)
            if (f.second) TTF_CloseFont(f.second);
}

// Opened on first use; a font that cannot be opened is remembered as null too.
TTF_Font* SdlFonts::open(const std::string& name, int pixelSize) {
    std::unordered_map<int, TTF_Font*>& sizes = fonts_[name];
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) return it->second;
    const eng::FileService& files = eng::FileService::instance();
    const std::string path = files.fullPath(name);
    TTF_Font* f = started_ && files.exists(path) ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    sizes[pixelSize] = f;
    return f;
}

TTF_Font* SdlFonts::font(const std::string& file, int pixelSize) {
    if (!file.empty())
        if (TTF_Font* f = open(file, pixelSize)) return f;
    for (const std::string& fallback : kDefaultFonts)
        if (TTF_Font* f = open(fallback, pixelSize)) return f;
    return nullptr;
}

TTF_Font* SdlFonts::fontFor(const std::string& file, int pixelSize, std::u32string_view text) {
    TTF_Font* base = font(file, pixelSize);
    if (base && covers(base, text)) return base;
    // Keeps the first CJK font that opens, for a text that none of them covers in full. With no
    // CJK font at all the result is base, which may be null.
    TTF_Font* first = nullptr;
    for (const std::string& path : kCjkFonts) {
        TTF_Font* f = open(path, pixelSize);
        if (f && covers(f, text)) return f;
        if (!first) first = f;
    }
    return first ? first : base;
}
