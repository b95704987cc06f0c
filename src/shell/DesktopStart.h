// The interactive start: this program never loads the window system itself; it hands the
// command line to the desktop program beside it (tolmar-desktop), which does.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// Why the desktop program could not be started.
enum class DesktopStartFailure {
  NoDisplay,     // neither DISPLAY nor WAYLAND_DISPLAY names a display, no QT_QPA_PLATFORM
  NotInstalled,  // no executable tolmar-desktop beside this program
  StartFailed,   // the program is there but could not be started
};

// The desktop program's full name: tolmar-desktop in the program directory.
std::string DesktopProgramPath();

// True when the environment names a display the window system can open.
bool DisplayAvailable();

// Replaces this process by the desktop program with the same arguments. Returns only when
// that could not be done, with the reason.
DesktopStartFailure StartDesktopProgram(const std::vector<std::string>& arguments);

// The console text for a failed start: what is missing and that /B works without it.
std::string DesktopStartFailureText(DesktopStartFailure failure);

}  // namespace tolmar
