// The seam for drawing inside a paint: text in the fixed code page 437 font at a pixel
// position in given colours, lines, and the status window's bold text. The window classes
// draw through it; the Qt implementation paints with QPainter, tests record every call.
#pragma once

#include <string_view>

#include "ui/WindowGeometry.h"

namespace tolmar {

class PaintSurface {
 public:
  virtual ~PaintSurface() = default;
  // TextOut in the fixed font with an opaque background: the bytes are drawn one glyph of
  // code page 437 per byte (control characters included), each in a cell FixedFontCell
  // wide, starting with the cell whose top-left corner is (x, y).
  virtual void DrawText(int x, int y, std::string_view bytes, Color text, Color background) = 0;
  // MoveTo and LineTo with a solid pen one pixel wide: from (x1, y1) up to, not including,
  // (x2, y2).
  virtual void DrawLine(int x1, int y1, int x2, int y2, Color pen) = 0;
  // TextOut in the bold status font, background transparent, clipped to clip.
  virtual void DrawStatusText(int x, int y, std::string_view text, Color color,
                              const PixelRect& clip) = 0;
};

}  // namespace tolmar
