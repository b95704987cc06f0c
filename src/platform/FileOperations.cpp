// Copying, testing, dating and deleting files, and the search along a directory list.
#include "platform/FileOperations.h"

#include <optional>
#include <string_view>

#include "core/StringHelpers.h"
#include "platform/FileEntry.h"
#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/PathSearch.h"
#include "platform/TextCopy.h"
#include "platform/TextFile.h"

namespace tolmar {
namespace {

constexpr std::size_t MaxSearchResult = 255;

// Writes the copy of source into output, a whole replacement of destination. False when a
// step failed: the abort is recorded and nothing is left of the copy.
bool WriteCopy(const std::string& source, const std::string& destination, TextFile& output) {
  TextFile input;
  return OpenTextCopy(source, destination, input, output, CheckIOResult) &&
         CopyTextLines(source, destination, input, output, CheckIOResult);
}

// Writes text into output, a whole replacement of destination, as a copy of a file holding
// it would. False when a step failed: the abort is recorded and nothing is left.
bool WriteText(const std::string& destination, std::string_view text, TextFile& output) {
  output.RewriteWhole(destination);
  if (CheckIOResult("Open " + destination)) return false;
  std::string converted;
  LineEndConversion conversion;
  conversion.Convert(text, converted);
  converted += conversion.Ending();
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
