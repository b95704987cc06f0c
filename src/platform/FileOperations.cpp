// Copying, testing, dating and deleting files, and the search along a directory list.
#include "platform/FileOperations.h"

#include "core/StringHelpers.h"
#include "platform/FileEntry.h"
#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/PathSearch.h"
#include "platform/TextFile.h"

namespace tolmar {
namespace {

constexpr std::size_t MaxSearchResult = 255;

}  // namespace

void CopyTextFile(const std::string& source, const std::string& destination) {
  TextFile input;
  input.Reset(source);
  if (CheckIOResult("Open " + source)) return;
  // The destination is replaced whole: a failure anywhere leaves its old text in place.
  // A new destination takes the source's permission bits: the backup of a private file
  // stays private.
  TextFile output;
  output.RewriteWhole(destination, FilePermissions(source));
  if (CheckIOResult("Open " + destination)) {
    input.Close();
    IOResult();
    return;
  }
  std::string line;
  bool failed = false;
  while (!input.Eof()) {
    // Every line whole: a backup or a replaced source never loses text.
    input.ReadLine(line, std::string::npos);
    if (CheckIOResult("Read " + source)) {
      failed = true;
      break;
    }
    output.WriteLine(line);
    if (CheckIOResult("Write " + destination)) {
      failed = true;
      break;
    }
  }
  // The end test reads ahead: a read that fails there ends the loop like the end of the
  // file, and must not pass for it.
  if (!failed && CheckIOResult("Read " + source)) failed = true;
  input.Close();
  IOResult();  // closing what was only read cannot lose anything
  if (failed) {
    output.Abandon();
    return;
  }
  output.Close();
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
