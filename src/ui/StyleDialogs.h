// The five style dialogs of the Control menu: General, Spaces, 'if' Statements,
// Indentation and Capitalization Rules. Each edits its fields of the style record.
#pragma once

#include "ui/StyleDialog.h"

namespace tolmar {

// GENERAL: edits for extensions, numbers, the filler and the search path; check boxes.
class GeneralDialog : public StyleDialog {
 public:
  const DialogTemplate& Template() const override;

 protected:
  void WriteControls(DialogControls& controls, const StyleSettings& style) override;
  void ReadControls(DialogControls& controls, StyleSettings& style) override;
  std::vector<NoteButton> NoteButtons() const override;
};

// SPACES: blanks around operators and punctuation.
class SpacesDialog : public StyleDialog {
 public:
  const DialogTemplate& Template() const override;

 protected:
  void WriteControls(DialogControls& controls, const StyleSettings& style) override;
  void ReadControls(DialogControls& controls, StyleSettings& style) override;
};

// IF_STATEMENTS: the layout of 'if', 'then' and 'else'.
class IfStatementsDialog : public StyleDialog {
 public:
  const DialogTemplate& Template() const override;

 protected:
  void WriteControls(DialogControls& controls, const StyleSettings& style) override;
  void ReadControls(DialogControls& controls, StyleSettings& style) override;
};

// BLOCKS, caption "Indentation": indent and blank lines of the block rows, labels and
// private sections.
class BlocksDialog : public StyleDialog {
 public:
  const DialogTemplate& Template() const override;

 protected:
  void WriteControls(DialogControls& controls, const StyleSettings& style) override;
  void ReadControls(DialogControls& controls, StyleSettings& style) override;
};

// CAP_RULES: the case of reserved words and identifiers, and the dictionary.
class CapRulesDialog : public StyleDialog {
 public:
  const DialogTemplate& Template() const override;

 protected:
  void WriteControls(DialogControls& controls, const StyleSettings& style) override;
  void ReadControls(DialogControls& controls, StyleSettings& style) override;
  std::vector<NoteButton> NoteButtons() const override;
};

// Runs the style dialog of a Control menu command (303, 307, 308, 301, 302); any other
// command runs nothing. Returns the dialog's answer, IdCancel when none ran.
int RunStyleDialog(int command);

}  // namespace tolmar
