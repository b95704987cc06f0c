// The seam to the window system's standard "File Open" and "File Save As" dialogs.
#pragma once

#include <string>

namespace tolmar {

class FileDialogHost {
 public:
  virtual ~FileDialogHost() = default;
  // Runs the dialog with the initial pattern (such as "*.pas") over the current
  // directory. True, with the chosen file's whole name, when confirmed with OK.
  virtual bool OpenFileName(const std::string& pattern, std::string& chosen) = 0;
  virtual bool SaveFileName(const std::string& pattern, std::string& chosen) = 0;
};

// The host in use; nullptr when none is installed (every dialog then counts as cancelled).
FileDialogHost* CurrentFileDialogHost();
void SetFileDialogHost(FileDialogHost* host);

// The dialogs through the installed host; false without one.
bool RunOpenFileDialog(const std::string& pattern, std::string& chosen);
bool RunSaveFileDialog(const std::string& pattern, std::string& chosen);

}  // namespace tolmar
