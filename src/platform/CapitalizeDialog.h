// The seam to the window system for the modal dialog CAPITALIZE, which asks the user
// for the spelling of a new word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolmar {

// Control ids of the dialog template CAPITALIZE (caption "Capitalize").
enum CapitalizeControl : int {
  CapitalizeEditId = 103,     // edit control holding the spelling
  CapitalizeOldWordId = 104,  // static text "OldWord" in the template
};

struct CapitalizeAnswer {
  std::uint16_t Answer = 0;  // AnswerOK or AnswerCancel
  std::string Spelling;      // the edited text on AnswerOK
};

// What the window system provides: the dialog run modally.
class CapitalizeDialogHost {
 public:
  virtual ~CapitalizeDialogHost() = default;
  // Opens the dialog with word in both the static text 104 and the edit control 103.
  // On OK returns AnswerOK and the edit control's text, read with at most maxLength
  // characters; Cancel or closing returns AnswerCancel.
  virtual CapitalizeAnswer Run(const std::string& word, std::size_t maxLength) = 0;
};

// The host in use; nullptr when none is installed.
CapitalizeDialogHost* CurrentCapitalizeDialogHost();
void SetCapitalizeDialogHost(CapitalizeDialogHost* host);

// Shows the dialog for word. Outside interactive mode, and when no host is installed,
// answers AnswerOK with the word unchanged without showing anything. The spelling of an
// OK is cut to the word's length + 1; a Cancel carries the word unchanged.
CapitalizeAnswer CapitalizeDialog(const std::string& word);

}  // namespace tolmar
