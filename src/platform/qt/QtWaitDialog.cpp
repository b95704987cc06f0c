// The WAIT dialog built from its template.
#include "platform/qt/QtWaitDialog.h"

#include <QApplication>
#include <QGridLayout>

#include "ui/WaitDialogTemplate.h"

namespace tolmar {

QtWaitDialog::QtWaitDialog()
    : QDialog(nullptr), lineNumber_(new QLabel(WaitDialogTemplate::LineInitialText, this)) {
  setWindowTitle(WaitDialogTemplate::Caption);
  setModal(false);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(WaitDialogTemplate::ProcessingText, this), 0, 0, 1, 2);
  layout->addWidget(new QLabel(WaitDialogTemplate::LineLabel, this), 1, 0);
  lineNumber_->setObjectName(QString::number(WaitLineControl));
  lineNumber_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")));
  layout->addWidget(lineNumber_, 1, 1);
  setFixedSize(sizeHint());
}

void QtWaitDialog::SetItemText(int control, const std::string& text) {
  if (control != WaitLineControl) return;
  lineNumber_->setText(QString::fromStdString(text));
  // The run gets no messages until it ends: paint the number now.
  lineNumber_->repaint();
}

QString QtWaitDialog::ItemText(int control) const {
  return control == WaitLineControl ? lineNumber_->text() : QString();
}

std::unique_ptr<WaitDialog> QtWaitDialogMaker::MakeWaitDialog() {
  auto dialog = std::make_unique<QtWaitDialog>();
  dialog->show();
  // The first appearance is painted at once; input waits until the run is over.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  dialog->repaint();
  return dialog;
}

}  // namespace tolmar
