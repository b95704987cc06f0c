// The dialog host in use.
#include "ui/ModalDialog.h"

#include "core/MessageHost.h"

namespace tolmar {
namespace {

struct DialogSeam {
  DialogHost* host = nullptr;
};

DialogSeam seam;

}  // namespace

DialogHost* CurrentDialogHost() {
  return seam.host;
}

void SetDialogHost(DialogHost* host) {
  seam.host = host;
}

int RunDialog(ModalDialog& dialog) {
  if (seam.host == nullptr) return IdCancel;
  return seam.host->RunModal(dialog);
}

}  // namespace tolmar
