/*
 * Decodes file-system bytes for display, with the program's own glyphs as fallback, and encodes
 * typed text within a byte limit.
 */
#include "platform/qt/QtText.h"

#include <QStringDecoder>
#include <algorithm>

namespace tolmar {

QString FileSystemText(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Stateless decoding also counts a sequence broken off at the end as an error.
  return utf8.hasError() ? ToQString(bytes) : text;
}

std::string FileSystemBytes(const QString& text, std::size_t maxBytes) {
  const QByteArray utf8 = text.toUtf8();
  std::size_t length = std::min(maxBytes, static_cast<std::size_t>(utf8.size()));
  // A continuation byte (10xxxxxx) at the cut means the character began before it.
  if (length < static_cast<std::size_t>(utf8.size())) {
    // For "é" (C3 A9) and maxBytes 1, utf8[1] is A9, so length drops to 0.
    while (length > 0 &&
           (static_cast<unsigned char>(utf8[static_cast<qsizetype>(length)]) & 0xC0) == 0x80) {
      --length;
    }
  }
  return std::string(utf8.constData(), length);
}

}  // namespace tolmar
