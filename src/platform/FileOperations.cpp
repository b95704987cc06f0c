// Copying, testing, dating and deleting files, and the search along a directory list.
#include "platform/FileOperations.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "core/StringHelpers.h"
#include "platform/FileEntry.h"
#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/PathSearch.h"
#include "platform/TextFile.h"

namespace tolmar {
namespace {

constexpr std::size_t MaxSearchResult = 255;

// A copy reads and writes in pieces of this size.
constexpr std::size_t CopyChunkSize = 64 * 1024;

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Where the first line end (CR or LF) at or after at lies in piece; its size when there is
// none. Searched a byte block at a time: a copy goes through every byte of a file.
std::size_t NextLineEnd(std::string_view piece, std::size_t at) {
  const char* from = piece.data() + at;
  const void* lf = std::memchr(from, '\n', piece.size() - at);
  const std::size_t lfAt =
      lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - piece.data())
                    : piece.size();
  const void* cr = std::memchr(from, '\r', lfAt - at);
  return cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - piece.data())
                       : lfAt;
}

// Appends piece to out with every line end (CR LF, a lone CR, a lone LF) as CR LF, as a copy
// line by line writes them. afterCR carries a CR that ended the previous piece over to this
// one, whose first LF then belongs to that line end. Lines already ended by CR LF (all of
// them, in the scratch file a run writes) stay as they are: a run of them is appended at
// once, so a copy costs an append per changed line end, not two per line.
void AppendWithLineEnds(std::string_view piece, std::string& out, bool& afterCR) {
  std::size_t at = 0;
  if (afterCR && !piece.empty() && piece[0] == '\n') at = 1;
  afterCR = false;
  std::size_t unchangedFrom = at;  // the start of the text not yet appended
  while (at < piece.size()) {
    const std::size_t end = NextLineEnd(piece, at);
    if (end == piece.size()) break;
    if (piece[end] == '\r' && end + 1 < piece.size() && piece[end + 1] == '\n') {
      at = end + 2;
      continue;
    }
    out.append(piece.substr(unchangedFrom, end - unchangedFrom));
    out.append("\r\n");
    at = end + 1;
    if (piece[end] == '\r' && at == piece.size()) afterCR = true;
    unchangedFrom = at;
  }
  out.append(piece.substr(unchangedFrom));
}

}  // namespace

namespace {

// Writes the copy of source into output, a whole replacement of destination. False when a
// step failed: the abort is recorded and nothing is left of the copy.
bool WriteCopy(const std::string& source, const std::string& destination, TextFile& output) {
  TextFile input;
  input.Reset(source);
  if (CheckIOResult("Open " + source)) return false;
  // The destination is replaced whole: a failure anywhere leaves its old text in place.
  // A new destination takes the source's permission bits: the backup of a private file
  // stays private.
  output.RewriteWhole(destination, FilePermissions(source));
  if (CheckIOResult("Open " + destination)) {
    input.Close();
    IOResult();
    return false;
  }
  // Every line whole (a backup or a replaced source never loses text), each ended by
  // CR LF, the last one too; read and written in large pieces.
  std::string piece(CopyChunkSize, '\0');
  std::string converted;
  bool afterCR = false;
  char lastCopied = '\n';  // an empty source gets no line end
  bool failed = false;
  for (;;) {
    const std::size_t got = input.ReadBytes(piece.data(), piece.size());
    if (CheckIOResult("Read " + source)) {
      failed = true;
      break;
    }
    if (got == 0) break;
    converted.clear();
    AppendWithLineEnds(std::string_view(piece).substr(0, got), converted, afterCR);
    lastCopied = piece[got - 1];
    output.Write(converted);
    if (CheckIOResult("Write " + destination)) {
      failed = true;
      break;
    }
  }
  if (!failed && !IsLineEnd(lastCopied)) {
    output.Write("\r\n");
    if (CheckIOResult("Write " + destination)) failed = true;
  }
  input.Close();
  IOResult();  // closing what was only read cannot lose anything
  if (failed) output.Abandon();
  return !failed;
}

// Writes text into output, a whole replacement of destination, as a copy of a file holding
// it would. False when a step failed: the abort is recorded and nothing is left.
bool WriteText(const std::string& destination, std::string_view text, TextFile& output) {
  output.RewriteWhole(destination);
  if (CheckIOResult("Open " + destination)) return false;
  std::string converted;
  bool afterCR = false;
  AppendWithLineEnds(text, converted, afterCR);
  if (!text.empty() && !IsLineEnd(text.back())) converted += "\r\n";
  output.Write(converted);
  if (CheckIOResult("Write " + destination)) {
    output.Abandon();
    return false;
  }
  return true;
}

std::optional<PreparedReplacement> CloseForLaterInstall(TextFile& output,
                                                        const std::string& destination,
                                                        const DurabilityBarrier* barrier) {
  PreparedReplacement prepared;
  const bool ok = output.CloseForLaterInstall(prepared, barrier);
  if (CheckIOResult("Write " + destination) || !ok) return std::nullopt;
  return prepared;
}

}  // namespace

void CopyTextFile(const std::string& source, const std::string& destination) {
  TextFile output;
  if (!WriteCopy(source, destination, output)) return;
  output.Close();
  CheckIOResult("Write " + destination);
}

void ReplaceWithText(const std::string& destination, std::string_view text) {
  TextFile output;
  if (!WriteText(destination, text, output)) return;
  output.Close();
  CheckIOResult("Write " + destination);
}

std::optional<PreparedReplacement> PrepareCopy(const std::string& source,
                                               const std::string& destination,
                                               const DurabilityBarrier* barrier) {
  TextFile output;
  if (!WriteCopy(source, destination, output)) return std::nullopt;
  return CloseForLaterInstall(output, destination, barrier);
}

std::optional<PreparedReplacement> PrepareText(const std::string& destination,
                                               std::string_view text,
                                               const DurabilityBarrier* barrier) {
  TextFile output;
  if (!WriteText(destination, text, output)) return std::nullopt;
  return CloseForLaterInstall(output, destination, barrier);
}

void InstallPrepared(PreparedReplacement& prepared, const std::string& destination) {
  InstallReplacement(prepared);
  CheckIOResult("Write " + destination);
}

bool FileExists(const std::string& name) {
  TextFile file;
  file.Reset(name);
  const bool exists = file.IsOpen();
  if (exists) file.Close();
  IOResult();
  return exists;
}

std::uint32_t FileTime(const std::string& name) {
  TextFile file;
  file.Reset(name);
  if (!file.IsOpen()) {
    IOResult();
    return 0;
  }
  const std::uint32_t stamp = FileTimeStamp(name);
  file.Close();
  IOResult();
  return stamp;
}

void DeleteIfExists(const std::string& name) {
  if (FileExists(name)) EraseFile(name);
  IOResult();
}

void DeleteIfEmpty(const std::string& name) {
  // The name is looked up as it is: a '*' or '?' in a file name here must not match others.
  if (OrdinaryFileSize(name) == 0) EraseFile(ResolveExistingName(name));
  IOResult();
}

std::string SearchDirectoryList(const std::string& name, const std::string& list) {
  return Cut(SearchFileAlongList(name, list), MaxSearchResult);
}

}  // namespace tolmar
