// The seam through which message boxes and beeps reach the window system.
#pragma once

#include <string>

namespace tolmar {

// Style bits and answers of the platform message box (the values of the old platform's box
// styles and answers, under names of our own: the old names are macros there).
enum PlatformBoxStyle : unsigned {
  BoxOk = 0x0,
  BoxOkCancel = 0x1,
  BoxYesNoCancel = 0x3,
  BoxYesNo = 0x4,
  BoxIconHand = 0x10,
  BoxIconQuestion = 0x20,
  BoxIconExclamation = 0x30,
  BoxIconAsterisk = 0x40,
};

enum PlatformBoxAnswer : int {
  IdOk = 1,
  IdCancel = 2,
  IdAbort = 3,
  IdRetry = 4,
  IdIgnore = 5,
  IdYes = 6,
  IdNo = 7,
};

// What the program needs of the window system to talk to the user.
class MessageHost {
 public:
  virtual ~MessageHost() = default;
  // Shows a modal box and returns the platform answer (IdOk, IdYes, ...).
  virtual int MessageBox(const std::string& text, const std::string& title, unsigned style) = 0;
  // Sounds a beep; 0 is the default sound.
  virtual void MessageBeep(unsigned kind) = 0;
};

// The host in use. Without one installed, boxes print to the console and answer IdOk.
MessageHost& CurrentMessageHost();
// Installs host; nullptr restores the console host.
void SetMessageHost(MessageHost* host);
// The installed host, nullptr when the console host is in use.
MessageHost* InstalledMessageHost();

}  // namespace tolmar
