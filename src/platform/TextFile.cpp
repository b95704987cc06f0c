// Text files line by line and whole files, with pending DOS-style results.
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/BackgroundRelease.h"
#include "platform/FileFaults.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "platform/FileResult.h"
#include "platform/FolderListings.h"

namespace tolmar {
namespace {

// Opens a file for reading; a directory is refused as DOS refuses it.
std::FILE* OpenForReading(const std::string& name) {
  const std::string actual = ResolveExistingName(name);
  std::FILE* file =
      FileFaultDue(FileOperation::Open, actual) ? nullptr : OpenWithoutWaiting(actual);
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

std::FILE* OpenForWriting(const std::string& actual, const char* mode) {
  if (FileFaultDue(FileOperation::Open, actual)) return nullptr;
  return std::fopen(actual.c_str(), mode);
}

// Closes fd after a failure, leaving errno telling what failed.
void CloseAfterFailure(int fd) {
  const int error = errno;
  close(fd);
  errno = error;
}

// A stream over the open descriptor fd; when none can be made, fd is closed.
std::FILE* StreamOf(int fd, const char* mode) {
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) CloseAfterFailure(fd);
  return file;
}

// A new file for the owner alone. An old file or a link of that name goes first (only the
// link, never what it names); a device or a pipe there is written as it is.
std::FILE* CreatePrivate(const std::string& actual) {
  if (FileFaultDue(FileOperation::Open, actual)) return nullptr;
  struct stat info;
  if (lstat(actual.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return std::fopen(actual.c_str(), "wb");
    unlink(actual.c_str());
  }
  const int fd = open(actual.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  return StreamOf(fd, "wb");
}

}  // namespace

std::FILE* OpenWithoutWaiting(const std::string& actual) {
  const int fd = open(actual.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Reads wait for data again, as they do on any file opened the ordinary way.
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    CloseAfterFailure(fd);
    return nullptr;
  }
  return StreamOf(fd, "rb");
}

void TextFile::Opened(std::FILE* file, bool writing) {
  file_ = file;
  writing_ = writing;
  emptied_ = {};
  emptyingFailure_ = 0;
}

TextFile::~TextFile() {
  if (emptied_.valid()) emptied_.wait();  // nothing buffered reaches the file before that
  if (!replacement_.temporary.empty()) {
    Abandon();  // an unfinished replacement never reaches the target
  } else if (file_ != nullptr) {
    std::fclose(file_);
  }
}

void TextFile::Reset(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  Opened(OpenForReading(name), false);
}

void TextFile::Rewrite(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  Opened(OpenForWriting(actual, "wb"), true);
  if (file_ == nullptr) SetIOResult(OpenResult(errno, actual));
  if (file_ != nullptr) NoteEntryCreated(actual);
}

void TextFile::RewriteEmptiedAside(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  std::FILE* file = nullptr;
  if (!FileFaultDue(FileOperation::Open, actual)) {
    // As Rewrite opens it ("wb"), but without the truncation.
    const int fd = open(actual.c_str(), O_WRONLY | O_CREAT, 0666);
    if (fd >= 0) file = StreamOf(fd, "wb");
  }
  Opened(file, true);
  if (file_ == nullptr) {
    SetIOResult(OpenResult(errno, actual));
    return;
  }
  NoteEntryCreated(actual);
  // Only a regular file with text has blocks to free; a device or a pipe is written as it
  // is, as Rewrite's truncation leaves them.
  struct stat info;
  if (fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    emptied_ = EmptyInBackground(fileno(file_));
  }
}

bool TextFile::Emptied() {
  if (emptied_.valid()) emptyingFailure_ = emptied_.get();
  if (emptyingFailure_ == 0) return true;
  // Written over its old text, the file would hold a mix of both: nothing is written.
  SetIOResult(WriteResult(emptyingFailure_));
  failed_ = true;
  return false;
}

void TextFile::Append(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  Opened(OpenForWriting(actual, "ab"), true);
  if (file_ == nullptr) SetIOResult(OpenResult(errno, actual));
}

void TextFile::RewritePrivate(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  Opened(CreatePrivate(actual), true);
  if (file_ == nullptr) SetIOResult(OpenResult(errno, actual));
  if (file_ != nullptr) NoteEntryCreated(actual);
}

void TextFile::RewriteWhole(const std::string& name, int newFileMode) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  Replacement replacement;
  if (!BeginReplacement(name, replacement, newFileMode)) return;
  replacement_ = replacement;
  Opened(replacement.file, true);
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
  if (FileFaultDue(FileOperation::Read, name_)) {
    SetIOResult(ReadResult(errno));
    failed_ = true;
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

namespace {

// Reads smaller than this take their few pages as they come.
constexpr std::size_t PrefaultedRead = 16 * 1024;

// How many bytes an ordinary file holds past file's read position; -1 for any other file.
std::int64_t OrdinaryFileBytesLeft(std::FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const off_t at = ftello(file);
  if (at < 0) return -1;
  return info.st_size > at ? static_cast<std::int64_t>(info.st_size - at) : 0;
}

// Takes the pages a read of an ordinary file will fill, all at once, before the read. A read
// into memory never touched meets each page's first use inside the kernel's copy, which then
// stops short and starts over: for a large source that cost several times what taking the
// pages at once does (the big unit's load: 0.5 ms and 80 faults fewer). Only what the file
// still holds is taken, so a small file's read costs no more pages than before.
void PrepareToFill(std::FILE* file, char* buffer, std::size_t size) {
  if (size < PrefaultedRead) return;
  const std::int64_t left = OrdinaryFileBytesLeft(file);
  if (left <= 0) return;
  const std::size_t filled = std::min(size, static_cast<std::size_t>(left));
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(buffer) + page - 1) & ~(page - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(buffer) + filled) & ~(page - 1);
  // A hint: where the system does not take it, the read takes the pages as before.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

std::int64_t TextFile::BytesLeft() const {
  return file_ != nullptr ? OrdinaryFileBytesLeft(file_) : -1;
}

std::size_t TextFile::ReadBytes(char* buffer, std::size_t size) {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return 0;
  }
  if (FileFaultDue(FileOperation::Read, name_)) {
    SetIOResult(ReadResult(errno));
    failed_ = true;
    return 0;
  }
  PrepareToFill(file_, buffer, size);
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
  if (!Emptied()) return;
  if (FileFaultDue(FileOperation::Write, name_) ||
      std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    SetIOResult(WriteResult(errno));
    failed_ = true;
  }
}

void TextFile::Flush() {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return;
  }
  if (!Emptied()) return;
  if (FileFaultDue(FileOperation::Write, name_) || std::fflush(file_) != 0) {
    SetIOResult(WriteResult(errno));
    failed_ = true;
  }
}

void TextFile::StartWriteback() {
  if (file_ != nullptr) sync_file_range(fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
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
  Emptied();  // its failure is the close's (nothing buffered was written)
  if (!replacement_.temporary.empty()) {
    replacement_.file = file_;
    if (!FinishReplacement(replacement_, failed_)) failed_ = true;
  } else {
    // Only the close of a written file can lose text; that of a read one is not examined
    // by its callers, so no failure is made up for it.
    const bool injected = writing_ && FileFaultDue(FileOperation::Close, name_);
    const int error = errno;
    if ((std::fclose(file_) != 0 || injected)) {
      SetIOResult(WriteResult(injected ? error : errno));
      failed_ = true;
    }
  }
  file_ = nullptr;
  writing_ = false;
  replacement_ = Replacement{};
}

bool TextFile::CloseForLaterInstall(PreparedReplacement& prepared,
                                    const DurabilityBarrier* barrier) {
  if (file_ == nullptr || replacement_.temporary.empty()) {
    SetIOResult(DosFileNotOpen);
    return false;
  }
  replacement_.file = file_;
  const bool ok = PrepareReplacement(replacement_, failed_, prepared, barrier);
  file_ = nullptr;
  writing_ = false;
  failed_ = failed_ || !ok;
  replacement_ = Replacement{};
  return ok;
}

void TextFile::Abandon() {
  if (replacement_.temporary.empty()) return;
  replacement_.file = file_;
  AbandonReplacement(replacement_);
  file_ = nullptr;
  writing_ = false;
  replacement_ = Replacement{};
}

bool ReadFileBytes(const std::string& name, std::string& bytes) {
  bytes.clear();
  std::FILE* file = OpenForReading(name);
  if (file == nullptr) return false;
  char buffer[65536];
  std::size_t got;
  bool ok = true;
  while (ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (FileFaultDue(FileOperation::Read, name)) {
      ok = false;
      break;
    }
    bytes.append(buffer, got);
  }
  if (ok && std::ferror(file)) ok = false;
  if (!ok) SetIOResult(ReadResult(errno));
  std::fclose(file);
  return ok;
}

bool WriteFileWhole(const std::string& name, std::string_view bytes) {
  Replacement replacement;
  if (!BeginReplacement(name, replacement, -1)) return false;
  bool failed = false;
  if (!bytes.empty() &&
      (FileFaultDue(FileOperation::Write, name) ||
       std::fwrite(bytes.data(), 1, bytes.size(), replacement.file) != bytes.size())) {
    SetIOResult(WriteResult(errno));
    failed = true;
  }
  return FinishReplacement(replacement, failed);
}

}  // namespace tolmar
