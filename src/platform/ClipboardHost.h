// The seam to the system clipboard: plain single-byte text in and out.
#pragma once

#include <string>

namespace tolmar {

// What the editor needs of the system clipboard. Text crosses the seam as the program's
// own bytes, lines separated by CR LF, with no NUL inside; a host for a window system
// with another character set converts every byte through the code page 437 glyphs in
// both directions, so that copy and paste round-trip every byte.
class ClipboardHost {
 public:
  virtual ~ClipboardHost() = default;
  // True when the clipboard holds text. Needs no opening of the clipboard.
  virtual bool HasText() = 0;
  // Opens the clipboard, empties it, leaves text as its only content and closes it.
  // False, with the clipboard as it was, when it cannot be opened.
  virtual bool PutText(const std::string& text) = 0;
  // Opens the clipboard, reads its text and closes it. False when the clipboard cannot
  // be opened or holds no text; text is then left unchanged.
  virtual bool GetText(std::string& text) = 0;
};

// A clipboard held in memory, for runs without a window system and for tests.
class MemoryClipboard : public ClipboardHost {
 public:
  bool HasText() override { return hasText_; }
  bool PutText(const std::string& text) override;
  bool GetText(std::string& text) override;

  // Empties the clipboard, as another program taking it over would.
  void Empty();
  // While locked, the clipboard cannot be opened: another program holds it.
  void SetLocked(bool locked) { locked_ = locked; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool hasText_ = false;
  bool locked_ = false;
};

// The host in use. Without one installed, a program-wide MemoryClipboard serves.
ClipboardHost& CurrentClipboardHost();
// Installs host (not owned); nullptr returns to the memory clipboard.
void SetClipboardHost(ClipboardHost* host);

}  // namespace tolmar
