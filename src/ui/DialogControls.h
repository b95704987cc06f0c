// The transfer between a running dialog's controls and the program, by control id, as the
// window system offers it: check boxes, radio groups and texts.
#pragma once

#include <cstddef>
#include <string>

namespace tolmar {

class DialogControls {
 public:
  virtual ~DialogControls() = default;

  // Checks (true) or clears a check box or radio button.
  virtual void CheckDlgButton(int id, bool checked) = 0;
  // True when the check box or radio button id is checked; false for any other control.
  virtual bool IsDlgButtonChecked(int id) = 0;
  // Clears the radio buttons first..last and checks check; a check outside first..last
  // checks nothing, so a stored value out of range leaves the whole group clear.
  virtual void CheckRadioButton(int first, int last, int check) = 0;
  // Sets the text of an edit or static control.
  virtual void SetDlgItemText(int id, const std::string& text) = 0;
  // The text of an edit or static control, at most maxCount characters of it.
  virtual std::string GetDlgItemText(int id, std::size_t maxCount) = 0;
};

}  // namespace tolmar
