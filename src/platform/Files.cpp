// File services with pending DOS-style result codes, on top of the POSIX file system.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace tolmar {
namespace {

// Holds the one result code that SetIOResult fills and IOResult empties; 0 means that nothing is
// pending.
struct FileState {
  int pendingResult = 0;
};

FileState& State() {
  static FileState state;
  return state;
}

// Folds only the ASCII letters, whatever the locale: 'A' (65) becomes 'a' (97). Other bytes, such
// as those of a UTF-8 letter, pass unchanged and so match only themselves.
char FoldLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldLower(a[i]) != FoldLower(b[i])) return false;
  }
  return true;
}

// Name order for searches: letters compared ignoring case, exact bytes as the tie-break.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so that bytes above 127 sort after the ASCII ones even where char is
    // signed.
    const unsigned char x = static_cast<unsigned char>(FoldLower(a[i]));
    const unsigned char y = static_cast<unsigned char>(FoldLower(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Reached only by names that differ at most in case: "README" comes before "readme". This keeps
  // the order independent of the one readdir delivers.
  return a < b;
}

// lstat looks at a link itself, so a link whose destination is gone still counts as existing.
bool Exists(const std::string& name) {
  struct stat info;
  return !name.empty() && lstat(name.c_str(), &info) == 0;
}

// stat follows links, so a link to a directory counts as a directory. An empty name gives false,
// so callers test for "" first where it means the current directory.
bool IsDirectoryName(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithBackslashesAsSlashes(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// The entries of a directory except "." and "..".
std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  // An empty name stands for the current directory. One that cannot be opened gives an empty list
  // and leaves no pending result.
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

// The entry of directory whose name equals component ignoring case; "" when none.
std::string FindIgnoringCase(const std::string& directory, const std::string& component) {
  // The entries come sorted, so where several differ only in case the same one is found each time:
  // "README" before "readme".
  for (const std::string& entry : DirectoryEntries(directory)) {
    if (SameNameIgnoringCase(entry, component)) return entry;
  }
  return {};
}

// Resolves name component by component; false when some component has no match.
bool ResolveComponents(const std::string& name, std::string& resolved) {
  // Built apart from resolved, which is written only on success. With docs/README.txt on disk,
  // "Docs/readme.TXT" first gives "docs/", and the next component is then looked up in that
  // directory and gives "docs/README.txt".
  std::string result;
  std::size_t start = 0;
  if (!name.empty() && name[0] == '/') {
    result = "/";
    start = 1;
  }
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string component = name.substr(start, end - start);
    const bool last = end == name.size();
    // Doubled slashes leave empty components, which are dropped: "a//b" becomes "a/b". A trailing
    // slash survives, because it was added after the component before it.
    if (!component.empty()) {
      std::string candidate = result + component;
      // "." and ".." are taken as they stand, since DirectoryEntries leaves them out and a search
      // would not find them.
      if (component != "." && component != ".." && !Exists(candidate)) {
        const std::string match = FindIgnoringCase(result, component);
        if (match.empty()) return false;
        candidate = result + match;
      }
      result = candidate;
      if (!last) result += '/';
    }
    start = end + 1;
  }
  resolved = result;
  return true;
}

// The directory part of name (up to and including the last '/'), "" when there is none.
std::string DirectoryPart(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  // The slash stays with the directory ("a/b.txt" gives "a/"), so that callers can append a name
  // directly and cut the base name off by length.
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The name a new or replaced file is created under: an existing file found ignoring case,
// else the given name inside its directory as found ignoring case.
std::string ResolveNameForCreate(const std::string& name) {
  const std::string normalized = WithBackslashesAsSlashes(name);
  if (Exists(normalized)) return normalized;
  const std::string existing = ResolveExistingName(normalized);
  // ResolveExistingName returns its argument unchanged when nothing matches, so only this test
  // tells a match from the fallback.
  if (Exists(existing)) return existing;
  const std::string directory = DirectoryPart(normalized);
  if (directory.empty()) return normalized;
  // Only the directory takes the case found on disk: with docs there, "DOCS/New.txt" becomes
  // "docs/New.txt".
  return ResolveExistingName(directory) + normalized.substr(directory.size());
}

// File not found and path not found are one errno here; DOS tells them apart.
int OpenResult(int error, const std::string& name) {
  // For "x/a.txt" the result is DosPathNotFound when x is no directory and DosFileNotFound when
  // only the file is absent. A name without a directory part is looked for in the current
  // directory, so it stays DosFileNotFound.
  if (error == ENOENT) {
    const std::string directory = DirectoryPart(name);
    if (!directory.empty() && !IsDirectoryName(directory)) return DosPathNotFound;
  }
  return DosResultFromErrno(error);
}

// Narrows the general mapping for reads: access denied and file not found pass, and everything
// else becomes DosReadError, even a code that maps to a write error.
int ReadResult(int error) {
  const int code = DosResultFromErrno(error);
  return code == DosAccessDenied || code == DosFileNotFound ? code : DosReadError;
}

// Needed because DosResultFromErrno falls back to DosReadError: an EIO during a write would
// otherwise be reported as a failed read.
int WriteResult(int error) {
  const int code = DosResultFromErrno(error);
  return code == DosAccessDenied ? code : DosWriteError;
}

// Opens a file for reading; a directory is refused as DOS refuses it.
std::FILE* OpenForReading(const std::string& name) {
  const std::string actual = ResolveExistingName(name);
  std::FILE* file = std::fopen(actual.c_str(), "rb");
  if (file == nullptr) {
    SetIOResult(OpenResult(errno, actual));
    return nullptr;
  }
  struct stat info;
  // fopen for reading can succeed on a directory and fail only at the first read, so the type is
  // checked here. fstat examines the file that was opened, not whatever the name means by now.
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    SetIOResult(DosAccessDenied);
    return nullptr;
  }
  return file;
}

mode_t CurrentUmask() {
  // umask tells the old mask only by setting a new one, so the second call puts it back.
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// A replacement in progress: the temporary file beside the target and what the target's
// metadata must become.
struct Replacement {
  std::FILE* file = nullptr;
  std::string target;     // the file that is replaced (a link's destination)
  std::string temporary;  // the temporary file in the target's directory
};

// Starts replacing name: refuses what a direct write would refuse, then opens a temporary
// file in the target's directory with the target's permission bits.
bool BeginReplacement(const std::string& name, Replacement& replacement, int newFileMode) {
  std::string target = ResolveNameForCreate(name);
  char real[PATH_MAX];
  if (realpath(target.c_str(), real) != nullptr) target = real;  // follows every link
  struct stat info;
  const bool existed = stat(target.c_str(), &info) == 0;
  if (existed) {
    // The rename at the end needs write permission on the directory only. Without this test a
    // read-only file would be replaced although a direct write to it fails.
    if (S_ISDIR(info.st_mode) || access(target.c_str(), W_OK) != 0) {
      SetIOResult(DosAccessDenied);
      return false;
    }
  } else if (errno != ENOENT) {
    SetIOResult(OpenResult(errno, target));
    return false;
  } else {
    const std::string directory = DirectoryPart(target);
    if (!directory.empty() && !IsDirectoryName(directory)) {
      SetIOResult(DosPathNotFound);
      return false;
    }
  }
  // The temporary file must lie in the target's directory, because rename does not work across
  // file systems.
  const std::string directory = DirectoryPart(target);
  const std::string base = target.substr(directory.size());
  // For "/d/a.txt" this is "/d/.a.txt.XXXXXX". The leading dot keeps the file out of ordinary
  // directory searches, and mkstemp writes the final name into pattern, which is used from here
  // on.
  std::string pattern = directory + "." + base + ".XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    SetIOResult(DosResultFromErrno(errno));
    return false;
  }
  // With the usual mask 022, 0666 becomes 0644. A mode given by the caller is cut to the nine
  // permission bits and is not reduced by the mask.
  const mode_t fresh =
      newFileMode >= 0 ? static_cast<mode_t>(newFileMode) & 0777 : (0666 & ~CurrentUmask());
  const mode_t mode = existed ? (info.st_mode & 07777) : fresh;
  if (existed) {
    // Keeps the owner where we are allowed to; a plain user keeps their own.
    [[maybe_unused]] int ignored = fchown(fd, info.st_uid, info.st_gid);
  }
  // mkstemp creates the file with mode 0600, so the mode has to be set. It comes after fchown,
  // which may clear the set-user-ID and set-group-ID bits.
  fchmod(fd, mode);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    // Saved first, because close and unlink may change errno.
    const int error = errno;
    close(fd);
    unlink(pattern.c_str());
    SetIOResult(DosResultFromErrno(error));
    return false;
  }
  // Filled in only on success. From here the caller owns the stream and the temporary file, and
  // ends both through FinishReplacement or AbandonReplacement.
  replacement.file = file;
  replacement.target = target;
  replacement.temporary = pattern;
  return true;
}

// Completes a replacement: the text is made durable, then renamed over the target. On any
// failure (also one recorded earlier) the temporary file goes and the target stays.
bool FinishReplacement(Replacement& replacement, bool failedBefore) {
  bool ok = !failedBefore;
  // fflush hands the stream's buffer to the system and fsync then sends it to the device, so they
  // must run in this order, and both before the rename. Otherwise a crash could leave the target's
  // name on incomplete text.
  if (std::fflush(replacement.file) != 0) {
    if (ok) SetIOResult(WriteResult(errno));
    ok = false;
  }
  if (ok && fsync(fileno(replacement.file)) != 0) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  // Closed after a failure too, so that the stream is not leaked; only the first failure sets the
  // result.
  if (std::fclose(replacement.file) != 0 && ok) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  replacement.file = nullptr;
  // rename swaps the name in one step: whoever opens the target gets the old text or the new, not
  // a mixture.
  if (ok && std::rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  if (!ok) unlink(replacement.temporary.c_str());
  return ok;
}

// Reports nothing: a failure to close or unlink leaves no pending result.
void AbandonReplacement(Replacement& replacement) {
  if (replacement.file != nullptr) std::fclose(replacement.file);
  replacement.file = nullptr;
  if (!replacement.temporary.empty()) unlink(replacement.temporary.c_str());
}

// Glob matching with letters compared ignoring case.
bool Matches(std::string_view name, std::string_view pattern) {
  // starP is the last '*' met and starN the place in name where the text it takes ends. On a
  // mismatch that star takes one more character and matching resumes behind it. For "abcb" and
  // "*b" the star first takes "a", then "ab", then "abc", and the last "b" fits. Earlier stars
  // need no second try.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || FoldLower(pattern[p]) == FoldLower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left over match nothing; any other pattern character left over means that the name was
  // too short.
  return p == pattern.size();
}

}  // namespace

int IOResult() {
  const int result = State().pendingResult;
  State().pendingResult = 0;
  return result;
}

void SetIOResult(int code) {
  // A code of 0 does not clear a pending failure; only IOResult does.
  if (State().pendingResult == 0) State().pendingResult = code;
}

int DosResultFromErrno(int error) {
  switch (error) {
    case 0:
      return DosOK;
    case ENOENT:
      return DosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EBUSY:
      return DosAccessDenied;
    case EBADF:
      return DosFileNotOpen;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return DosWriteError;
    // Any other error, such as EIO, counts as a read error; WriteResult turns it into a write
    // error for writes.
    default:
      return DosReadError;
  }
}

std::string ResolveExistingName(const std::string& name) {
  // The name is tried as given before backslashes are taken as separators, because a POSIX file
  // name may itself contain a backslash.
  if (name.empty() || Exists(name)) return name;
  std::string resolved;
  if (ResolveComponents(name, resolved)) return resolved;
  const std::string normalized = WithBackslashesAsSlashes(name);
  if (normalized != name) {
    if (Exists(normalized)) return normalized;
    if (ResolveComponents(normalized, resolved)) return resolved;
  }
  return name;
}

// --- TextFile ------------------------------------------------------------------------------

TextFile::~TextFile() {
  // A temporary name is set only while a RewriteWhole is unfinished, so it tells here, in Close
  // and in Abandon which way to end the file.
  if (!temporaryName_.empty()) {
    Abandon();  // an unfinished replacement never reaches the target
  } else if (file_ != nullptr) {
    std::fclose(file_);
  }
}

void TextFile::Reset(const std::string& name) {
  // Closing an open RewriteWhole completes its replacement, unlike the destructor, which discards
  // it. A failure of that Close stays pending, whatever comes of the new open.
  if (IsOpen()) Close();
  name_ = name;
  // Cleared after Close, which may have set it for the previous file.
  failed_ = false;
  file_ = OpenForReading(name);
}

void TextFile::Rewrite(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  // Empties the file in place, so its old text is lost even if a later write fails; RewriteWhole
  // avoids that.
  file_ = std::fopen(actual.c_str(), "wb");
  if (file_ == nullptr) SetIOResult(OpenResult(errno, actual));
}

void TextFile::Append(const std::string& name) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  const std::string actual = ResolveNameForCreate(name);
  file_ = std::fopen(actual.c_str(), "ab");
  if (file_ == nullptr) SetIOResult(OpenResult(errno, actual));
}

