// Checks of the current file for the Format commands.
#include "ui/SourceChecks.h"

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "style/StyleSettings.h"

namespace tolmar {

// Tests a file's extension and load state before formatting; RefuseCutDocument also reports its
// refusal, so callers just stop on true.
bool IsReformattedFileName(const std::string& name) {
  return SameText(Trim(WholeExtension(name)), Trim(Style().ScratchExtension.View()));
}

bool HasExtension(const std::string& name, const std::string& extension) {
  // Only the name's side is trimmed: extension must come without blanks, with its dot, as in
  // ".PAS".
  return SameText(Trim(WholeExtension(name)), extension);
}

bool RefuseCutDocument(const TextDocument& document) {
  if (!document.CutOnLoad) return false;
  ShowMessageBox(document.FileName + " cannot be reformatted without losing text, no changes.",
                 KindWarning | ButtonOK, AnswerOK);
  return true;
}

}  // namespace tolmar
