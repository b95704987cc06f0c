// Scroll position, ranges and steps of an editor window, and the scroll bar actions.
#include "ui/Scroller.h"

#include <algorithm>

#include "ui/WindowView.h"

namespace tolmar {

// Keeps one scroll position within 0 to its range on each axis and mirrors it on the view's scroll
// bars. SetRanges and Act both end in ScrollTo, which clamps, stores and repaints, so callers may
// pass targets outside the range. Without a view the state still changes, and SetView later shows
// it.
void Scroller::SetView(EditorView* view) {
  view_ = view;
  ShowBars();
}

void Scroller::SetLineSteps(int horizontal, int vertical) {
  // New steps reach the bars with the next ShowBars, not from here.
  xLine_ = horizontal;
  yLine_ = vertical;
}

void Scroller::SetPageStep(ScrollAxis axis, int step) {
  (axis == ScrollAxis::Horizontal ? xPage_ : yPage_) = step;
}

void Scroller::SetRanges(int horizontal, int vertical) {
  // std::clamp in ScrollTo needs an upper bound not below 0.
  xRange_ = std::max(0, horizontal);
  yRange_ = std::max(0, vertical);
  // Shrinking a range can move the position: at 80 with a new range of 50, it becomes 50.
  ScrollTo(x_, y_);
}

void Scroller::ScrollTo(int x, int y) {
  const int newX = std::clamp(x, 0, xRange_);
  const int newY = std::clamp(y, 0, yRange_);
  const bool moved = newX != x_ || newY != y_;
  x_ = newX;
  y_ = newY;
  // Nothing on screen is shifted: the whole client is painted again from the position.
  if (moved && view_ != nullptr) view_->InvalidateClient(true);
  ShowBars();
}

void Scroller::Act(ScrollAxis axis, ScrollAction action, int thumbPosition) {
  const int position = Position(axis);
  int target = position;
  switch (action) {
    case ScrollAction::LineBack:
      target = position - LineStep(axis);
      break;
    case ScrollAction::LineForward:
      target = position + LineStep(axis);
      break;
    case ScrollAction::PageBack:
      // With range 100, position 10 and page step 30, the target -20 ends at 0 in ScrollTo.
      target = position - PageStep(axis);
      break;
    case ScrollAction::PageForward:
      target = position + PageStep(axis);
      break;
    case ScrollAction::ThumbPosition:
      target = thumbPosition;
      break;
    case ScrollAction::ThumbTrack:
      return;  // no scrolling while the thumb is dragged
    case ScrollAction::ToStart:
      target = 0;
      break;
    case ScrollAction::ToEnd:
      target = Range(axis);
      break;
  }
  if (axis == ScrollAxis::Horizontal)
    ScrollTo(target, y_);
  else
    ScrollTo(x_, target);
}

void Scroller::ShowBars() const {
  if (view_ == nullptr) return;
  view_->SetScrollBar(ScrollAxis::Horizontal, xRange_, x_, xLine_, xPage_);
  view_->SetScrollBar(ScrollAxis::Vertical, yRange_, y_, yLine_, yPage_);
}

}  // namespace tolmar