void TextFile::RewriteWhole(const std::string& name, int newFileMode) {
  if (IsOpen()) Close();
  name_ = name;
  failed_ = false;
  Replacement replacement;
  if (!BeginReplacement(name, replacement, newFileMode)) return;
  // The stream and the temporary file now belong to this object. After a failed start the object
  // stays closed, and writes report DosFileNotOpen.
  file_ = replacement.file;
  targetName_ = replacement.target;
  temporaryName_ = replacement.temporary;
}

bool TextFile::Eof() {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    // True for a file that is not open, so that a loop reading until Eof ends.
    return true;
  }
  // The stream learns of its end only by trying to read, so one character is read and put back. A
  // read error also returns true, but leaves a result.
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
      // After a CR the next character is looked at: an LF belongs to the same line end, anything
      // else is put back and starts the next line. "a\rb" therefore gives "a" and "b", and
      // "a\r\nb" gives the same.
      const int next = std::fgetc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      break;
    }
    // The rest of a long line is still read, so the next call starts at a new line: 300 characters
    // with a limit of 255 keep 255, drop 45 and return true.
    if (line.size() < maxLength) {
      line += static_cast<char>(c);
    } else {
      cut = true;
    }
  }
  // At the end of the file the line is empty and the return value false, just as for an empty
  // line, so callers tell them apart with Eof beforehand.
  if (c == EOF && std::ferror(file_)) {
    SetIOResult(ReadResult(errno));
    failed_ = true;
  }
  return cut;
}

