/*
 * Makes textures that start out autoreleased, so a caller that keeps one must retain it.
 */
#include "engine/Texture.h"

#include <new>

namespace eng {

Texture* Texture::create(const std::string& name, const std::string& fullPath, std::uint32_t pixelsWide,
                         std::uint32_t pixelsHigh) {
    Texture* t = new (std::nothrow) Texture(name, fullPath, pixelsWide, pixelsHigh);
    if (t) t->autorelease();
    return t;
}

}  // namespace eng
