// The dialog template WAIT: the modeless window that shows the line a parser run has
// reached. The window system builds the dialog from it; the line number goes to control
// WaitLineControl (platform/ProgressDisplay.h).
#pragma once

namespace tolmar {

struct WaitDialogTemplate {
  static constexpr const char* Caption = "Wait";
  static constexpr const char* ProcessingText = "Processing ...";
  static constexpr const char* LineLabel = "Line #";
  // The initial text of the number control, shown until the first number arrives.
  static constexpr const char* LineInitialText = "Line";
};

}  // namespace tolmar
