// A dialog that only shows the texts of its template and closes with its OK button.
#pragma once

#include "ui/ModalDialog.h"

namespace tolmar {

class TextDialog : public ModalDialog {
 public:
  explicit TextDialog(const DialogTemplate& dialog) : template_(dialog) {}
  const DialogTemplate& Template() const override { return template_; }

 private:
  const DialogTemplate& template_;
};

// Runs a text dialog of the template modally.
inline int RunTextDialog(const DialogTemplate& dialog) {
  TextDialog text(dialog);
  return RunDialog(text);
}

}  // namespace tolmar
