// The file dialog host in use.
#include "ui/FileDialogs.h"

namespace tolmar {
namespace {

// Holds one program-wide pointer to the dialog host, which is not owned here and must outlive its
// use; without a host both run functions return false and leave chosen untouched.
struct FileDialogSeam {
  FileDialogHost* host = nullptr;
};

FileDialogSeam seam;

}  // namespace

FileDialogHost* CurrentFileDialogHost() {
  return seam.host;
}

void SetFileDialogHost(FileDialogHost* host) {
  seam.host = host;
}

bool RunOpenFileDialog(const std::string& pattern, std::string& chosen) {
  return seam.host != nullptr && seam.host->OpenFileName(pattern, chosen);
}

bool RunSaveFileDialog(const std::string& pattern, std::string& chosen) {
  return seam.host != nullptr && seam.host->SaveFileName(pattern, chosen);
}

}  // namespace tolmar
