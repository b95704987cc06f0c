// The seam to the help viewer: WinHelp with a help file, a command and its data value.
#pragma once

#include <cstdint>
#include <string>

namespace tolmar {

enum HelpCommand : unsigned {
  HELP_QUIT = 2,   // the viewer lets go of the program's help file and closes
  HELP_INDEX = 3,  // shows the help file at its index
};

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // False when the viewer cannot do it (a help file that cannot be read, say).
  virtual bool WinHelp(const std::string& fileName, unsigned command, std::uint32_t data) = 0;
};

// The viewer in use; nullptr when none is installed (help then shows nothing).
HelpViewer* CurrentHelpViewer();
void SetHelpViewer(HelpViewer* viewer);

// WinHelp through the installed viewer; false without one.
bool WinHelp(const std::string& fileName, unsigned command, std::uint32_t data);

}  // namespace tolmar
