// The transfer and OK handling the style dialogs share.
#include "ui/StyleDialog.h"

#include "core/ProgramFiles.h"
#include "ui/NoteDialogs.h"

namespace tolmar {

// Moves values between a dialog's controls and the shared Style() record, leaving the choice of
// fields to each dialog's WriteControls and ReadControls. Ok fills the record before saving it,
// since SaveSettings takes only the file name.
void StyleDialog::SetUp(DialogControls& controls) {
  WriteControls(controls, Style());
}

bool StyleDialog::Ok(DialogControls& controls) {
  ReadControls(controls, Style());
  SaveSettings(PreferenceFileName());
  return true;
}

void StyleDialog::Command(int id, DialogControls& controls) {
  (void)controls;
  for (const NoteButton& note : NoteButtons()) {
    // An id that matches no note button does nothing.
    if (note.Id == id) RunNoteDialog(note.Resource);
  }
}

void WriteSwitches(DialogControls& controls, const std::vector<SwitchControl>& switches,
                   const StyleSettings& style) {
  // The field accessors take a mutable record; reading through a copy keeps style const.
  StyleSettings copy = style;
  for (const SwitchControl& control : switches) {
    controls.CheckDlgButton(control.Id, control.Field(copy) != 0);
  }
}

void ReadSwitches(DialogControls& controls, const std::vector<SwitchControl>& switches,
                  StyleSettings& style) {
  for (const SwitchControl& control : switches) {
    // Normalizes the switch: a stored 5 shows as checked and comes back as 1.
    control.Field(style) = controls.IsDlgButtonChecked(control.Id) ? 1 : 0;
  }
}

void AddOkCancel(DialogTemplate& dialog, int row, int okColumn) {
  dialog.Controls.push_back({OkButtonId, ControlKind::DefaultPushButton, "OK", row, okColumn});
  // Cancel sits one column right of OK, so okColumn + 1 must be free in that row.
  dialog.Controls.push_back({CancelButtonId, ControlKind::PushButton, "Cancel", row, okColumn + 1});
}

}  // namespace tolmar
