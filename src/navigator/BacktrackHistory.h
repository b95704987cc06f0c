// The backtrack history: where the last eight definition searches started.
#pragma once

#include <string>

#include "core/TextPosition.h"

namespace tolmar {

constexpr int HistorySlots = 8;

// One starting point: the editor window's file name (empty: the slot is free) and its
// document's cursor. Occupied slots always form an unbroken run from slot 1 (newest).
struct HistoryEntry {
  std::string FileName;  // whole, as the window names its file
  TextPosition Position;
};

// Empties all eight slots. Called once at program start.
void ClearHistory();

// Shifts every entry one slot older (slot 8's entry is lost), then fills slot 1 with the
// current editor window's file name and cursor. Without a current editor window
// (CurrentHistoryWindows, HistoryWindows.h) nothing is pushed.
void PushHistory();

// Shifts every entry one slot newer; slot 8 becomes free.
void PopHistory();

// Returns to slot 1: when an editor window shows its file, that window gets the focus and
// its cursor moves to the slot's position; then the entry is popped whether or not a
// window was found. Does nothing when the history is empty.
void BacktrackStep();

// "Back " followed by one "<" per occupied slot; empty for an empty history.
std::string HistoryIndicator();

// Slot 1 (newest) to 8 (oldest); a free slot has an empty FileName.
const HistoryEntry& HistorySlot(int slot);

}  // namespace tolmar
