// The clipboard buffer and its exchange with the system clipboard.
#include "document/ClipboardBuffer.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "core/Abort.h"
#include "platform/ClipboardHost.h"

namespace tolmar {

namespace {

struct ClipboardBufferState {
  std::unique_ptr<char[]> block;
  std::uint16_t size = 0;
};

ClipboardBufferState& State() {
  static ClipboardBufferState state;
  return state;
}

void ShowClipboardError(const std::string& text) {
  ShowMessageBox(text, KindError | ButtonOK, AnswerOK);
}

}  // namespace

void InitClipboardBuffer() {
  FreeClipboardBuffer();
}

std::uint16_t ClipboardBufferSize() {
  return State().size;
}

std::string_view ClipboardBufferText() {
  const ClipboardBufferState& state = State();
  if (state.size == 0) return {};
  return std::string_view(state.block.get(), ::strnlen(state.block.get(), state.size));
}

void FreeClipboardBuffer() {
  ClipboardBufferState& state = State();
  state.block.reset();
  state.size = 0;
}

bool FillClipboardBuffer(std::string_view text, std::uint16_t size) {
  // The new block is filled before the old one goes: text may be the buffer's own.
  std::unique_ptr<char[]> block;
  if (size < ClipboardLimit && text.size() < size) block.reset(new (std::nothrow) char[size]);
  if (block) {
    std::memset(block.get(), 0, size);
    std::memcpy(block.get(), text.data(), text.size());
  }
  FreeClipboardBuffer();
  if (!block) return false;
  ClipboardBufferState& state = State();
  state.block = std::move(block);
  state.size = size;
  return true;
}

bool PutClipboardText() {
  if (ClipboardBufferSize() == 0) return false;
  if (!CurrentClipboardHost().PutText(std::string(ClipboardBufferText()))) {
    // Another program holds the clipboard; the text stays here for a later attempt.
    ShowClipboardError("Cannot open clipboard");
    return false;
  }
  FreeClipboardBuffer();
  return true;
}

bool GetClipboardText() {
  ClipboardHost& host = CurrentClipboardHost();
  if (!host.HasText()) return false;
  FreeClipboardBuffer();
  std::string text;
  if (!host.GetText(text)) {
    ShowClipboardError("Cannot open clipboard");
    return false;
  }
  text.resize(::strnlen(text.c_str(), text.size()));
  // The size is a 16-bit quantity: text that cannot be held whole is not taken at all.
  if (text.size() + 1 >= ClipboardLimit) {
    ShowClipboardError("Clipboard text too large to paste");
    return false;
  }
  return FillClipboardBuffer(text, static_cast<std::uint16_t>(text.size() + 1));
}

}  // namespace tolmar
