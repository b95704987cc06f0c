// In-memory dialog controls and the scripted dialog host.
#include "ui/support/ScriptedDialogHost.h"

#include <algorithm>

#include "core/MessageHost.h"

namespace tolmar::test {

// Runs modal dialogs without a screen: the controls are built from the dialog's template, the
// dialog fills them, and a queued step edits them and presses buttons. RunModal does this work,
// while Ok and Cancel merely queue steps and so have to be called before the dialog is started.
// The host replaces the current one for its lifetime.
MemoryDialogControls::MemoryDialogControls(const DialogTemplate& dialog) {
  for (const DialogControl& control : dialog.Controls) {
    // The first control with an id wins; a later one sharing it, such as a group box, must not
    // replace a check box.
    if (control.Id == NoControlId || controls_.count(control.Id) != 0) continue;
    controls_[control.Id] = {control.Kind, control.Text, false, control.Parent};
  }
}

void MemoryDialogControls::CheckDlgButton(int id, bool checked) {
  auto it = controls_.find(id);
  if (it != controls_.end()) it->second.Checked = checked;
}

bool MemoryDialogControls::IsDlgButtonChecked(int id) {
  auto it = controls_.find(id);
  if (it == controls_.end()) return false;
  const ControlKind kind = it->second.Kind;
  // CheckDlgButton marks a control of any kind, so the kind is tested here.
  return (kind == ControlKind::CheckBox || kind == ControlKind::RadioButton) && it->second.Checked;
}

void MemoryDialogControls::CheckRadioButton(int first, int last, int check) {
  for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check);
}

void MemoryDialogControls::SetDlgItemText(int id, const std::string& text) {
  auto it = controls_.find(id);
  if (it != controls_.end()) it->second.Text = text;
}

std::string MemoryDialogControls::GetDlgItemText(int id, std::size_t maxCount) {
  // Cuts to maxCount characters: ".OUTPUT" read with 4 gives ".OUT".
  return Text(id).substr(0, maxCount);
}

void MemoryDialogControls::Type(int id, const std::string& text) {
  SetDlgItemText(id, text);
}

void MemoryDialogControls::Click(int id) {
  auto it = controls_.find(id);
  if (it == controls_.end()) return;
  if (it->second.Kind == ControlKind::CheckBox) {
    it->second.Checked = !it->second.Checked;
  } else if (it->second.Kind == ControlKind::RadioButton) {
    // A radio button clears the others of its group: the buttons in the same frame.
    for (auto& entry : controls_) {
      Control& other = entry.second;
      if (other.Kind == ControlKind::RadioButton && other.Parent == it->second.Parent) {
        other.Checked = false;
      }
    }
    // Set after the loop, since the loop clears the clicked button along with its group.
    it->second.Checked = true;
  }
}

std::string MemoryDialogControls::Text(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? std::string() : it->second.Text;
}

bool MemoryDialogControls::Checked(int id) const {
  auto it = controls_.find(id);
  return it != controls_.end() && it->second.Checked;
}

ScriptedDialogHost::ScriptedDialogHost() : previous_(CurrentDialogHost()) {
  SetDialogHost(this);
}

ScriptedDialogHost::~ScriptedDialogHost() {
  // Hosts may nest, provided they are destroyed in reverse order of creation.
  SetDialogHost(previous_);
}

void ScriptedDialogHost::Ok(std::function<void(MemoryDialogControls&)> edit) {
  Script({std::move(edit), {OkButtonId}});
}

void ScriptedDialogHost::Cancel(std::function<void(MemoryDialogControls&)> edit) {
  Script({std::move(edit), {CancelButtonId}});
}

int ScriptedDialogHost::RunModal(ModalDialog& dialog) {
  const DialogTemplate& resource = dialog.Template();
  MemoryDialogControls controls(resource);
  dialog.SetUp(controls);
  // An index and not a reference: a button may run another dialog through this host, and its
  // push_back can move the entries.
  const std::size_t index = shown_.size();
  shown_.push_back({resource.Resource, resource.Caption, {}, {}, IdCancel});
  for (const DialogControl& control : resource.Controls) {
    if (control.Id == NoControlId) continue;
    if (control.Kind == ControlKind::CheckBox || control.Kind == ControlKind::RadioButton) {
      shown_[index].ChecksAfterSetUp.emplace(control.Id, controls.Checked(control.Id));
    } else if (control.Kind == ControlKind::Edit || control.Kind == ControlKind::Static) {
      shown_[index].TextsAfterSetUp.emplace(control.Id, controls.Text(control.Id));
    }
  }
  // A dialog nobody scripted is cancelled and counted, so a test ends instead of waiting for
  // input.
  if (script_.empty()) {
    ++unscripted_;
    return IdCancel;
  }
  Step step = std::move(script_.front());
  // Removed before any button is pressed, so a nested dialog finds its own step at the front.
  script_.pop_front();
  if (step.Edit) step.Edit(controls);
  int answer = IdCancel;
  for (int button : step.Buttons) {
    if (button == CancelButtonId) break;
    if (button == OkButtonId) {
      if (dialog.Ok(controls)) {
        answer = IdOk;
        break;
      }
      // A refused OK leaves the dialog open and the next button is tried; when the buttons run out
      // the answer stays IdCancel.
      continue;
    }
    dialog.Command(button, controls);
  }
  shown_[index].Answer = answer;
  return answer;
}

}  // namespace tolmar::test
