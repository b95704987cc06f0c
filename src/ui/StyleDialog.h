// What the five style dialogs share: values into the controls when they open, and on OK
// the controls back into the style record, saved to the preference file, which validates.
#pragma once

#include <vector>

#include "style/StyleSettings.h"
#include "ui/ModalDialog.h"

namespace tolmar {

// One check box and the style switch it shows.
struct SwitchControl {
  int Id;
  StyleSwitch& (*Field)(StyleSettings&);
};

// A "Note:" button and the resource of the note dialog it opens.
struct NoteButton {
  int Id;
  const char* Resource;
};

class StyleDialog : public ModalDialog {
 public:
  // The current values of Style() into the controls.
  void SetUp(DialogControls& controls) final;
  // Every control into Style(), then SaveSettings of the preference file: a record that
  // fails validation has been reported and returned to its accepted values. The dialog
  // closes as confirmed either way.
  bool Ok(DialogControls& controls) final;
  // A "Note:" button opens its note dialog.
  void Command(int id, DialogControls& controls) final;

 protected:
  virtual void WriteControls(DialogControls& controls, const StyleSettings& style) = 0;
  virtual void ReadControls(DialogControls& controls, StyleSettings& style) = 0;
  virtual std::vector<NoteButton> NoteButtons() const { return {}; }
};

// Check boxes on for switches that are on (any non-zero byte), and back as 1 or 0.
void WriteSwitches(DialogControls& controls, const std::vector<SwitchControl>& switches,
                   const StyleSettings& style);
void ReadSwitches(DialogControls& controls, const std::vector<SwitchControl>& switches,
                  StyleSettings& style);

// The OK and Cancel buttons of a style dialog, in the given row of its grid.
void AddOkCancel(DialogTemplate& dialog, int row, int okColumn);

}  // namespace tolmar
