// The memory clipboard and the choice of the clipboard host in use.
#include "platform/ClipboardHost.h"

namespace tolmar {

namespace {

struct ClipboardHostState {
  // Lasts as long as the state, so text put here before a host was installed is found again once
  // SetClipboardHost(nullptr) returns to it.
  MemoryClipboard fallback;
  ClipboardHost* installed = nullptr;
};

ClipboardHostState& State() {
  static ClipboardHostState state;
  return state;
}

}  // namespace

bool MemoryClipboard::PutText(const std::string& text) {
  if (locked_) return false;
  text_ = text;
  // Kept apart from text_, so that an empty text put here still counts as content until Empty() is
  // called.
  hasText_ = true;
  return true;
}

bool MemoryClipboard::GetText(std::string& text) {
  if (locked_ || !hasText_) return false;
  text = text_;
  return true;
}

void MemoryClipboard::Empty() {
  text_.clear();
  hasText_ = false;
}

ClipboardHost& CurrentClipboardHost() {
  ClipboardHostState& state = State();
  if (state.installed != nullptr) return *state.installed;
  return state.fallback;
}

void SetClipboardHost(ClipboardHost* host) {
  State().installed = host;
}

}  // namespace tolmar
