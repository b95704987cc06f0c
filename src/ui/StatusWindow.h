// The status window: the one-line panel along the bottom of the frame that shows the text
// the frame composes (the active file, its cursor, the backtrack indicator) in a sunken
// frame, in bold, or "No file open" while it has no text.
#pragma once

#include <cstdint>
#include <string>

#include "ui/WindowGeometry.h"

namespace tolmar {

class PaintSurface;
class WindowView;

class StatusWindow {
 public:
  static constexpr Color FaceColor{192, 192, 192};
  static constexpr Color DarkColor{128, 128, 128};
  static constexpr Color LightColor{255, 255, 255};
  static constexpr Color TextColor{0, 0, 0};
  static constexpr std::size_t MaxTextLength = 80;

  // statusFont: the cell of the bold status font; the panel is its height + 8 pixels.
  explicit StatusWindow(FontCell statusFont);

  // The window on screen (not owned); null while there is none.
  void AttachView(WindowView* view);

  // Copies text as the status text (an empty text shows the default text again) and
  // invalidates the window when it is on screen.
  void SetStatusText(const std::string& text);
  const std::string& StatusText() const { return text_; }
  // What the panel shows: the status text, or "No file open" while it is empty.
  const std::string& ShownText() const;
  std::int16_t PanelHeight() const { return panelHeight_; }

  // Draws the sunken frame and the text; the view has filled the background with
  // FaceColor before.
  void Paint(PaintSurface& surface);

 private:
  WindowView* view_ = nullptr;
  std::int16_t panelHeight_;
  std::string text_;
  std::string defaultText_;
};

}  // namespace tolmar
