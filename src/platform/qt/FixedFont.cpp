// Choosing and measuring the editor and status fonts.
#include "platform/qt/FixedFont.h"

#include <QApplication>
#include <QFontMetrics>

namespace tolmar {

const QFont& EditorFont() {
  static const QFont font = [] {
    // DejaVu Sans Mono holds every glyph of code page 437, box drawing included.
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setStyleHint(QFont::Monospace);
    chosen.setFixedPitch(true);
    chosen.setPixelSize(15);
    return chosen;
  }();
  return font;
}

FontCell EditorFontCell() {
  const QFontMetrics metrics(EditorFont());
  // Every cell of a fixed-pitch font is as wide as its 'M'; a glyph taken from a fallback
  // font is still drawn in one such cell.
  return {static_cast<std::int16_t>(metrics.horizontalAdvance(QLatin1Char('M'))),
          static_cast<std::int16_t>(metrics.height())};
}

const QFont& StatusFont() {
  static const QFont font = [] {
    QFont bold = QApplication::font();
    bold.setWeight(QFont::Bold);
    return bold;
  }();
  return font;
}

FontCell StatusFontCell() {
  const QFontMetrics metrics(StatusFont());
  return {static_cast<std::int16_t>(metrics.maxWidth()),
          static_cast<std::int16_t>(metrics.height())};
}

}  // namespace tolmar
