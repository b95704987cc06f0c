// The Inherited command over the declaration table's enclosing-method lookup.
#include "navigator/InheritedCommand.h"

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "navigator/DeclarationLookups.h"
#include "navigator/SymbolCache.h"

namespace tolmar {

std::string InheritedCommand(NavigationHost& host) {
  TextDocument* document = host.CurrentDocument();
  if (document == nullptr) return {};
  // An abort left by an earlier run (a reformat that failed) must not pass for a failure
  // of this table's build, which may not run at all.
  AbortRun(AbortCode::No, "inherited");
  EnsureSymbols(*document);
  if (IsAborted() != AbortCode::No) return {};
  const EnclosingMethod method = FindEnclosingMethod(document->Symbols, document->CursorPosition());
  if (method.ObjectName.empty()) {
    ShowMessageBox("Cursor must be in method implementation", KindWarning | ButtonOK, AnswerOK);
  } else if (method.AncestorName.empty()) {
    ShowMessageBox("Object does not inherit anything", KindWarning | ButtonOK, AnswerOK);
  } else {
    ShowMessageBox(method.AncestorName, KindInformation | ButtonOK, AnswerOK);
    return method.AncestorName;
  }
  return {};
}

}  // namespace tolmar
