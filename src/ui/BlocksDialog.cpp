// The dialog BLOCKS ("Indentation"): a grid of check boxes, one row per construct, the
// columns indent (or hanging indent), blank line before and blank line after.
#include "ui/StyleDialogs.h"

namespace tolmar {
namespace {

// Control ids are row * 10 + column: column 1 indent, 2 blank line before, 3 after.
const std::vector<SwitchControl>& BlockSwitches() {
  // Each entry ties a check box id to the field it shows. The accessor returns a reference, so
  // this one table serves both WriteControls and ReadControls. Dialog rows do not follow the file
  // order of BlockRow: ids 11 to 13 belong to BeginEndRow, which is index 4, and ids 31 to 33 to
  // LoopsRow, which is index 0. The fields are therefore named through the enum and never computed
  // from the id.
  static const std::vector<SwitchControl> switches = {
      {11, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[BeginEndRow].Indent; }},
      {12, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[BeginEndRow].BlankBefore; }},
      {13, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[BeginEndRow].BlankAfter; }},
      {21, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[CaseRow].Indent; }},
      {22, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[CaseRow].BlankBefore; }},
      {23, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[CaseRow].BlankAfter; }},
      {31, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[LoopsRow].Indent; }},
      {32, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[LoopsRow].BlankBefore; }},
      {33, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[LoopsRow].BlankAfter; }},
      {41, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[SubprogramsRow].Indent; }},
      {42,
       [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[SubprogramsRow].BlankBefore; }},
      {43,
       [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[SubprogramsRow].BlankAfter; }},
      {51, [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[DeclarationsRow].Indent; }},
      {52,
       [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[DeclarationsRow].BlankBefore; }},
      {53,
       [](StyleSettings& s) -> StyleSwitch& { return s.BlockRules[DeclarationsRow].BlankAfter; }},
      {61, [](StyleSettings& s) -> StyleSwitch& { return s.LabelHang; }},
      {62, [](StyleSettings& s) -> StyleSwitch& { return s.LabelBlankBefore; }},
      {63, [](StyleSettings& s) -> StyleSwitch& { return s.LabelBlankAfter; }},
      {71, [](StyleSettings& s) -> StyleSwitch& { return s.PrivateHang; }},
      {72, [](StyleSettings& s) -> StyleSwitch& { return s.PrivateBlankBefore; }},
      {73, [](StyleSettings& s) -> StyleSwitch& { return s.PrivateBlankAfter; }},
  };
  return switches;
}

DialogTemplate MakeBlocksTemplate() {
  DialogTemplate t{"BLOCKS", "Indentation", {}};
  // The lambda appends to t by reference. Its texts get NoControlId because no entry of the switch
  // table refers to them.
  auto label = [&t](const char* text, int row, int column, int span = 1) {
    t.Controls.push_back({NoControlId, ControlKind::Static, text, row, column, span});
  };
  // The span of 2 puts this heading over both the Before and the After column.
  label("Blank Line", 0, 2, 2);
  label("Indent", 1, 1);
  label("Before", 1, 2);
  label("After", 1, 3);
  // The order must match the tens digit of the ids in BlockSwitches: the first label belongs to
  // ids 11 to 13, the last to 71 to 73. Moving a label alone would put it beside another
  // construct's switches.
  const char* const rowLabels[] = {"begin .. end", "case",   "loops",       "subprograms",
                                   "declarations", "labels", "private etc."};
  int gridRow = 2;
  // row numbers the constructs and fixes the ids, while gridRow is the place on screen. They drift
  // apart because the extra heading takes a grid row: constructs 1 to 5 stand in grid rows 2 to 6,
  // the heading in 7, and constructs 6 and 7 in 8 and 9.
  for (int row = 1; row <= 7; ++row, ++gridRow) {
    // The last two rows stand under their own heading: their first column is the hanging
    // indent.
    if (row == 6) label("Hanging Indent", gridRow++, 1, 3);
    label(rowLabels[row - 1], gridRow, 0);
    for (int column = 1; column <= 3; ++column) {
      // The id computed here must exist in BlockSwitches. Row 6, column 2 gives 62, which is
      // LabelBlankBefore.
      t.Controls.push_back({row * 10 + column, ControlKind::CheckBox, "", gridRow, column});
    }
  }
  // After the loop gridRow is 10, the first row below the grid.
  AddOkCancel(t, gridRow, 2);
  return t;
}

}  // namespace

const DialogTemplate& BlocksDialog::Template() const {
  static const DialogTemplate dialog = MakeBlocksTemplate();
  return dialog;
}

void BlocksDialog::WriteControls(DialogControls& controls, const StyleSettings& style) {
  // Only the fields named in the table are shown. The space and newline switches of a block rule
  // have no check box here.
  WriteSwitches(controls, BlockSwitches(), style);
}

void BlocksDialog::ReadControls(DialogControls& controls, StyleSettings& style) {
  ReadSwitches(controls, BlockSwitches(), style);
}

}  // namespace tolmar
