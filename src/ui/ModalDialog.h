// A dialog as the program sees it: built from a resource, run modally by the window system,
// with the program's set-up, OK handling and button commands.
#pragma once

#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"

namespace tolmar {

class ModalDialog {
 public:
  virtual ~ModalDialog() = default;

  // The resource the dialog is built from.
  virtual const DialogTemplate& Template() const = 0;
  // After the dialog's window exists: values into the controls.
  virtual void SetUp(DialogControls& controls) { (void)controls; }
  // The OK button (id 1): true closes the dialog as confirmed.
  virtual bool Ok(DialogControls& controls) {
    (void)controls;
    return true;
  }
  // Any other push button except Cancel (id 2), which closes the dialog unconfirmed.
  virtual void Command(int id, DialogControls& controls) {
    (void)id;
    (void)controls;
  }
};

// What the window system provides: running a dialog modally.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // Builds the dialog from its template, calls SetUp, runs it until OK (when Ok returns
  // true) or Cancel or closing, and destroys it. Returns IdOk or IdCancel.
  virtual int RunModal(ModalDialog& dialog) = 0;
};

// The host in use; nullptr when none is installed.
DialogHost* CurrentDialogHost();
// Installs host (not owned); nullptr removes it.
void SetDialogHost(DialogHost* host);

// Runs dialog through the installed host. Without a host nothing is shown and the answer
// is IdCancel: no dialog ran, so nothing was confirmed.
int RunDialog(ModalDialog& dialog);

}  // namespace tolmar
