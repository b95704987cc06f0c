// A dialog resource: its name, caption and controls, each with its id, kind, text and place.
// The window system builds a real dialog from it; tests build controls in memory from it.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

enum class ControlKind {
  Static,  // a line of text
  Edit,    // a one-line edit field
  CheckBox,
  RadioButton,        // one button of a group; CheckRadioButton sets the group
  GroupBox,           // a frame with a title that holds other controls
  PushButton,         // a button that sends its id to the dialog
  DefaultPushButton,  // the same, taking Enter
  Icon,               // the program's icon
};

// Controls without an id of their own (labels, frames) carry NoControlId.
constexpr int NoControlId = -1;
// The buttons every dialog knows.
constexpr int OkButtonId = 1;
constexpr int CancelButtonId = 2;

struct DialogControl {
  int Id = NoControlId;
  ControlKind Kind = ControlKind::Static;
  std::string Text;
  // Place in the grid of its container: the dialog, or the group box given by Parent (the
  // index of that group box in the template's controls; -1 for the dialog itself).
  int Row = 0;
  int Column = 0;
  int ColumnSpan = 1;
  int Parent = -1;
  // An edit field whose text goes to the file system (a folder list): shown and read as the
  // file system spells names (UTF-8), where other fields show the program's own characters.
  bool FileSystemText = false;
};

struct DialogTemplate {
  std::string Resource;  // the resource name, upper case: GENERAL, CAP_RULES, ...
  std::string Caption;
  // In dialog order: transfers by id reach the first control that carries the id.
  std::vector<DialogControl> Controls;
};

}  // namespace tolmar
