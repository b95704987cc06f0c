// The clipboard buffer: text in transit between the editor and the system clipboard.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolmar {

// A buffer block is always smaller than this many bytes, its NUL included.
constexpr std::uint16_t ClipboardLimit = 65528;

// Program start: the buffer is empty (no block, size 0).
void InitClipboardBuffer();

// Size of the buffer's block, its NUL included; 0 when the buffer is empty.
std::uint16_t ClipboardBufferSize();
// The buffer's text up to its NUL; empty when the buffer is empty.
std::string_view ClipboardBufferText();

// Releases the block; the buffer is empty afterwards.
void FreeClipboardBuffer();

// Releases the old block and allocates one of size bytes that holds text and a NUL
// (bytes after the NUL are zero). False, with the buffer empty, when text and its NUL
// do not fit in size bytes, size reaches ClipboardLimit, or the memory cannot be had.
// text may be the buffer's own text.
bool FillClipboardBuffer(std::string_view text, std::uint16_t size);

// Hands the buffer's text to the system clipboard, which then owns it, and empties the
// buffer. False when the buffer is empty, or when the clipboard cannot be opened: then
// "Cannot open clipboard" is shown (Error, OK) and the buffer stays as it was.
bool PutClipboardText();

// Fills the buffer from the system clipboard; the text ends at its first NUL and the size
// is its length + 1. False when the clipboard holds no text (nothing shown, the buffer
// kept), when it cannot be opened ("Cannot open clipboard"), or when the text would not
// fit below ClipboardLimit ("Clipboard text too large to paste"); both Error, OK, and in
// both the buffer is left empty.
bool GetClipboardText();

}  // namespace tolmar
