// The program-wide window system over Qt: palette colours, the two fonts, the screen and
// the override cursor.
#pragma once

#include "ui/WindowSystem.h"

namespace tolmar {

class QtWindowSystem : public WindowSystem {
 public:
  ~QtWindowSystem() override;
  Color SystemColor(SystemColorIndex index) override;
  FontCell FixedFontCell() override;
  FontCell StatusFontCell() override;
  PixelSize ScreenSize() override;
  void SetMouseCursor(MouseCursor cursor) override;

 private:
  bool waitCursor_ = false;
};

}  // namespace tolmar
