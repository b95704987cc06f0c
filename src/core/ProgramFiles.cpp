// The program directory, the program's own file names and the splitting of file names.
#include "core/ProgramFiles.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace tolmar {
namespace {

constexpr std::size_t MaxFileName = 80;
constexpr std::size_t MaxDirectory = 67;
constexpr std::size_t MaxBaseName = 8;
constexpr std::size_t MaxExtension = 4;

struct ProgramFilesState {
  std::string directory;
};

ProgramFilesState& State() {
  static ProgramFilesState state;
  return state;
}

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

std::string InProgramDirectory(const char* name) {
  return ProgramDirectory() + name;
}

}  // namespace

void InitProgramFiles(const std::string& programPath) {
  // The directory keeps its real letter case and its full length: on this system a cut or
  // upper-cased directory would name a different directory.
  std::string path = programPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::size_t slash = path.rfind('/');
  std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  if (directory.empty()) {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (error || here.empty()) here = ".";
    directory = here.string();
    if (directory.back() != '/') directory += '/';
  }
  State().directory = directory;
}

const std::string& ProgramDirectory() {
  return State().directory;
}

std::string DictionaryFileName() {
  return InProgramDirectory("Tolmar.CAP");
}
std::string LogFileName() {
  return InProgramDirectory("Tolmar.LOG");
}
std::string HelpFileName() {
  return InProgramDirectory("Tolmar.HLP");
}
std::string PreferenceFileName() {
  return InProgramDirectory("Tolmar.INI");
}
std::string ScratchFileName() {
  return InProgramDirectory("Tolmar.TMP");
}

FileNameParts SplitFileName(const std::string& path) {
  std::string name = Cut(path, MaxFileName);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::size_t split = name.rfind('/');
  if (split == std::string::npos) split = name.rfind(':');
  FileNameParts parts;
  const std::size_t restStart = split == std::string::npos ? 0 : split + 1;
  parts.Directory = Cut(name.substr(0, restStart), MaxDirectory);
  const std::string rest = name.substr(restStart);
  const std::size_t dot = rest.find('.');
  if (dot != std::string::npos) parts.Extension = Cut(rest.substr(dot), MaxExtension);
  parts.Name = Cut(rest.substr(0, dot), MaxBaseName);
  return parts;
}

namespace {

// Where the file name of path begins and where its extension begins (npos when none).
std::pair<std::size_t, std::size_t> NameAndExtensionStart(const std::string& path) {
  // A colon is an ordinary character of a name here: the directory search and the
  // file system split at separators only, so these whole names do too.
  const std::size_t separator = path.find_last_of("/\\");
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return {nameStart, std::string::npos};
  return {nameStart, dot};
}

}  // namespace

std::string WholeDirectory(const std::string& path) {
  return path.substr(0, NameAndExtensionStart(path).first);
}

std::string WholeExtension(const std::string& path) {
  const std::size_t dot = NameAndExtensionStart(path).second;
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string SiblingFileName(const std::string& path, const std::string& extension) {
  const std::size_t dot = NameAndExtensionStart(path).second;
  return path.substr(0, dot) + extension;
}

}  // namespace tolmar
