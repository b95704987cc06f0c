// The scroller of an editor window: scroll position and ranges in pixels, line and page
// steps, and the scroll bar actions. Every change of the position invalidates the whole
// client area (nothing is ever copied on screen) and shows the new state on the bars.
#pragma once

#include "ui/WindowGeometry.h"

namespace tolmar {

class EditorView;

// What the user did on a scroll bar (the WM_VSCROLL / WM_HSCROLL codes).
enum class ScrollAction {
  LineBack,
  LineForward,
  PageBack,
  PageForward,
  ThumbPosition,
  ThumbTrack,
  ToStart,
  ToEnd
};

class Scroller {
 public:
  // Scroll units of one pixel; line steps 1 and page steps 0 until set.
  Scroller() = default;

  // The view whose bars show the state and whose client is invalidated; may be null.
  void SetView(EditorView* view);

  int Position(ScrollAxis axis) const { return axis == ScrollAxis::Horizontal ? x_ : y_; }
  int Range(ScrollAxis axis) const { return axis == ScrollAxis::Horizontal ? xRange_ : yRange_; }
  int LineStep(ScrollAxis axis) const { return axis == ScrollAxis::Horizontal ? xLine_ : yLine_; }
  int PageStep(ScrollAxis axis) const { return axis == ScrollAxis::Horizontal ? xPage_ : yPage_; }

  void SetLineSteps(int horizontal, int vertical);
  void SetPageStep(ScrollAxis axis, int step);
  // New ranges (a negative range means no scrolling: 0); the position is clamped to them.
  void SetRanges(int horizontal, int vertical);
  // Scrolls to (x, y), each clamped to 0 .. range. A change invalidates the whole client
  // area, erasing it.
  void ScrollTo(int x, int y);
  // A scroll bar action; thumbPosition is used by ThumbPosition only. Dragging the thumb
  // (ThumbTrack) scrolls nothing: the position changes when the thumb is released.
  void Act(ScrollAxis axis, ScrollAction action, int thumbPosition);

 private:
  void ShowBars() const;

  EditorView* view_ = nullptr;
  int x_ = 0, y_ = 0;
  int xRange_ = 0, yRange_ = 0;
  int xLine_ = 1, yLine_ = 1;
  int xPage_ = 0, yPage_ = 0;
};

}  // namespace tolmar
