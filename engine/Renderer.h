#pragma once
// What a drawing back end implements: it turns the frame's draw list into pixels and can
// keep them as a PNG picture. The engine itself draws nothing; hosts pick a renderer
// (a window's, or an off-screen one for screenshots) and hand it each frame's list.
//
// Rules a caller may rely on:
// - render() draws the whole list in order over a cleared picture of the view's frame
//   size in pixels; design points map to pixels by the view's pixel map (y grows
//   upwards in points, downwards in pixels; bands of a tall screen stay clear);
// - saveScreenshot() writes the last rendered picture; false when nothing was rendered
//   or the file could not be written.
#include <string>

#include "engine/DrawList.h"
#include "engine/View.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list, const View& view) = 0;
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
};

}  // namespace eng
