// Scripted file dialogs.
#include "ui/support/ScriptedFileDialogs.h"

#include "platform/PathSearch.h"

namespace tolmar::test {

// Answers open and save requests from one shared queue, so a test must script its answers in the
// order the dialogs run, whichever kind they are.
ScriptedFileDialogs::ScriptedFileDialogs() : previous_(CurrentFileDialogHost()) {
  SetFileDialogHost(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
  SetFileDialogHost(previous_);
}

bool ScriptedFileDialogs::OpenFileName(const std::string& pattern, std::string& chosen) {
  return Answer(false, pattern, chosen);
}

bool ScriptedFileDialogs::SaveFileName(const std::string& pattern, std::string& chosen) {
  return Answer(true, pattern, chosen);
}

bool ScriptedFileDialogs::Answer(bool save, const std::string& pattern, std::string& chosen) {
  // Recorded before the answer is picked, so cancelled dialogs are listed too.
  shown_.push_back({save, pattern, CurrentDirectory()});
  // A used-up script answers like a queued cancel: false, with chosen left untouched.
  if (script_.empty() || !script_.front().has_value()) {
    if (!script_.empty()) script_.pop_front();
    return false;
  }
  chosen = *script_.front();
  script_.pop_front();
  return true;
}

}  // namespace tolmar::test
