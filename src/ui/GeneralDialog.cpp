// The dialog GENERAL: extensions, numbers, filler, search path and the general switches.
#include <cstdint>

#include "core/StringHelpers.h"
#include "ui/StyleDialogs.h"

namespace tolmar {
namespace {

enum GeneralControl : int {
  ScratchExtensionEdit = 501,
  BackupCharEdit = 502,
  IndentSpacesEdit = 503,
  LineWrapIndentEdit = 504,
  MinLineLengthEdit = 524,
  LeftMarginEdit = 509,
  RightMarginEdit = 510,
  FillerEdit = 512,
  SearchPathEdit = 62,
};

// A number edit and how many characters of it are read back.
struct NumberEdit {
  int Id;
  std::int16_t StyleSettings::*Field;
  std::size_t ReadLength;
};

const std::vector<NumberEdit>& NumberEdits() {
  static const std::vector<NumberEdit> edits = {
      {IndentSpacesEdit, &StyleSettings::IndentSpaces, 1},
      {LineWrapIndentEdit, &StyleSettings::LineWrapIndent, 1},
      {MinLineLengthEdit, &StyleSettings::MinLineLength, 3},
      {LeftMarginEdit, &StyleSettings::LeftMargin, 2},
      {RightMarginEdit, &StyleSettings::RightMargin, 3},
  };
  return edits;
}

const std::vector<SwitchControl>& GeneralSwitches() {
  static const std::vector<SwitchControl> switches = {
      {505, [](StyleSettings& s) -> StyleSwitch& { return s.WrapToPunctuation; }},
      {506, [](StyleSettings& s) -> StyleSwitch& { return s.BlankAfterWrap; }},
      {511, [](StyleSettings& s) -> StyleSwitch& { return s.BreakLine; }},
      {513, [](StyleSettings& s) -> StyleSwitch& { return s.PadFunction; }},
      {514, [](StyleSettings& s) -> StyleSwitch& { return s.KeepBlankLines; }},
      {515, [](StyleSettings& s) -> StyleSwitch& { return s.UpCaseGotoExit; }},
      {516, [](StyleSettings& s) -> StyleSwitch& { return s.KeepTabs; }},
      {61, [](StyleSettings& s) -> StyleSwitch& { return s.BlankBeforeWith; }},
      {1062, [](StyleSettings& s) -> StyleSwitch& { return s.KeepInterface; }},
  };
  return switches;
}

// The text as a number: TextToNumber, keeping the low 16 bits, so that a text that is no
// number (BadNumber) gives 1.
std::int16_t LowWord(std::int32_t number) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(number & 0xFFFF));
}

// The first character of an edit. An empty edit gives a blank: a visible value that the
// validation judges (a blank is no file-name character, so an empty backup character is
// refused with its message) rather than a NUL byte in the record.
char FirstCharacter(DialogControls& controls, int id) {
  const std::string text = controls.GetDlgItemText(id, 1);
  return text.empty() ? ' ' : text[0];
}

DialogTemplate MakeGeneralTemplate() {
  DialogTemplate t{"GENERAL", "General", {}};
  auto add = [&t](int id, ControlKind kind, const char* text, int row, int column, int span = 1) {
    t.Controls.push_back({id, kind, text, row, column, span});
  };
  const ControlKind edit = ControlKind::Edit;
  const ControlKind label = ControlKind::Static;
  const ControlKind check = ControlKind::CheckBox;
  const ControlKind note = ControlKind::PushButton;
  add(NoControlId, label, "Scratch File Extension", 0, 0);
  add(ScratchExtensionEdit, edit, "", 0, 1);
  add(NoControlId, label, "Backup Extension Char", 1, 0);
  add(BackupCharEdit, edit, "", 1, 1);
  add(NoControlId, label, "Indent Spaces", 2, 0);
  add(IndentSpacesEdit, edit, "", 2, 1);
  add(NoControlId, label, "Line Wrap Indent", 3, 0);
  add(LineWrapIndentEdit, edit, "", 3, 1);
  add(NoControlId, label, "Minimum Line length", 4, 0);
  add(MinLineLengthEdit, edit, "", 4, 1);
  add(NoControlId, label, "Left Margin", 5, 0);
  add(LeftMarginEdit, edit, "", 5, 1);
  add(NoControlId, label, "Right Margin", 6, 0);
  add(RightMarginEdit, edit, "", 6, 1);
  add(NoControlId, label, "Filler", 7, 0);
  add(FillerEdit, edit, "", 7, 1);
  add(600, note, "Note:", 7, 2);
  add(505, check, "Wrap to Punctuation", 0, 3);
  add(598, note, "Note:", 0, 4);
  add(506, check, "Blank Line After Wrap", 1, 3);
  add(511, check, "Break Line", 2, 3);
  add(513, check, "Pad 'function', etc.", 3, 3);
  add(599, note, "Note:", 3, 4);
  add(514, check, "Keep Blank Lines", 4, 3);
  add(597, note, "Note:", 4, 4);
  add(515, check, "UpCase GOTO, EXIT, etc.", 5, 3);
  add(516, check, "Keep Tab Characters", 6, 3);
  add(61, check, "Blank line before 'with'", 7, 3);
  add(NoControlId, label, "Path", 8, 0);
  add(SearchPathEdit, edit, "", 8, 1, 3);
  t.Controls.back().FileSystemText = true;  // folders are named as the file system spells them
  add(601, note, "Note:", 8, 4);
  add(1062, check, "Do not reformat interface part of unit.", 9, 0, 4);
  AddOkCancel(t, 10, 3);
  return t;
}

}  // namespace

const DialogTemplate& GeneralDialog::Template() const {
  static const DialogTemplate dialog = MakeGeneralTemplate();
  return dialog;
}

void GeneralDialog::WriteControls(DialogControls& controls, const StyleSettings& style) {
  controls.SetDlgItemText(ScratchExtensionEdit, style.ScratchExtension.Text());
  controls.SetDlgItemText(BackupCharEdit, std::string(1, style.BackupChar));
  for (const NumberEdit& edit : NumberEdits()) {
    controls.SetDlgItemText(edit.Id, NumberToText(style.*edit.Field));
  }
  controls.SetDlgItemText(FillerEdit, std::string(1, style.Filler));
  controls.SetDlgItemText(SearchPathEdit, style.SearchPath.Text());
  WriteSwitches(controls, GeneralSwitches(), style);
}

void GeneralDialog::ReadControls(DialogControls& controls, StyleSettings& style) {
  style.ScratchExtension = controls.GetDlgItemText(ScratchExtensionEdit, 4);
  style.BackupChar = FirstCharacter(controls, BackupCharEdit);
  for (const NumberEdit& edit : NumberEdits()) {
    style.*edit.Field = LowWord(TextToNumber(controls.GetDlgItemText(edit.Id, edit.ReadLength)));
  }
  style.Filler = FirstCharacter(controls, FillerEdit);
  style.SearchPath = controls.GetDlgItemText(SearchPathEdit, 126);
  ReadSwitches(controls, GeneralSwitches(), style);
}

std::vector<NoteButton> GeneralDialog::NoteButtons() const {
  return {{597, "KBL_NOTE"},
          {598, "WRAP_NOTE"},
          {599, "PAD_NOTE"},
          {600, "BREAK_NOTE"},
          {601, "PATH_NOTE"}};
}

}  // namespace tolmar