void TextFile::Write(std::string_view text) {
  if (file_ == nullptr) {
    SetIOResult(DosFileNotOpen);
    return;
  }
  if (text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    SetIOResult(WriteResult(errno));
    // Remembered until Close, which then discards a replacement. Since the stream buffers, a full
    // disk may show only at the flush or close.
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
  // Dropped even when closing failed, because fclose ends the stream either way and a second close
  // would be invalid.
  file_ = nullptr;
  temporaryName_.clear();
  targetName_.clear();
}

void TextFile::Abandon() {
  // Does nothing for a file opened by Reset, Rewrite or Append, which stays open.
  if (temporaryName_.empty()) return;
  Replacement replacement{file_, targetName_, temporaryName_};
  AbandonReplacement(replacement);
  file_ = nullptr;
  temporaryName_.clear();
  targetName_.clear();
}

// --- Whole files ---------------------------------------------------------------------------

bool ReadFileBytes(const std::string& name, std::string& bytes) {
  bytes.clear();
  std::FILE* file = OpenForReading(name);
  if (file == nullptr) return false;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool ok = !std::ferror(file);
  // Taken before fclose, which may change errno. After an error, bytes keeps what had been read up
  // to then.
  if (!ok) SetIOResult(ReadResult(errno));
  std::fclose(file);
  return ok;
}

bool WriteFileWhole(const std::string& name, std::string_view bytes) {
  Replacement replacement;
  if (!BeginReplacement(name, replacement, -1)) return false;
  bool failed = false;
  // Empty content skips the write but still replaces the target, with an empty file.
  if (!bytes.empty() &&
      std::fwrite(bytes.data(), 1, bytes.size(), replacement.file) != bytes.size()) {
    SetIOResult(WriteResult(errno));
    failed = true;
  }
  return FinishReplacement(replacement, failed);
}

// --- Directory search ------------------------------------------------------------------

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (Matches(name, pattern)) return true;
  // As on the old platform, "X.*" also takes a name without an extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    // "README" fails against "READ*.*" for want of a dot, then matches the shortened pattern
    // "READ*".
    return Matches(name, pattern.substr(0, pattern.size() - 2));
  }
  return false;
}

