// The backtrack history and the window seam it reaches the editor windows through.
#include "navigator/BacktrackHistory.h"

#include <array>

#include "platform/HistoryWindows.h"

namespace tolmar {

namespace {

struct HistoryState {
  std::array<HistoryEntry, HistorySlots> slots;  // index 0 is slot 1
  HistoryWindows* windows = nullptr;
};

HistoryState& State() {
  static HistoryState state;
  return state;
}

}  // namespace

HistoryWindows* CurrentHistoryWindows() {
  return State().windows;
}

void SetHistoryWindows(HistoryWindows* windows) {
  State().windows = windows;
}

void ClearHistory() {
  for (HistoryEntry& entry : State().slots) entry = HistoryEntry{};
}

void PushHistory() {
  HistoryState& state = State();
  if (state.windows == nullptr) return;
  HistoryEntry entry;
  if (!state.windows->CurrentEditorPosition(entry.FileName, entry.Position)) return;
  // An entry without a name would read as a free slot and break the run of entries.
  if (entry.FileName.empty()) return;
  // Kept whole: the entry finds its window by name, and a cut name would match none.
  for (int i = HistorySlots - 1; i > 0; --i) state.slots[i] = std::move(state.slots[i - 1]);
  state.slots[0] = std::move(entry);
}

void PopHistory() {
  HistoryState& state = State();
  for (int i = 0; i + 1 < HistorySlots; ++i) state.slots[i] = std::move(state.slots[i + 1]);
  state.slots[HistorySlots - 1] = HistoryEntry{};
}

void BacktrackStep() {
  HistoryState& state = State();
  const HistoryEntry& newest = state.slots[0];
  if (newest.FileName.empty()) return;
  // A window closed since the push is not found; its entry is simply dropped.
  if (state.windows != nullptr) {
    state.windows->FocusEditorAt(newest.FileName, newest.Position.Column, newest.Position.Line);
  }
  PopHistory();
}

std::string HistoryIndicator() {
  std::string marks;
  for (const HistoryEntry& entry : State().slots) {
    if (entry.FileName.empty()) break;
    marks += '<';
  }
  if (marks.empty()) return marks;
  return "Back " + marks;
}

const HistoryEntry& HistorySlot(int slot) {
  static const HistoryEntry none;
  if (slot < 1 || slot > HistorySlots) return none;
  return State().slots[static_cast<std::size_t>(slot - 1)];
}

}  // namespace tolmar
