// Message boxes as QMessageBox (Escape answers Cancel where there is one) and the beep.
#pragma once

#include "core/MessageHost.h"

namespace tolmar {

class QtMessageHost : public MessageHost {
 public:
  int MessageBox(const std::string& text, const std::string& title, unsigned style) override;
  void MessageBeep(unsigned kind) override;
};

}  // namespace tolmar
