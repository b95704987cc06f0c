// A CAPITALIZE dialog for tests.
#include "ScriptedCapitalizeDialog.h"

#include "core/Abort.h"

namespace tolmar::test {

ScriptedCapitalizeDialog::ScriptedCapitalizeDialog() : previous_(CurrentCapitalizeDialogHost()) {
  SetCapitalizeDialogHost(this);
}

ScriptedCapitalizeDialog::~ScriptedCapitalizeDialog() {
  SetCapitalizeDialogHost(previous_);
}

CapitalizeAnswer ScriptedCapitalizeDialog::Run(const std::string& word, std::size_t maxLength) {
  shown_.push_back(word);
  maxLengths_.push_back(maxLength);
  if (script_.empty()) {
    ++unscripted_;
    return {AnswerOK, word};
  }
  CapitalizeAnswer answer = script_.front();
  script_.pop_front();
  return answer;
}

}  // namespace tolmar::test
