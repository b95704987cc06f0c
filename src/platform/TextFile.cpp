// Text files line by line and whole files, with pending DOS-style results.
#include "platform/TextFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "platform/FolderListings.h"
#include "platform/FileResult.h"

namespace tolmar {
namespace {

// Opens a file for reading; a directory is refused as DOS refuses it.
std::FILE* OpenForReading(const std::string& name) {
  const std::string actual = ResolveExistingName(name);
  std::FILE* file = std::fopen(actual.c_str(), "rb");
  if (file == nullptr) {
    SetIOResult(OpenResult(errno, actual));
    return nullptr;
  }
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    SetIOResult(DosAccessDenied);
    return nullptr;
  }
  return file;
}

}  // namespace

TextFile::~TextFile() {
  if (!temporaryName_.empty()) {
    Abandon();  // an unfinished replacement never reaches the target
  } else if (file_ != nullptr) {
    std::fclose(file_);
  }
}

void TextFile::Reset(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  file_ = OpenForReading(name);
}

void TextFile::Rewrite(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  file_ = std::fopen(actual.c_str(), "wb");
  if (file_ == nullptr) SetIOResult(OpenResult(errno, actual));
  if (file_ != nullptr) NoteEntryCreated(actual);
}

void TextFile::Append(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  file_ = std::fopen(actual.c_str(), "ab");
  if (file_ == nullptr) SetIOResult(OpenResult(errno, actual));
  if (file_ != nullptr) NoteEntryCreated(actual);
}

void TextFile::RewriteWhole(const std::string& name, int newFileMode) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  Replacement replacement;
  if (!BeginReplacement(name, replacement, newFileMode)) return;
  file_ = replacement.file;
  targetName_ = replacement.target;
  temporaryName_ = replacement.temporary;
}

bool TextFile::Eof() {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return true;
  }
  const int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) {
      SetIOResult(ReadResult(errno));
      failed_ = true;
    }
    return true;
  }
  std::ungetc(c, file_);
  return false;
}

bool TextFile::ReadLine(std::string& line, std::size_t maxLength) {
  line.clear();
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return false;
  }
  bool cut = false;
  int c;
  while ((c = std::fgetc(file_)) != EOF) {
    if (c == '\n') break;
    if (c == '\r') {
      const int next = std::fgetc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      break;
    }
    if (line.size() < maxLength) {
      line += static_cast<char>(c);
    } else {
      cut = true;
    }
  }
  if (c == EOF && std::ferror(file_)) {
    SetIOResult(ReadResult(errno));
    failed_ = true;
  }
  return cut;
}

std::size_t TextFile::ReadBytes(char* buffer, std::size_t size) {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return 0;
  }
  const std::size_t got = std::fread(buffer, 1, size, file_);
  if (got < size && std::ferror(file_)) {
    SetIOResult(ReadResult(errno));
    failed_ = true;
  }
  return got;
}

void TextFile::Write(std::string_view text) {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return;
  }
  if (text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    SetIOResult(WriteResult(errno));
    failed_ = true;
  }
}

void TextFile::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextFile::Close() {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return;
  }
  if (!temporaryName_.empty()) {
    Replacement replacement{file_, targetName_, temporaryName_};
    if (!FinishReplacement(replacement, failed_)) failed_ = true;
  } else if (std::fclose(file_) != 0) {
    SetIOResult(WriteResult(errno));
    failed_ = true;
  }
  file_ = nullptr;
  temporaryName_.clear();
  targetName_.clear();
}

void TextFile::Abandon() {
  if (temporaryName_.empty()) return;
  Replacement replacement{file_, targetName_, temporaryName_};
  AbandonReplacement(replacement);
  file_ = nullptr;
  temporaryName_.clear();
  targetName_.clear();
}

bool ReadFileBytes(const std::string& name, std::string& bytes) {
  bytes.clear();
  std::FILE* file = OpenForReading(name);
  if (file == nullptr) return false;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool ok = !std::ferror(file);
  if (!ok) SetIOResult(ReadResult(errno));
  std::fclose(file);
  return ok;
}

bool WriteFileWhole(const std::string& name, std::string_view bytes) {
  Replacement replacement;
  if (!BeginReplacement(name, replacement, -1)) return false;
  bool failed = false;
  if (!bytes.empty() &&
      std::fwrite(bytes.data(), 1, bytes.size(), replacement.file) != bytes.size()) {
    SetIOResult(WriteResult(errno));
    failed = true;
  }
  return FinishReplacement(replacement, failed);
}

}  // namespace tolmar
