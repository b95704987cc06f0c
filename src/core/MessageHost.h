// The seam through which message boxes and beeps reach the window system.
#pragma once

#include <string>

namespace tolmar {

// Style bits and answers of the platform message box.
enum PlatformBoxStyle : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONHAND = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONASTERISK = 0x40,
};

enum PlatformBoxAnswer : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7,
};

// What the program needs of the window system to talk to the user.
class MessageHost {
 public:
  virtual ~MessageHost() = default;
  // Shows a modal box and returns the platform answer (IDOK, IDYES, ...).
  virtual int MessageBox(const std::string& text, const std::string& title, unsigned style) = 0;
  // Sounds a beep; 0 is the default sound.
  virtual void MessageBeep(unsigned kind) = 0;
};

// The host in use. Without one installed, boxes print to the console and answer IDOK.
MessageHost& CurrentMessageHost();
// Installs host; nullptr restores the console host.
void SetMessageHost(MessageHost* host);
// The installed host, nullptr when the console host is in use.
MessageHost* InstalledMessageHost();

}  // namespace tolmar
