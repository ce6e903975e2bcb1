#pragma once
// A loaded picture: the name it was asked by, the file it came from and its size in
// pixels. Headless there are no pixels; the size is what a back end would upload.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Texture : public Ref {
public:
    // Autoreleased, like nodes; null when out of memory.
    static Texture* create(const std::string& name, const std::string& fullPath, std::uint32_t pixelsWide,
                           std::uint32_t pixelsHigh);

    const std::string& getName() const { return name_; }
    const std::string& getFullPath() const { return fullPath_; }
    std::uint32_t getPixelsWide() const { return wide_; }
    std::uint32_t getPixelsHigh() const { return high_; }
    Size getContentSize() const { return Size(static_cast<float>(wide_), static_cast<float>(high_)); }

private:
    Texture(std::string name, std::string fullPath, std::uint32_t wide, std::uint32_t high)
        : name_(std::move(name)), fullPath_(std::move(fullPath)), wide_(wide), high_(high) {}

    std::string name_;
    std::string fullPath_;
    std::uint32_t wide_;
    std::uint32_t high_;
};

}  // namespace eng
