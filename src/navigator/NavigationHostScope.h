// Puts a navigation host in the places the navigator's lower modules reach the desktop
// through (the backtrack history's windows, the finder of documents open in windows) for
// the time one command runs, and puts back what was there before.
#pragma once

#include "navigator/NavigationHost.h"
#include "navigator/SymbolCache.h"

namespace tolmar {

class NavigationHostScope {
 public:
  explicit NavigationHostScope(NavigationHost& host);
  ~NavigationHostScope();
  NavigationHostScope(const NavigationHostScope&) = delete;
  NavigationHostScope& operator=(const NavigationHostScope&) = delete;

 private:
  HistoryWindows* previousWindows_;
  OpenDocumentFinder previousFinder_;
};

}  // namespace tolmar
