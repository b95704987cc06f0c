// A CAPITALIZE dialog for tests: answers from a script and records every word shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "platform/CapitalizeDialog.h"

namespace tolmar::test {

class ScriptedCapitalizeDialog : public CapitalizeDialogHost {
 public:
  // Installs itself; the destructor restores the host installed before.
  ScriptedCapitalizeDialog();
  ~ScriptedCapitalizeDialog() override;
  ScriptedCapitalizeDialog(const ScriptedCapitalizeDialog&) = delete;
  ScriptedCapitalizeDialog& operator=(const ScriptedCapitalizeDialog&) = delete;

  // Queues an OK with the typed spelling, or a Cancel.
  void Ok(const std::string& spelling) { script_.push_back({AnswerOK, spelling}); }
  void Cancel() { script_.push_back({AnswerCancel, ""}); }

  // An unscripted dialog answers OK with the word unchanged (so a loop always ends).
  CapitalizeAnswer Run(const std::string& word, std::size_t maxLength) override;

  // The words the dialog was opened with, in order, and the room each offered.
  const std::vector<std::string>& Shown() const { return shown_; }
  const std::vector<std::size_t>& MaxLengths() const { return maxLengths_; }
  std::size_t Pending() const { return script_.size(); }
  int Unscripted() const { return unscripted_; }

 private:
  CapitalizeDialogHost* previous_ = nullptr;
  std::deque<CapitalizeAnswer> script_;
  std::vector<std::string> shown_;
  std::vector<std::size_t> maxLengths_;
  int unscripted_ = 0;
};

}  // namespace tolmar::test
