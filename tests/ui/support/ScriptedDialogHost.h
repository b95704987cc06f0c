// Dialogs for tests: controls held in memory, built from a dialog's template, and a host
// that runs each dialog from a script (edits, then buttons pressed) and records it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/ModalDialog.h"

namespace tolmar::test {

// The controls of one dialog in memory: every control that carries an id, the first one
// for an id that several carry (as transfers by id reach it).
class MemoryDialogControls : public DialogControls {
 public:
  explicit MemoryDialogControls(const DialogTemplate& dialog);

  void CheckDlgButton(int id, bool checked) override;
  bool IsDlgButtonChecked(int id) override;
  void CheckRadioButton(int first, int last, int check) override;
  void SetDlgItemText(int id, const std::string& text) override;
  std::string GetDlgItemText(int id, std::size_t maxCount) override;

  // What a user does: types a whole new text into an edit, clicks a box or radio button.
  void Type(int id, const std::string& text);
  void Click(int id);

  // The full text of an edit or static; "" for an unknown id.
  std::string Text(int id) const;
  bool Checked(int id) const;
  bool Has(int id) const { return controls_.count(id) != 0; }

 private:
  struct Control {
    ControlKind Kind;
    std::string Text;
    bool Checked = false;
    int Parent = -1;
  };
  std::map<int, Control> controls_;
};

class ScriptedDialogHost : public DialogHost {
 public:
  // One dialog run: edits made after the set-up, then buttons pressed in order. OK closes
  // when the dialog's Ok agrees, Cancel closes; other buttons go to Command. A run whose
  // buttons end without closing is closed with Cancel (the window closed).
  struct Step {
    std::function<void(MemoryDialogControls&)> Edit;
    std::vector<int> Buttons;
  };
  // What a dialog showed.
  struct Shown {
    std::string Resource;
    std::string Caption;
    std::map<int, std::string> TextsAfterSetUp;  // edits and statics with an id
    std::map<int, bool> ChecksAfterSetUp;        // check boxes and radio buttons
    int Answer = 0;
  };

  // Installs itself; the destructor restores the host installed before.
  ScriptedDialogHost();
  ~ScriptedDialogHost() override;
  ScriptedDialogHost(const ScriptedDialogHost&) = delete;
  ScriptedDialogHost& operator=(const ScriptedDialogHost&) = delete;

  void Script(Step step) { script_.push_back(std::move(step)); }
  // Shorthands: OK after edit, Cancel after edit.
  void Ok(std::function<void(MemoryDialogControls&)> edit = {});
  void Cancel(std::function<void(MemoryDialogControls&)> edit = {});

  int RunModal(ModalDialog& dialog) override;

  const std::vector<Shown>& Dialogs() const { return shown_; }
  std::size_t Pending() const { return script_.size(); }
  // Dialogs run with the script used up (answered with Cancel).
  int Unscripted() const { return unscripted_; }

 private:
  DialogHost* previous_ = nullptr;
  std::deque<Step> script_;
  std::vector<Shown> shown_;
  int unscripted_ = 0;
};

}  // namespace tolmar::test
