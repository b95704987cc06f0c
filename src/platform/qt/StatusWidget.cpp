// Painting the status window with Qt.
#include "platform/qt/StatusWidget.h"

#include <QPainter>

#include "platform/qt/FixedFont.h"
#include "platform/qt/QtPaintSurface.h"

namespace tolmar {

// window_ is built from the font cell first, because the fixed height is read from it.
StatusWidget::StatusWidget(QWidget* parent) : QWidget(parent), window_(StatusFontCell()) {
  setFixedHeight(window_.PanelHeight());
  window_.AttachView(this);
}

StatusWidget::~StatusWidget() {
  window_.AttachView(nullptr);
}

PixelSize StatusWidget::ClientSize() const {
  return {width(), height()};
}

void StatusWidget::Invalidate(const PixelRect& rect, bool /*erase*/) {
  // Right and Bottom lie just outside the rectangle, while QRect's corner points lie inside it:
  // Left 0 and Right 10 become columns 0 to 9, a width of 10.
  update(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)));
}

void StatusWidget::InvalidateClient(bool /*erase*/) {
  update();
}

QSize StatusWidget::sizeHint() const {
  return {QWidget::sizeHint().width(), window_.PanelHeight()};
}

void StatusWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(StatusWindow::FaceColor));
  QtPaintSurface surface(painter);
  window_.Paint(surface);
}

}  // namespace tolmar
