// The modeless dialog WAIT as a Qt dialog without parent, made for each interactive run.
#pragma once

#include <QDialog>
#include <QLabel>
#include <memory>

#include "platform/ProgressDisplay.h"

namespace tolmar {

class QtWaitDialog : public QDialog, public WaitDialog {
 public:
  QtWaitDialog();
  // SetDlgItemText: control 99 is the line number; other ids have no control here.
  void SetItemText(int control, const std::string& text) override;
  QString ItemText(int control) const;

 private:
  QLabel* lineNumber_;
};

class QtWaitDialogMaker : public WaitDialogMaker {
 public:
  std::unique_ptr<WaitDialog> MakeWaitDialog() override;
};

}  // namespace tolmar
