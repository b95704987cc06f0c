// Starting the desktop program in place of this process.
#include "shell/DesktopStart.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/ProgramFiles.h"

namespace tolmar {
namespace {

// Replaces this process by the desktop executable beside it, or tells why that was not possible.
// StartDesktopProgram tests the environment first and the executable second, so the reason it
// returns names the first obstacle met, and DesktopStartFailureText turns that reason into console
// text.
bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty text counts as not set.
  return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string DesktopProgramPath() {
  return ProgramDirectory() + "tolmar-desktop";
}

bool DisplayAvailable() {
  // A platform chosen explicitly (offscreen in the tests, for example) needs no display.
  return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") ||
         EnvironmentSet("QT_QPA_PLATFORM");
}

DesktopStartFailure StartDesktopProgram(const std::vector<std::string>& arguments) {
  if (!DisplayAvailable()) return DesktopStartFailure::NoDisplay;
  const std::string program = DesktopProgramPath();
  if (access(program.c_str(), X_OK) != 0) return DesktopStartFailure::NotInstalled;
  std::vector<char*> argv;
  // The entries point into program and arguments without copying them, so both must stay unchanged
  // until execv. The casts are there because execv takes pointers to non-const char.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Buffered output that is not yet written would be lost when execv replaces the process image.
  std::fflush(nullptr);
  execv(program.c_str(), argv.data());
  return DesktopStartFailure::StartFailed;
}

std::string DesktopStartFailureText(DesktopStartFailure failure) {
  switch (failure) {
    case DesktopStartFailure::NoDisplay:
      return "The desktop program needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY). "
             "A batch run (/B) works without one.";
    case DesktopStartFailure::NotInstalled:
      return "The desktop program " + DesktopProgramPath() +
             " is missing. A batch run (/B) works without it.";
    case DesktopStartFailure::StartFailed:
      return "The desktop program " + DesktopProgramPath() + " could not be started.";
  }
  return {};
}

}  // namespace tolmar
