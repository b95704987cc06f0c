// The standard "File Open" and "File Save As" dialogs as Qt file dialogs.
#pragma once

#include <QString>

#include "ui/FileDialogs.h"

namespace tolmar {

class QtFileDialogs : public FileDialogHost {
 public:
  bool OpenFileName(const std::string& pattern, std::string& chosen) override;
  bool SaveFileName(const std::string& pattern, std::string& chosen) override;
};

// The name filter a pattern gives: the pattern itself, matching any letter case (this
// file system tells UNIT1.PAS from unit1.pas; the program does not).
QString NameFilterOf(const std::string& pattern);

}  // namespace tolmar
