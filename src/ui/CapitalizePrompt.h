// The dialog CAPITALIZE, which asks for the spelling of a new word, run through the
// window system's dialog host: the capitalization's dialog seam as the window program
// installs it.
#pragma once

#include "platform/CapitalizeDialog.h"
#include "ui/DialogTemplate.h"

namespace tolmar {

const DialogTemplate& CapitalizeTemplate();

class CapitalizePrompt : public CapitalizeDialogHost {
 public:
  // Shows the word in the static text 104 and the edit 103; on OK returns AnswerOK with
  // the edit's text read with at most maxLength characters, otherwise AnswerCancel.
  CapitalizeAnswer Run(const std::string& word, std::size_t maxLength) override;
};

}  // namespace tolmar
