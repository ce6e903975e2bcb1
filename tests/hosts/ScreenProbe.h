#pragma once
// Reads a rendered screen against what the draw list says is there. For a point, the
// expected colour comes from the topmost command covering it (clips, opacity and the
// commands beneath translucent ones included): a colour layer's colour, a placeholder's
// fill, a loaded sheet's pixel. Points whose colour the list cannot tell (near an edge,
// where text was drawn, additive or squeezed nine-slice pictures, sheet texels that are
// not all one colour around the point) are not checked.
#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.h"

class SdlRenderer;

namespace screen_probe {

struct Miss {
    int x = 0, y = 0;
    SDL_Color expected{}, found{};
    std::string what;  // the command expected on top
};

struct Result {
    int checked = 0;     // points whose colour was known and compared
    int onPictures = 0;  // of those, points on a picture or colour layer (not the clear colour)
    std::vector<Miss> misses;
    std::string describe(std::size_t max = 5) const;
};

class Probe {
public:
    // scale: pixels per design point; height: the picture's height in pixels.
    Probe(SdlRenderer& renderer, const eng::DrawList& list, float scale, int height);
    // The colour expected at the centre of pixel (x, y); empty when it cannot be told.
    std::optional<SDL_Color> expectedAt(int x, int y, std::string* what = nullptr) const;
    // Compares a grid of points every `step` pixels and points just inside the corners of
    // every picture and colour layer.
    Result check(SDL_Surface* shot, int step = 16) const;
    // The index of the largest unclipped picture, wholly on screen, that shows over a
    // clearly different colour at its top left checked point and at a point of its
    // inside: the one a fault should be made on; -1 when there is none.
    int prominentPicture() const;
    // The index of the topmost picture or colour layer below `index` that covers the
    // inside point where it shows; -1 when there is none.
    int beneath(int index) const;
    // The frames of pictures from a sheet whose middle third is not one flat colour: the
    // middle is where a screen puts its own texts and pictures, so a placeholder keeps
    // its marks (its name) out of it.
    std::vector<std::string> marksInTheMiddle() const;

private:
    enum class Cover { Outside, Inside, Unsure };
    struct Entry {
        eng::Affine inverse;
        std::vector<std::size_t> clips;  // indices of the enclosing ClipBegin commands
    };
    Cover covers(std::size_t index, eng::Vec2 design, float marginPixels) const;
    bool clippedAway(std::size_t index, eng::Vec2 design, bool& unsure) const;
    // top: the index of the command whose colour shows (the first of translucent ones).
    std::optional<SDL_Color> colourBelow(std::size_t end, eng::Vec2 design, std::string* what, bool* onPicture,
                                         int* top = nullptr) const;
    eng::Vec2 toDesign(float px, float py) const;
    // Pixels 6 pixels inside the corners of a command, those on a picture `width` wide.
    std::vector<std::pair<int, int>> cornerPixels(std::size_t index, int width) const;
    // The command is on top at the point and differs from what is beneath it there.
    bool showsOver(std::size_t index, eng::Vec2 design) const;
    // A point of the picture where it shows over something else, nearest its centre.
    std::optional<eng::Vec2> shownPoint(std::size_t index) const;

    SdlRenderer& renderer_;
    const eng::DrawList& list_;
    float scale_;
    int height_;
    std::vector<Entry> entries_;
};

}  // namespace screen_probe
