// Drawing the window classes' text and lines with QPainter.
#include "platform/qt/QtPaintSurface.h"

#include <QFontMetrics>

#include "platform/qt/FixedFont.h"
#include "platform/qt/GlyphCharacters.h"

namespace tolmar {

QColor ToQColor(Color color) {
  return QColor(color.Red, color.Green, color.Blue);
}

QtPaintSurface::QtPaintSurface(QPainter& painter)
    : painter_(painter), cell_(EditorFontCell()), ascent_(QFontMetrics(EditorFont()).ascent()) {}

void QtPaintSurface::DrawText(int x, int y, std::string_view bytes, Color text, Color background) {
  const int width = static_cast<int>(bytes.size()) * cell_.MaxCharWidth;
  painter_.fillRect(x, y, width, cell_.Height, ToQColor(background));
  painter_.setFont(EditorFont());
  painter_.setPen(ToQColor(text));
  // One glyph per cell, so that the columns stay where the caret and the mouse expect
  // them even for a glyph the font lacks.
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    const unsigned char byte = static_cast<unsigned char>(bytes[k]);
    if (byte == 0 || byte == ' ') continue;
    painter_.drawText(x + static_cast<int>(k) * cell_.MaxCharWidth, y + ascent_,
                      QString(GlyphCharacter(byte)));
  }
}

void QtPaintSurface::DrawLine(int x1, int y1, int x2, int y2, Color pen) {
  painter_.setPen(QPen(ToQColor(pen), 1));
  painter_.drawLine(x1, y1, x2, y2);
}

void QtPaintSurface::DrawStatusText(int x, int y, std::string_view text, Color color,
                                    const PixelRect& clip) {
  painter_.save();
  painter_.setClipRect(QRect(QPoint(clip.Left, clip.Top), QPoint(clip.Right - 1, clip.Bottom - 1)));
  painter_.setFont(StatusFont());
  painter_.setPen(ToQColor(color));
  // The status text names files, whose names are UTF-8 here.
  painter_.drawText(x, y + QFontMetrics(StatusFont()).ascent(),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  painter_.restore();
}

}  // namespace tolmar