bool DirectorySearch::First(const std::string& pattern, bool includeDirectories) {
  matches_.clear();
  index_ = 0;
  const std::string normalized = WithBackslashesAsSlashes(pattern);
  const std::string directory = DirectoryPart(normalized);
  const std::string namePattern = normalized.substr(directory.size());
  // A pattern that ends in a slash names no files, so nothing matches.
  if (namePattern.empty()) return false;
  const std::string actualDirectory =
      directory.empty() ? directory : ResolveExistingName(directory);
  const bool showHidden = namePattern[0] == '.';
  for (const std::string& entry : DirectoryEntries(actualDirectory)) {
    if (entry[0] == '.' && !showHidden) continue;
    if (!MatchesPattern(entry, namePattern)) continue;
    struct stat info;
    // actualDirectory is empty or ends in a slash, so the entry is simply appended. stat follows
    // links, so a link is listed with its destination's size and time, and one without a
    // destination is skipped.
    if (stat((actualDirectory + entry).c_str(), &info) != 0) continue;
    const bool isDirectory = S_ISDIR(info.st_mode);
    // Devices, pipes and sockets are left out even when directories are asked for.
    if (isDirectory ? !includeDirectories : !S_ISREG(info.st_mode)) continue;
    SearchRecord record;
    record.Name = entry;
    record.Time = PackDosTime(info.st_mtime);
    record.Size = info.st_size;
    record.IsDirectory = isDirectory;
    matches_.push_back(std::move(record));
  }
  return !matches_.empty();
}

