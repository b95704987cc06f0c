// The program's single-byte text as Qt text and back, through the code page 437 glyphs.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/CodePage437.h"

namespace tolmar {

inline QString ToQString(std::string_view bytes) {
  return QString::fromStdString(BytesToUtf8(bytes));
}

inline std::string FromQString(const QString& text) {
  return Utf8ToBytes(text.toStdString());
}

}  // namespace tolmar
