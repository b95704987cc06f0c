// The steps of a text copy: the two opens, and the lines copied in large pieces.
#include "platform/TextCopy.h"

#include <cstring>

#include "platform/FileEntry.h"
#include "platform/FileResult.h"

namespace tolmar {
namespace {

// A copy reads and writes in pieces of this size.
constexpr std::size_t CopyChunkSize = 64 * 1024;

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

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Lines already ended by CR LF (all of them, in the scratch file a run writes) stay as they
// are: a run of them is appended at once, so a copy costs an append per changed line end,
// not two per line.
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

void LineEndConversion::Convert(std::string_view piece, std::string& out) {
  out.clear();
  if (piece.empty()) return;
  AppendWithLineEnds(piece, out, afterCR_);
  last_ = piece.back();
}

std::string_view LineEndConversion::Ending() const {
  return IsLineEnd(last_) ? std::string_view() : std::string_view("\r\n");
}

bool OpenTextCopy(const std::string& source, const std::string& destination, TextFile& input,
                  TextFile& output, const CopyStepCheck& check) {
  input.Reset(source);
  if (check("Open " + source)) return false;
  // The destination is replaced whole: a failure anywhere leaves its old text in place.
  // A new destination takes the source's permission bits: the backup of a private file
  // stays private.
  output.RewriteWhole(destination, FilePermissions(source));
  if (check("Open " + destination)) {
    input.Close();
    IOResult();
    return false;
  }
  return true;
}

bool CopyTextLines(const std::string& source, const std::string& destination, TextFile& input,
                   TextFile& output, const CopyStepCheck& check) {
  // Every line whole (a backup or a replaced source never loses text), each ended by
  // CR LF, the last one too; read and written in large pieces.
  std::string piece(CopyChunkSize, '\0');
  std::string converted;
  LineEndConversion conversion;
  bool failed = false;
  for (;;) {
    const std::size_t got = input.ReadBytes(piece.data(), piece.size());
    if (check("Read " + source)) {
      failed = true;
      break;
    }
    if (got == 0) break;
    conversion.Convert(std::string_view(piece).substr(0, got), converted);
    output.Write(converted);
    if (check("Write " + destination)) {
      failed = true;
      break;
    }
  }
  if (!failed && !conversion.Ending().empty()) {
    output.Write(conversion.Ending());
    if (check("Write " + destination)) failed = true;
  }
  input.Close();
  IOResult();  // closing what was only read cannot lose anything
  if (failed) output.Abandon();
  return !failed;
}

}  // namespace tolmar
