// The paint surface over a QPainter: code page 437 glyphs in fixed cells, lines, and the
// status window's bold text.
#pragma once

#include <QPainter>

#include "ui/PaintSurface.h"

namespace tolmar {

QColor ToQColor(Color color);

class QtPaintSurface : public PaintSurface {
 public:
  explicit QtPaintSurface(QPainter& painter);
  void DrawText(int x, int y, std::string_view bytes, Color text, Color background) override;
  void DrawLine(int x1, int y1, int x2, int y2, Color pen) override;
  void DrawStatusText(int x, int y, std::string_view text, Color color,
                      const PixelRect& clip) override;

 private:
  QPainter& painter_;
  FontCell cell_;
  int ascent_;
};

}  // namespace tolmar
