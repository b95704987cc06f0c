// The platform message box over QMessageBox.
#include "platform/qt/QtMessageHost.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

namespace tolmar {
namespace {

QMessageBox::StandardButtons ButtonsOf(unsigned style) {
  switch (style & 0x0F) {
    case BoxOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconOf(unsigned style) {
  switch (style & 0xF0) {
    case BoxIconHand:
      return QMessageBox::Critical;
    case BoxIconQuestion:
      return QMessageBox::Question;
    case BoxIconExclamation:
      return QMessageBox::Warning;
    case BoxIconAsterisk:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return IdYes;
    case QMessageBox::No:
      return IdNo;
    case QMessageBox::Cancel:
      return IdCancel;
    default:
      return IdOk;
  }
}

// A carriage return in a message starts a new line, as it did in the old boxes.
QString MessageText(const std::string& text) {
  QString shown = QString::fromUtf8(text.c_str());
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

// Widens a box with a short text so that its title fits beside the window's icon and three
// buttons (in a bold title font); Qt sizes a box by its text and leaves a window manager to
// cut a title such as "Confirmation" to "Confi... ation".
void KeepRoomForTheTitle(QMessageBox& box) {
  auto* layout = qobject_cast<QGridLayout*>(box.layout());
  if (layout == nullptr) return;
  QFont bold = box.font();
  bold.setBold(true);
  const int button = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  const int room = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 4 * button;
  layout->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  layout->rowCount(), 0, 1, layout->columnCount());
}

}  // namespace

int QtMessageHost::MessageBox(const std::string& text, const std::string& title, unsigned style) {
  const QMessageBox::StandardButtons buttons = ButtonsOf(style);
  QMessageBox box(IconOf(style), QString::fromUtf8(title.c_str()), MessageText(text), buttons,
                  QApplication::activeWindow());
  // The program's messages are plain text, also where a name in them looks like markup.
  box.setTextFormat(Qt::PlainText);
  KeepRoomForTheTitle(box);
  // The first button is the default, as in the old boxes; Escape means Cancel.
  if (buttons & QMessageBox::Yes)
    box.setDefaultButton(QMessageBox::Yes);
  else
    box.setDefaultButton(QMessageBox::Ok);
  if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) return (buttons & QMessageBox::Cancel) ? IdCancel : IdOk;
  return AnswerOf(box.standardButton(clicked));
}

void QtMessageHost::MessageBeep(unsigned /*kind*/) {
  QApplication::beep();
}

}  // namespace tolmar
