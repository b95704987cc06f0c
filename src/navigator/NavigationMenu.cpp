// The frame's navigation menu entries around the navigation commands.
#include "navigator/NavigationMenu.h"

#include "core/Abort.h"
#include "navigator/BacktrackHistory.h"
#include "navigator/Designator.h"
#include "navigator/InheritedCommand.h"
#include "navigator/NavigationHostScope.h"
#include "navigator/SelectBlockCommand.h"

namespace tolmar {

namespace {

// The common opening of the entries that act on the current editor window.
bool HasCurrentEditor(NavigationHost& host) {
  if (host.CurrentDocument() != nullptr) return true;
  ShowMessageBox("No window selected", KindWarning | ButtonOK, AnswerOK);
  return false;
}

std::optional<FoundDeclaration> DefinitionEntry(NavigationHost& host, bool relaxed) {
  // Set ahead of the editor check, so the mode changes even when the entry is then refused for
  // want of an editor window.
  SetRelaxedMode(relaxed);
  if (!HasCurrentEditor(host)) return std::nullopt;
  // The result is kept rather than returned at once, so that the status line is refreshed whether
  // or not a declaration was found.
  std::optional<FoundDeclaration> found = DefinitionCommand(host);
  host.UpdateStatusLine();
  return found;
}

}  // namespace

std::optional<FoundDeclaration> DefinitionMenuCommand(NavigationHost& host) {
  return DefinitionEntry(host, false);
}

std::optional<FoundDeclaration> RelaxedMenuCommand(NavigationHost& host) {
  return DefinitionEntry(host, true);
}

std::string InheritedMenuCommand(NavigationHost& host) {
  if (!HasCurrentEditor(host)) return {};
  std::string ancestor = InheritedCommand(host);
  host.UpdateStatusLine();
  return ancestor;
}

bool SelectBlockMenuCommand(NavigationHost& host) {
  // As in DefinitionEntry, the mode is set before the editor check and stays set after a refusal.
  SetRelaxedMode(false);
  if (!HasCurrentEditor(host)) return false;
  const bool measured = SelectBlockCommand(host);
  host.UpdateStatusLine();
  return measured;
}

void BacktrackMenuCommand(NavigationHost& host) {
  // BacktrackStep takes no host argument: the scope installs this one as the history's windows,
  // and its destructor puts the previous one back after the status line is refreshed.
  NavigationHostScope scope(host);
  BacktrackStep();
  host.UpdateStatusLine();
}

}  // namespace tolmar