bool DirectorySearch::Next() {
  // Stops one past the last match, so further calls keep returning false. Current may be used only
  // after First or Next returned true.
  if (index_ < matches_.size()) ++index_;
  return index_ < matches_.size();
}

// --- Names, stamps, memory -------------------------------------------------------------

int FilePermissions(const std::string& name) {
  struct stat info;
  if (stat(ResolveExistingName(name).c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 07777);
}

std::int64_t OrdinaryFileSize(const std::string& name) {
  struct stat info;
  // An empty file gives 0, so -1 stays distinct; directories and devices count as absent.
  if (stat(ResolveExistingName(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return buffer;
}

// Takes the name exactly, without a search ignoring case, and leaves no pending result on failure.
bool ChangeDirectory(const std::string& directory) {
  return chdir(directory.c_str()) == 0;
}

bool EraseFile(const std::string& name) {
  const std::string actual = ResolveExistingName(name);
  // Removes a link itself, not the file it names.
  if (unlink(actual.c_str()) != 0) {
    SetIOResult(OpenResult(errno, actual));
    return false;
  }
  return true;
}

std::uint32_t PackDosTime(std::int64_t unixSeconds) {
  const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  // tm_year counts from 1900 and the stamp from 1980, in seven bits: 0 to 127 cover 1980 to 2107.
  // Later times become the last stamp, 31 December 2107 23:59:58, instead of running over the
  // field.
  int year = local.tm_year + 1900 - 1980;
  if (year < 0) return (1u << 5 | 1u) << 16;  // before the stamps begin: 1 January 1980
  if (year > 127) {
    year = 127;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
  }
  // Day in bits 0 to 4, month in 5 to 8, year above: 15 March 2024 is 44 * 512 + 3 * 32 + 15 =
  // 22639.
  const std::uint32_t date = static_cast<std::uint32_t>(year) << 9 |
                             static_cast<std::uint32_t>(local.tm_mon + 1) << 5 |
                             static_cast<std::uint32_t>(local.tm_mday);
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  // Seconds are stored in steps of two, so an odd second is lost: 14:30:21 is 14 * 2048 + 30 * 32
  // + 10 = 29642.
  const std::uint32_t time = static_cast<std::uint32_t>(local.tm_hour) << 11 |
                             static_cast<std::uint32_t>(local.tm_min) << 5 |
                             static_cast<std::uint32_t>(second / 2);
  // With the date in the high word, comparing stamps as unsigned numbers compares their times.
  return date << 16 | time;
}

std::uint32_t FileTimeStamp(const std::string& name) {
  struct stat info;
  // No dated stamp is 0, since its month and day are at least 1.
  if (stat(ResolveExistingName(name).c_str(), &info) != 0) return 0;
  return PackDosTime(info.st_mtime);
}

std::string SearchFileAlongList(const std::string& name, const std::string& list) {
  const auto isFile = [](const std::string& candidate) {
    struct stat info;
    return stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  };
  const std::string wanted = WithBackslashesAsSlashes(name);
  if (wanted.empty()) return {};
  const auto found = [&](const std::string& directory) -> std::string {
    // The resolved name may be the unchanged guess, so isFile decides, and it also refuses a
    // directory of that name.
    const std::string actual = ResolveExistingName(directory + wanted);
    return isFile(actual) ? actual : std::string();
  };
  // An absolute name is tried alone; neither the current directory nor the list applies to it.
  if (wanted[0] == '/') return found("");
  std::string here = CurrentDirectory();
  // Only the root directory already ends in a slash.
  if (here.back() != '/') here += '/';
  if (std::string match = found(here); !match.empty()) return match;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string directory = WithBackslashesAsSlashes(list.substr(start, end - start));
    // Spaces around an entry are cut and empty entries skipped: " lib ;;data" tries "lib/", then
    // "data/". An empty entry does not mean the current directory, which was tried first.
    const std::size_t first = directory.find_first_not_of(' ');
    const std::size_t last = directory.find_last_not_of(' ');
    directory = first == std::string::npos ? "" : directory.substr(first, last - first + 1);
    if (!directory.empty()) {
      if (directory.back() != '/') directory += '/';
      if (std::string match = found(directory); !match.empty()) return match;
    }
    start = end + 1;
  }
  return {};
}

std::string ProgramFilePath() {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length. A
  // failure gives "".
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::int64_t MemoryAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  std::int64_t amount = 0;
  std::string unit;
  while (meminfo >> label >> amount) {
    // Takes the rest of the line, so that the next label is read from a line start whether or not
    // a unit follows the number.
    std::getline(meminfo, unit);
    // The kernel gives this figure in units of 1024 bytes.
    if (label == "MemAvailable:") return amount * 1024;
  }
  // Used when that line is not found. sysconf returns -1 for a value it cannot give, and the
  // result is then 0.
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<std::int64_t>(pages) * pageSize : 0;
}

std::int64_t LargestFreeBlock() {
  return MemoryAvailable();
}

}  // namespace tolmar
