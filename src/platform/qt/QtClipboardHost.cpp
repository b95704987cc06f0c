// Clipboard text through QClipboard, converted through code page 437.
#include "platform/qt/QtClipboardHost.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/qt/GlyphCharacters.h"

namespace tolmar {

// Converts between the program's bytes and clipboard text, and passes both through QClipboard.
// PutText sends bytes through ClipboardTextFromBytes, and GetText brings text back through
// BytesFromClipboardText. The two conversions must change together, since a copy followed by a
// paste runs through both.
QString ClipboardTextFromBytes(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // A CR LF pair is taken whole, so "a\r\nb" goes out as three characters; a lone CR or LF falls
    // through to its glyph.
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text.append(QLatin1Char('\n'));
      ++i;
    } else if (byte == '\t') {
      text.append(QLatin1Char('\t'));
    } else {
      text.append(GlyphCharacter(byte));
    }
  }
  return text;
}

std::string BytesFromClipboardText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() == 0) break;
    // The pair is tested before the lone LF; otherwise its LF would add a second CR.
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
      bytes += "\r\n";
      ++i;
    } else if (c == QLatin1Char('\n')) {
      bytes += "\r\n";
    } else {
      bytes += static_cast<char>(ByteOfCharacter(c));
    }
  }
  return bytes;
}

bool QtClipboardHost::HasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

bool QtClipboardHost::PutText(const std::string& text) {
  QApplication::clipboard()->setText(ClipboardTextFromBytes(text));
  return true;
}

bool QtClipboardHost::GetText(std::string& text) {
  // On false, text keeps what the caller had in it.
  if (!HasText()) return false;
  text = BytesFromClipboardText(QApplication::clipboard()->text());
  return true;
}

}  // namespace tolmar
