// The dialog SPACES: blanks around operators and punctuation.
#include "ui/StyleDialogs.h"

namespace tolmar {
namespace {

// Ties each check box of the dialog to one switch of the style record. The table here drives both
// directions, WriteControls filling the boxes and ReadControls storing them, while the template
// lays out the same boxes. The ids 507 to 517 are the only link between table and template, so a
// new switch needs an entry in both.
const std::vector<SwitchControl>& SpaceSwitches() {
  // Built on the first call and kept; the lambdas capture nothing, so they convert to the plain
  // function pointer in SwitchControl.
  static const std::vector<SwitchControl> switches = {
      {507, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceArith; }},
      {508, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceCompare; }},
      {509, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceRange; }},
      {510, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceBeforeAssign; }},
      {511, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceAfterAssign; }},
      {512, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceBeforeComma; }},
      {513, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceAfterComma; }},
      {514, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceBeforeSemicolon; }},
      {515, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceAfterSemicolon; }},
      {516, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceBeforeColon; }},
      {517, [](StyleSettings& s) -> StyleSwitch& { return s.SpaceAfterColon; }},
  };
  return switches;
}

DialogTemplate MakeSpacesTemplate() {
  DialogTemplate t{"SPACES", "Spaces", {}};
  // Captures t by reference, so each call appends to the template being built, in the order of the
  // calls.
  auto check = [&t](int id, const char* text, int row, int column, int span = 1) {
    t.Controls.push_back({id, ControlKind::CheckBox, text, row, column, span});
  };
  check(507, "Around Arithmetic ( + - * / )", 0, 0, 2);
  check(508, "Around Comparison ( = <>  >  <  >= <= )", 1, 0, 2);
  check(509, "Around Range ( .. )", 2, 0, 2);
  // Each punctuation row: "Before" beside the box that names the symbol.
  check(510, "Before", 3, 0);
  check(511, "After Assignment ( := )", 3, 1);
  check(512, "Before", 4, 0);
  check(513, "After Comma", 4, 1);
  check(514, "Before", 5, 0);
  check(515, "After Semicolon", 5, 1);
  check(516, "Before", 6, 0);
  check(517, "After Colon", 6, 1);
  // Row 7 follows the last check box row, 6; OK goes in column 0 and Cancel in column 1.
  AddOkCancel(t, 7, 0);
  return t;
}

}  // namespace

const DialogTemplate& SpacesDialog::Template() const {
  static const DialogTemplate dialog = MakeSpacesTemplate();
  return dialog;
}

void SpacesDialog::WriteControls(DialogControls& controls, const StyleSettings& style) {
  WriteSwitches(controls, SpaceSwitches(), style);
}

void SpacesDialog::ReadControls(DialogControls& controls, StyleSettings& style) {
  // Writes just the switches in the table; the other fields of style keep their values.
  ReadSwitches(controls, SpaceSwitches(), style);
}

}  // namespace tolmar
