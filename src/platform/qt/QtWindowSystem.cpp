// Colours, fonts, screen and cursor from Qt.
#include "platform/qt/QtWindowSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "platform/qt/FixedFont.h"

namespace tolmar {
namespace {

Color FromQColor(const QColor& color) {
  return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
          static_cast<std::uint8_t>(color.blue())};
}

}  // namespace

QtWindowSystem::~QtWindowSystem() {
  // Qt keeps override cursors on an application-wide stack, so a wait cursor still pushed here
  // would outlast this object.
  if (waitCursor_) QApplication::restoreOverrideCursor();
}

Color QtWindowSystem::SystemColor(SystemColorIndex index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case SystemColorIndex::Window:
      return FromQColor(palette.color(QPalette::Base));
    case SystemColorIndex::WindowText:
      return FromQColor(palette.color(QPalette::Text));
    case SystemColorIndex::Highlight:
      return FromQColor(palette.color(QPalette::Highlight));
    case SystemColorIndex::HighlightText:
      return FromQColor(palette.color(QPalette::HighlightedText));
  }
  // Reached only by a value outside the enumerators handled above.
  return {};
}

FontCell QtWindowSystem::FixedFontCell() {
  return EditorFontCell();
}

FontCell QtWindowSystem::StatusFontCell() {
  // The qualifier picks the free function; unqualified, the name would find this method and call
  // itself without end.
  return tolmar::StatusFontCell();
}

PixelSize QtWindowSystem::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {screen->geometry().width(), screen->geometry().height()};
}

void QtWindowSystem::SetMouseCursor(MouseCursor cursor) {
  const bool wait = cursor == MouseCursor::Wait;
  // Each push needs exactly one pop. Wait set twice pushes once, so the next other cursor removes
  // it fully; a non-wait cursor with nothing pushed must not pop an entry that someone else set.
  if (wait == waitCursor_) return;
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
  waitCursor_ = wait;
}

}  // namespace tolmar
