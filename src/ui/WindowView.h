// The seam between a window class (editor window, status window) and its window on the
// screen. The class computes what to show; the view is the platform's window: its client
// size, invalidation, and for an editor window the caret, the scroll bars, the focus and
// the mouse capture. A window class holds a view it does not own; the window system makes
// the view and hands its events (paint, keys, mouse, scroll, activation) to the class.
#pragma once

#include "ui/WindowGeometry.h"

namespace tolmar {

class WindowView {
 public:
  virtual ~WindowView() = default;
  // GetClientRect: the client area's size (its origin is 0, 0).
  virtual PixelSize ClientSize() const = 0;
  // InvalidateRect of rect, erasing the background first when erase is set. The next
  // paint covers at least the union of everything invalidated since the last one.
  virtual void Invalidate(const PixelRect& rect, bool erase) = 0;
  // InvalidateRect of the whole client area.
  virtual void InvalidateClient(bool erase) = 0;
};

// What an editor window needs beyond that.
class EditorView : public WindowView {
 public:
  // The caret, as the old platform's one caret per focus window: created hidden, shown and
  // hidden in nesting counts, placed in client pixels, destroyed.
  virtual void CreateCaret(int width, int height) = 0;
  virtual void DestroyCaret() = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void SetCaretPos(int x, int y) = 0;
  // Shows the scroller's state on one scroll bar: position in 0..range, the step of one
  // arrow click and of one page. A range of 0 leaves nothing to scroll. The view reports
  // a position the user chooses (thumb released, arrows, page areas, wheel) back to the
  // editor window as a scroll event; moving the thumb reports nothing until it is let go.
  virtual void SetScrollBar(ScrollAxis axis, int range, int position, int lineStep,
                            int pageStep) = 0;
  // GetFocus equals this window; SetFocus to it (which activates its MDI child).
  virtual bool HasFocus() const = 0;
  virtual void SetFocus() = 0;
  // SetCapture and ReleaseCapture: the mouse stays with this window while a button is down.
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
};

}  // namespace tolmar
