// Finding the existing file a name stands for, ignoring letter case where the exact name
// does not exist.
#include "platform/FileNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/StringHelpers.h"
#include "platform/FolderListings.h"

namespace tolmar {
namespace {

// Resolves name, which does not exist as given, in its directory when that exists as given
// (as most such names do: a backup not made yet): its last component is found ignoring
// case, as the walk over every component would find it, without asking the system about
// each directory above it again. True or false as the walk would answer; missing when this
// does not apply (no directory part, an empty component, a last component that is none, a
// directory not there as given): the walk decides then.
std::optional<bool> ResolveInExistingDirectory(const std::string& name, std::string& resolved) {
  const std::string directory = DirectoryPart(name);
  const std::string last = name.substr(directory.size());
  if (directory.empty() || last.empty() || last == "." || last == ".." ||
      name.find("//") != std::string::npos || !IsFolder(directory)) {
    return std::nullopt;
  }
  const std::string match = FindEntryIgnoringCase(directory, last);
  if (match.empty()) return false;
  resolved = directory + match;
  return true;
}

// Resolves name, which does not exist as given, component by component; false when some
// component has no match.
bool ResolveComponents(const std::string& name, std::string& resolved) {
  if (const std::optional<bool> found = ResolveInExistingDirectory(name, resolved)) return *found;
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
    if (!component.empty()) {
      std::string candidate = result + component;
      // The whole name as given is known not to exist: no need to ask again.
      const bool knownMissing = last && candidate == name;
      if (component != "." && component != ".." && (knownMissing || !PathExists(candidate))) {
        const std::string match = FindEntryIgnoringCase(result, component);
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

// The name of the file that exists for name, found as ResolveExistingName finds it;
// missing when nothing exists under it.
std::optional<std::string> FindExistingName(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (PathExists(name)) return name;
  std::string resolved;
  if (ResolveComponents(name, resolved) && PathExists(resolved)) return resolved;
  return std::nullopt;
}

}  // namespace

std::string ResolveExistingName(const std::string& name) {
  if (name.empty() || PathExists(name)) return name;
  std::string resolved;
  if (ResolveComponents(name, resolved)) return resolved;
  return name;
}

std::string ResolveMissingName(const std::string& name) {
  std::string resolved;
  if (!name.empty() && ResolveComponents(name, resolved)) return resolved;
  return name;
}

std::string ResolveTypedName(const std::string& name) {
  if (std::optional<std::string> existing = FindExistingName(name)) return *existing;
  const std::string normalized = WithBackslashesAsSlashes(name);
  if (normalized == name) return name;
  if (std::optional<std::string> found = FindExistingName(normalized)) return *found;
  const std::string directory = DirectoryPart(normalized);
  if (directory.empty()) return normalized;
  return ResolveExistingName(directory) + normalized.substr(directory.size());
}

std::string WholeFileName(const std::string& name) {
  if (name.empty()) return name;
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(name, error);
  return error ? name : whole.lexically_normal().string();
}

std::string ResolveNameForCreate(const std::string& name) {
  // A name is taken as it is: one the directory listed, with a '\' in it, names a file of
  // that directory, not one in a directory of another name.
  if (std::optional<std::string> existing = FindExistingName(name)) return *existing;
  const std::string directory = DirectoryPart(name);
  if (directory.empty()) return name;
  return ResolveExistingName(directory) + name.substr(directory.size());
}

bool PathExists(const std::string& name) {
  std::error_code error;
  // The entry itself: a link counts even when what it names is gone.
  return !name.empty() && std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

bool IsDirectoryName(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_directory(name, error);
}

bool IsSymbolicLink(const std::string& name) {
  struct stat info;
  return lstat(ResolveExistingName(name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool SameDirectory(const std::string& a, const std::string& b) {
  struct stat first;
  struct stat second;
  return stat(FolderOrCurrent(a).c_str(), &first) == 0 &&
         stat(FolderOrCurrent(b).c_str(), &second) == 0 && S_ISDIR(first.st_mode) &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string WithBackslashesAsSlashes(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

std::string DirectoryPart(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string FolderOrCurrent(const std::string& directory) {
  return directory.empty() ? std::string(".") : directory;
}

bool NameBefore(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(LowCase(a[i]));
    const unsigned char y = static_cast<unsigned char>(LowCase(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  // The listing leaves out "." and ".."; a folder that cannot be read lists nothing (one
  // that fails part way, what it listed so far). Read entry by entry as the system gives
  // them: a batch lists its sources' folder, and a path object made for every entry cost
  // more than the listing.
  DIR* folder = opendir(FolderOrCurrent(directory).c_str());
  if (folder != nullptr) {
    while (const dirent* entry = readdir(folder)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

}  // namespace tolmar
