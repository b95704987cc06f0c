// The dialog CAPITALIZE as the program sees it, through the host the window system
// installs.
#include "platform/CapitalizeDialog.h"

#include "core/Abort.h"

namespace tolmar {

namespace {

struct DialogSeam {
  CapitalizeDialogHost* host = nullptr;
};

DialogSeam seam;

}  // namespace

CapitalizeDialogHost* CurrentCapitalizeDialogHost() {
  return seam.host;
}

void SetCapitalizeDialogHost(CapitalizeDialogHost* host) {
  seam.host = host;
}

CapitalizeAnswer CapitalizeDialog(const std::string& word) {
  if (!InteractiveMode() || seam.host == nullptr) return {AnswerOK, word};
  const std::size_t maxLength = word.size() + 1;
  CapitalizeAnswer answer = seam.host->Run(word, maxLength);
  if (answer.Answer != AnswerOK) return {AnswerCancel, word};
  if (answer.Spelling.size() > maxLength) answer.Spelling.resize(maxLength);
  return answer;
}

}  // namespace tolmar
