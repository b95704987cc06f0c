// The seam to what the window system offers program-wide rather than per window: the
// system colours, the two fonts the windows draw with, the screen size and the mouse
// cursor. The desktop program installs the Qt implementation; tests install one in memory.
#pragma once

#include "ui/WindowGeometry.h"

namespace tolmar {

enum class SystemColorIndex { Window, WindowText, Highlight, HighlightText };

enum class MouseCursor { Arrow, Wait };

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // GetSysColor: the user's colours for window background, text and selection.
  virtual Color SystemColor(SystemColorIndex index) = 0;
  // The fixed-pitch font that shows every byte with its code page 437 glyph (the editor
  // windows' font).
  virtual FontCell FixedFontCell() = 0;
  // The bold proportional font of the status window.
  virtual FontCell StatusFontCell() = 0;
  // The whole screen, for the frame's first placement.
  virtual PixelSize ScreenSize() = 0;
  // LoadCursor and SetCursor for the whole program: the hourglass while a search runs.
  virtual void SetMouseCursor(MouseCursor cursor) = 0;
};

// The window system in use; nullptr until the desktop program (or a test) installs one.
WindowSystem* CurrentWindowSystem();
// Installs system (not owned); nullptr removes it.
void SetWindowSystem(WindowSystem* system);

}  // namespace tolmar
