// The status window: its text, its panel height and its sunken-frame painting.
#include "ui/StatusWindow.h"

#include "core/StringHelpers.h"
#include "ui/PaintSurface.h"
#include "ui/WindowView.h"

namespace tolmar {

StatusWindow::StatusWindow(FontCell statusFont)
    : panelHeight_(static_cast<std::int16_t>(statusFont.Height + 8)),
      defaultText_("No file open") {}

void StatusWindow::AttachView(WindowView* view) {
  view_ = view;
}

void StatusWindow::SetStatusText(const std::string& text) {
  text_ = Cut(text, MaxTextLength);
  if (view_ != nullptr) view_->InvalidateClient(true);
}

const std::string& StatusWindow::ShownText() const {
  return text_.empty() ? defaultText_ : text_;
}

void StatusWindow::Paint(PaintSurface& surface) {
  const PixelSize size = view_ != nullptr ? view_->ClientSize() : PixelSize{};
  const PixelRect frame{4, 2, size.Width - 4, size.Height - 3};
  // Dark on the left and top, light on the right and bottom: a sunken frame.
  surface.DrawLine(frame.Left, frame.Bottom, frame.Left, frame.Top, DarkColor);
  surface.DrawLine(frame.Left, frame.Top, frame.Right, frame.Top, DarkColor);
  surface.DrawLine(frame.Right, frame.Top, frame.Right, frame.Bottom, LightColor);
  surface.DrawLine(frame.Right, frame.Bottom, frame.Left, frame.Bottom, LightColor);
  const PixelRect clip{frame.Left, frame.Top, frame.Right - 2, frame.Bottom};
  surface.DrawStatusText(8, 3, ShownText(), TextColor, clip);
}

}  // namespace tolmar
