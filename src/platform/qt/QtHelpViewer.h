// The help viewer: the HTML help file in a QTextBrowser window of its own.
#pragma once

#include <QPointer>
#include <QTextBrowser>

#include "ui/HelpViewer.h"

namespace tolmar {

class QtHelpViewer : public HelpViewer {
 public:
  ~QtHelpViewer() override;
  // HELP_INDEX opens the file (or brings its window forward) at its index; HELP_QUIT
  // closes the window. False when the file cannot be read.
  bool WinHelp(const std::string& fileName, unsigned command, std::uint32_t data) override;

  // The help window while it is open; nullptr otherwise.
  QTextBrowser* Window() const { return window_; }

 private:
  QPointer<QTextBrowser> window_;
};

}  // namespace tolmar
