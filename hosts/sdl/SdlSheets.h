#pragma once
// Pictures from their sheets: the frame's rectangle of its sheet (the frame list's
// texture, else the same name with ".png", under the asset root), trimmed frames inside
// their original size, quarter-turned frames, flips, nine-slice parts; a frame whose
// sheet cannot be loaded is a placeholder (a flat rectangle of its name's colour with a
// dark outline). The texel probe reads the sheet pixel a picture shows at a point by the
// same geometry. Sheets are loaded once and kept with their pixels.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "SdlPainter.h"

namespace eng {
class NineSliceSprite;
struct SpriteFrame;
}  // namespace eng

class SdlSheets {
public:
    struct Sheet {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept for the probe and the opacity test
        int w = 0, h = 0;
    };

    explicit SdlSheets(SdlPainter& painter) : painter_(painter) {}
    ~SdlSheets() { clear(); }
    SdlSheets(const SdlSheets&) = delete;
    SdlSheets& operator=(const SdlSheets&) = delete;

    // The sheet of a texture file, loaded on first use; null when it cannot be loaded.
    const Sheet* sheet(const std::string& textureFile);
    // The sheet a frame is cut from; null for a placeholder frame or an unloadable sheet.
    const Sheet* frameSheet(const eng::SpriteFrame& frame);
    // Gives every sheet back: textures belong to the renderer they were made for.
    void clear();

    // A picture command (a sprite or a nine-slice sprite).
    void drawPicture(const eng::DrawCommand& c);

    // The probe: see SdlRenderer.
    bool sheetPixel(const eng::DrawCommand& c, eng::Vec2 local, SDL_Color& out);
    bool drawsFromSheet(const eng::DrawCommand& c);
    static const std::string* frameNameOf(const eng::DrawCommand& c);
    static SDL_Color placeholderFill(const std::string& frameName);
    static SDL_Color placeholderOutline(const SDL_Color& fill);

private:
    // The nine parts of a nine-slice picture: column and row edges in the frame (texels
    // from its top left) and on the node (points from its top left).
    struct NineSliceGrid {
        float sx[4], sy[4];
        float dx[4], dy[4];
        // Corners wider or taller than the picture overlap.
        bool overlaps() const { return dx[2] < dx[1] || dy[2] < dy[1]; }
    };
    static NineSliceGrid nineSliceGrid(const eng::SpriteFrame& frame, const eng::NineSliceSprite& nine,
                                       const eng::Size& size);

    void drawNineSlice(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, const Sheet& sheet);
    void drawPlaceholder(const eng::DrawCommand& c, const std::string& name);
    bool nineSlicePixel(const eng::DrawCommand& c, const eng::NineSliceSprite& nine, eng::Vec2 local, SDL_Color& out);
    // Every pixel of the frame's rectangle is fully opaque (copied, not blended); kept per sheet
    // and rectangle, not per frame object: a freed frame's address may come back as another.
    bool isOpaque(const eng::SpriteFrame& frame, const Sheet& sheet);
    static bool texel(const Sheet& sheet, int x, int y, SDL_Color& out);

    SdlPainter& painter_;
    std::unordered_map<std::string, Sheet> sheets_;
    std::map<std::pair<const Sheet*, std::uint64_t>, bool> opaque_;
};
