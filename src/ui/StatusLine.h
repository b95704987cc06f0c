// The frame's status line: what the status window shows for the active editor window, and
// the refresh that every caret move, paint and activation of an editor window asks for.
#pragma once

#include <string>

namespace tolmar {

class StatusWindow;

// The StatusText of CurrentEditor's document ("No file open" without one) cut to 79
// characters, a blank and the backtrack indicator, the whole cut to 79 characters.
std::string StatusLineText();

// The frame's status window (not owned); nullptr while there is none.
void SetStatusLineWindow(StatusWindow* window);
// UpdateStatusLine: hands StatusLineText to the status window; without one, nothing.
void UpdateStatusLine();

}  // namespace tolmar
