// Text files read or written line by line, and whole files read or replaced at once. Every
// operation leaves its result pending (platform/FileResult).
#pragma once

#include <cstdio>
#include <future>
#include <string>
#include <string_view>

#include "platform/FileReplacement.h"

namespace tolmar {

// Opens an existing file (its name as found) for reading bytes, without waiting for a
// writer: a named pipe that nobody writes reads as empty instead of stopping the program at
// its open. Null, with errno set, when it cannot be opened.
std::FILE* OpenWithoutWaiting(const std::string& actual);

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
  // Rewrite, with an existing file emptied on the releasing thread (BackgroundRelease):
  // nothing written reaches the file before it is empty, and a failure to empty it is the
  // first write's. For a file first written a while after its open, such as the batch's log.
  void RewriteEmptiedAside(const std::string& name);
  void Append(const std::string& name);   // open for writing at the end, created if missing
  // Create for a whole replacement: the text goes to a temporary file beside name, and
  // Close renames it over name, so a failure anywhere leaves the old file as it was.
  // The new file keeps the old one's permissions; a symbolic link is followed (the file it
  // names is replaced); a target the user may not write is refused with DosAccessDenied.
  // newFileMode gives the permission bits when name does not exist yet (a copy takes its
  // source's, so a backup of a private file stays private); -1 means the usual ones.
  void RewriteWhole(const std::string& name, int newFileMode = -1);
  // Create anew for the owner alone (mode 0600): a file of that name is removed first, and
  // a symbolic link there is never followed. For scratch files that hold a user's text.
  void RewritePrivate(const std::string& name);

  bool IsOpen() const { return file_ != nullptr; }
  bool Eof();
  // Reads up to the next line end. Characters past maxLength are skipped; returns true
  // when the line was cut.
  bool ReadLine(std::string& line, std::size_t maxLength = 255);
  // Reads up to size bytes as they are (line ends included) into buffer; the count read,
  // 0 at the end of the file or after a failure (which is left pending).
  std::size_t ReadBytes(char* buffer, std::size_t size);
  // How many bytes an ordinary file holds past the read position now; -1 for any other
  // file (a pipe, a device) or when that cannot be told.
  std::int64_t BytesLeft() const;
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // Hands what is buffered to the system, so that a failure shows now.
  void Flush();
  // Asks the system to begin writing what it was handed out to the disk (a hint, so that
  // the fsync that makes the file durable has less left to wait for; it reports nothing).
  void StartWriteback();
  // Closes; for RewriteWhole, completes the replacement (or discards it after a failure).
  void Close();
  // For RewriteWhole: discards the temporary file and keeps the old one.
  void Abandon();
  // For RewriteWhole: closes with the text complete in the temporary file, made durable (or
  // left to barrier, see PrepareReplacement), which is renamed over the target later
  // (InstallReplacement) or discarded. False, with a pending result and the temporary file
  // gone, on a failure.
  bool CloseForLaterInstall(PreparedReplacement& prepared,
                            const DurabilityBarrier* barrier = nullptr);

  const std::string& Name() const { return name_; }

 private:
  void Opened(std::FILE* file, bool writing);
  // Waits until the file is empty, if RewriteEmptiedAside left that to the releasing
  // thread; false (with the failure pending) when it could not be emptied: then nothing may
  // be written to it.
  bool Emptied();

  std::FILE* file_ = nullptr;
  std::string name_;
  Replacement replacement_;  // for RewriteWhole: the temporary file and its target
  bool writing_ = false;
  bool failed_ = false;
  std::future<int> emptied_;  // RewriteEmptiedAside's emptying, until it is waited for
  int emptyingFailure_ = 0;   // its errno, once it failed
};

// The whole content of a file as bytes; false (with a pending result) when unreadable.
bool ReadFileBytes(const std::string& name, std::string& bytes);
// Replaces a file whole with bytes, through a temporary file and a rename.
bool WriteFileWhole(const std::string& name, std::string_view bytes);

}  // namespace tolmar
