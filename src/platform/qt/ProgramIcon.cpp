// The program icon: a page with indented lines of text on a teal ground.
#include "platform/qt/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tolmar {
namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 32.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 128, 128));
  painter.drawRoundedRect(QRectF(0, 0, size, size), 4 * unit, 4 * unit);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(6 * unit, 4 * unit, 20 * unit, 24 * unit));
  painter.setBrush(QColor(0, 0, 128));
  // Lines of code at three indentation levels.
  const int indents[] = {0, 1, 2, 2, 1, 0};
  for (int i = 0; i < 6; ++i) {
    const qreal x = (8 + 4 * indents[i]) * unit;
    painter.drawRect(QRectF(x, (7 + 3.5 * i) * unit, (24 * unit) - x, 2 * unit));
  }
  return pixmap;
}

}  // namespace

const QIcon& ProgramIcon() {
  static const QIcon icon = [] {
    QIcon made;
    for (int size : {16, 32, 48, 64}) made.addPixmap(DrawIcon(size));
    return made;
  }();
  return icon;
}

}  // namespace tolmar
