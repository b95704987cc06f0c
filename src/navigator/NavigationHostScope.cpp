// Installing a navigation host for one command.
#include "navigator/NavigationHostScope.h"

namespace tolmar {

// Both old values are saved before the body replaces them, the finder as a copy because
// CurrentOpenDocumentFinder returns a reference to the very object that SetOpenDocumentFinder
// overwrites.
NavigationHostScope::NavigationHostScope(NavigationHost& host)
    : previousWindows_(CurrentHistoryWindows()), previousFinder_(CurrentOpenDocumentFinder()) {
  SetHistoryWindows(&host);
  // The finder holds host by reference, so host must outlive this scope.
  SetOpenDocumentFinder(
      [&host](const std::string& fileName) { return host.FindEditorDocument(fileName); });
}

NavigationHostScope::~NavigationHostScope() {
  SetHistoryWindows(previousWindows_);
  SetOpenDocumentFinder(std::move(previousFinder_));
}

}  // namespace tolmar
