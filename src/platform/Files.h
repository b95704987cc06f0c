// File services in the manner the program expects of its platform: every operation
// leaves a pending DOS-style result code that IOResult fetches and clears.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

// DOS result codes, mapped from errno.
enum DosResult : int {
  DosOK = 0,
  DosFileNotFound = 2,
  DosPathNotFound = 3,
  DosTooManyOpenFiles = 4,
  DosAccessDenied = 5,
  DosReadError = 100,
  DosWriteError = 101,
  DosFileNotOpen = 103,
};

// Fetches and clears the pending result of the last failed file operation (0 when none).
int IOResult();
// Records a result; a pending failure is kept until fetched (a later one does not hide it).
void SetIOResult(int code);
int DosResultFromErrno(int error);

// The name of an existing file or directory for name: name itself when it exists, else a
// match found ignoring letter case component by component, else name unchanged.
std::string ResolveExistingName(const std::string& name);

// A text file read or written line by line. Reading takes CR LF, a lone CR and a lone LF
// as line ends; writing ends lines with CR LF.
class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  void Reset(const std::string& name);    // open for reading
  void Rewrite(const std::string& name);  // create, an existing file is emptied
  void Append(const std::string& name);   // open for writing at the end, created if missing
  // Create for a whole replacement: the text goes to a temporary file beside name, and
  // Close renames it over name, so a failure anywhere leaves the old file as it was.
  // The new file keeps the old one's permissions; a symbolic link is followed (the file it
  // names is replaced); a target the user may not write is refused with DosAccessDenied.
  // newFileMode gives the permission bits when name does not exist yet (a copy takes its
  // source's, so a backup of a private file stays private); -1 means the usual ones.
  void RewriteWhole(const std::string& name, int newFileMode = -1);

  bool IsOpen() const { return file_ != nullptr; }
  bool Eof();
  // Reads up to the next line end. Characters past maxLength are skipped; returns true
  // when the line was cut.
  bool ReadLine(std::string& line, std::size_t maxLength = 255);
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // Closes; for RewriteWhole, completes the replacement (or discards it after a failure).
  void Close();
  // For RewriteWhole: discards the temporary file and keeps the old one.
  void Abandon();

  const std::string& Name() const { return name_; }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  std::string targetName_;     // for RewriteWhole: the file the temporary one replaces
  std::string temporaryName_;  // for RewriteWhole: the temporary file beside it
  bool failed_ = false;
};

// The whole content of a file as bytes; false (with a pending result) when unreadable.
bool ReadFileBytes(const std::string& name, std::string& bytes);
// Replaces a file whole with bytes, through a temporary file and a rename.
bool WriteFileWhole(const std::string& name, std::string_view bytes);

// One match of a directory search.
struct SearchRecord {
  std::string Name;        // the file name without its directory
  std::uint32_t Time = 0;  // packed DOS date and time
  std::int64_t Size = 0;
  bool IsDirectory = false;
};

// Search of a directory for a pattern (its directory part, then a name with * and ?,
// compared ignoring letter case). Matches come in name order (letters ignoring case) so
// that runs repeat. Names beginning with '.' (hidden files, and the temporary files of a
// whole replacement) match only a pattern that begins with '.' too.
class DirectorySearch {
 public:
  // Starts the search; false when nothing matches.
  bool First(const std::string& pattern, bool includeDirectories = false);
  bool Next();
  const SearchRecord& Current() const { return matches_[index_]; }

 private:
  std::vector<SearchRecord> matches_;
  std::size_t index_ = 0;
};

// True when name (letters compared ignoring case) matches pattern with * and ?; a pattern
// ending in ".*" also takes a name without a dot, as the old platform's search did.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The permission bits of an existing file; -1 when it cannot be examined.
int FilePermissions(const std::string& name);
// The size in bytes of an existing ordinary file (found ignoring letter case like every
// open); -1 when there is none. The name is a name, never a pattern.
std::int64_t OrdinaryFileSize(const std::string& name);

std::string CurrentDirectory();
// Makes directory the current directory; false, changing nothing, when it cannot.
bool ChangeDirectory(const std::string& directory);
bool EraseFile(const std::string& name);
// The packed DOS stamp (date in the high word, time in the low word, local time) of the
// file's last write; 0 when it cannot be read.
std::uint32_t FileTimeStamp(const std::string& name);
std::uint32_t PackDosTime(std::int64_t unixSeconds);
// The full name of name in the current directory or else the first directory of the
// ';'-separated list that holds it; "" when none does.
std::string SearchFileAlongList(const std::string& name, const std::string& list);
// The full path of the running program.
std::string ProgramFilePath();

// Free memory figures in bytes (both may be the same figure).
std::int64_t MemoryAvailable();
std::int64_t LargestFreeBlock();

}  // namespace tolmar
