// The system clipboard as QClipboard: the program's bytes go out as the code page 437
// glyphs with CR LF as line ends, and come back byte for byte; text from other programs
// with LF line ends comes in as lines.
#pragma once

#include <QString>

#include "platform/ClipboardHost.h"

namespace tolmar {

// The program's text as clipboard text: CR LF becomes a line end, a tab stays a tab, every
// other byte its glyph.
QString ClipboardTextFromBytes(const std::string& bytes);
// Clipboard text as the program's bytes: CR LF and a lone LF become CR LF, every other
// character the byte of its glyph; the text ends at a NUL.
std::string BytesFromClipboardText(const QString& text);

class QtClipboardHost : public ClipboardHost {
 public:
  bool HasText() override;
  bool PutText(const std::string& text) override;
  bool GetText(std::string& text) override;
};

}  // namespace tolmar
