// The program's single-byte text as Qt text and back, through the code page 437 glyphs; and
// file names, which are the file system's own text.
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

// A file name as the file system spells it (UTF-8 here), for titles and lists.
inline QString FileNameText(const std::string& fileName) {
  return QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
}

// Text bound for the file system (a folder list) as a user reads it: UTF-8 where the bytes
// are UTF-8, as every folder name here is; otherwise, as in an older style file, the code
// page 437 glyphs of the program's own text.
QString FileSystemText(std::string_view bytes);

// Typed text for the file system: UTF-8, at most maxBytes, never cutting a character in two.
std::string FileSystemBytes(const QString& text, std::size_t maxBytes);

}  // namespace tolmar
