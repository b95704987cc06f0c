// The frame window: the program's main window, an MDI frame that holds the editor windows
// and the status window, and runs every command of its menu. Written against the window
// seams (MdiHost, the status line, the dialog, file dialog and help hosts), so the same
// class runs on Qt and in memory.
#pragma once

#include <cstdint>
#include <string>

#include "ui/FrameNavigationHost.h"
#include "ui/WindowGeometry.h"

namespace tolmar {

class EditorWindow;
class StatusWindow;

// What the frame needs of its own window on the screen.
class FrameView {
 public:
  virtual ~FrameView() = default;
  // The framework's exit: closes the frame window after every editor window agreed.
  virtual void CloseFrame() = 0;
};

// Where WM_SIZE puts the two children of the frame's client area.
struct FrameLayout {
  PixelRect Status;  // left, top, right, bottom
  PixelRect Client;
};

class FrameWindow {
 public:
  // The title of the main window, and the application's name.
  static constexpr const char* Title = "Tolmaris (2.2)";
  static constexpr const char* ApplicationName = "Tolmaris(2.2)";

  // Installs the status window as the status line's window and the editor windows as the
  // history's and the navigator's windows. The MDI host must be installed.
  explicit FrameWindow(StatusWindow& status);
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  void AttachView(FrameView* view) { view_ = view; }

  // A menu command or accelerator by its number (FrameCommand); others do nothing.
  void Command(int command);

  // Opens an existing file in a new editor window that gets the focus, or reports
  // "Cannot find -- <name>". A file not read whole is opened with a warning. Returns the
  // new window; nullptr when none was opened.
  EditorWindow* OpenByName(const std::string& name);

  // The close query of the frame (Exit, closing the main window): every editor window's
  // close query; false when one of them stays open.
  bool CanClose();

  // WM_SIZE: the status window along the bottom edge, its side borders outside the frame,
  // and the MDI client above it.
  FrameLayout Layout(PixelSize client) const;
  // The first placement: 30 pixels in from each side of the screen.
  static PixelRect InitialPlacement(PixelSize screen);

 private:
  void Open();
  void Save();
  void EditCommand(int command);
  void SaveStyle();
  void LoadStyle();
  void ResetStyle();
  void ReformatSource();
  void AlignWithOther();
  void ReplaceOriginalFile();
  void Help();

  StatusWindow& status_;
  FrameView* view_ = nullptr;
  // The navigator's view of the editor windows: Traverse and Select Block run through it.
  FrameNavigationHost navigation_;
};

}  // namespace tolmar
