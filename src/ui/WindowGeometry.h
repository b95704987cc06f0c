// The small value types every window seam speaks in: pixel sizes and rectangles, colours,
// scroll axes and the character cell of a font.
#pragma once

#include <cstdint>

namespace tolmar {

struct PixelSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Left and top inside, right and bottom just outside, as the old platform's rectangles.
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Color {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class ScrollAxis { Horizontal, Vertical };

// The text metrics a window needs of a font: the widest character and the line height
// (tmMaxCharWidth and tmHeight).
struct FontCell {
  std::int16_t MaxCharWidth = 0;
  std::int16_t Height = 0;
};

}  // namespace tolmar
