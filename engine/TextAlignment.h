#pragma once
// Horizontal placement of text lines inside a label's content width.
#include <cstdint>

namespace eng {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

}  // namespace eng
