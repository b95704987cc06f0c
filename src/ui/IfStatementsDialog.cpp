// The dialog IF_STATEMENTS: blank lines, line ends and indentation of if, then and else.
#include "ui/StyleDialogs.h"

namespace tolmar {
namespace {

const std::vector<SwitchControl>& IfSwitches() {
  static const std::vector<SwitchControl> switches = {
      {101, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.IfBlankBefore; }},
      {102, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.IfIndent; }},
      {103, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.IfBlankAfter; }},
      {104, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.ThenNewlineBefore; }},
      {105, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.ThenIndent; }},
      {106, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.ThenNewlineAfter; }},
      {107, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.ElseNewlineBefore; }},
      {108, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.ElseIndent; }},
      {109, [](StyleSettings& s) -> StyleSwitch& { return s.IfRule.ElseNewlineAfter; }},
  };
  return switches;
}

DialogTemplate MakeIfStatementsTemplate() {
  DialogTemplate t{"IF_STATEMENTS", "'if' Statements", {}};
  auto add = [&t](int id, ControlKind kind, const char* text, int row, int column, int parent) {
    t.Controls.push_back({id, kind, text, row, column, 1, parent});
  };
  const ControlKind check = ControlKind::CheckBox;
  // The check box 103 comes before the two group boxes that carry the id 103 too, so the
  // transfers by id reach the check box.
  add(101, check, "Blank Line Before", 0, 0, -1);
  add(102, check, "Indent", 0, 1, -1);
  add(103, check, "Blank Line After", 0, 2, -1);
  const int thenBox = static_cast<int>(t.Controls.size());
  t.Controls.push_back({103, ControlKind::GroupBox, "'then'", 1, 0, 3});
  add(104, check, "Newline Before", 0, 0, thenBox);
  add(105, check, "Indent", 0, 1, thenBox);
  add(106, check, "Newline After", 0, 2, thenBox);
  const int elseBox = static_cast<int>(t.Controls.size());
  t.Controls.push_back({103, ControlKind::GroupBox, "'else'", 2, 0, 3});
  add(107, check, "Newline Before", 0, 0, elseBox);
  add(108, check, "Indent", 0, 1, elseBox);
  add(109, check, "Newline After", 0, 2, elseBox);
  AddOkCancel(t, 3, 1);
  return t;
}

}  // namespace

const DialogTemplate& IfStatementsDialog::Template() const {
  static const DialogTemplate dialog = MakeIfStatementsTemplate();
  return dialog;
}

void IfStatementsDialog::WriteControls(DialogControls& controls, const StyleSettings& style) {
  WriteSwitches(controls, IfSwitches(), style);
}

void IfStatementsDialog::ReadControls(DialogControls& controls, StyleSettings& style) {
  ReadSwitches(controls, IfSwitches(), style);
}

}  // namespace tolmar
