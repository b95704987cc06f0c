// The current directory, the running program's path and the search of a name along a
// list of directories.
#include "platform/PathSearch.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"

namespace tolmar {

// Answers path questions from the state of the process, keeping nothing between calls. The search
// reads the current directory afresh each time, so an earlier ChangeDirectory alters where
// relative names are found. File system errors become return values: "." for an unknown current
// directory, false, or an empty string.
std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

bool ChangeDirectory(const std::string& directory) {
  std::error_code error;
  std::filesystem::current_path(directory, error);
  return !error;
}

std::string SearchFileAlongList(const std::string& name, const std::string& list) {
  const auto isFile = [](const std::string& candidate) {
    std::error_code error;
    return std::filesystem::is_regular_file(candidate, error);
  };
  const std::string wanted = WithBackslashesAsSlashes(name);
  if (wanted.empty()) return {};
  const auto found = [&](const std::string& directory) -> std::string {
    const std::string actual = ResolveExistingName(directory + wanted);
    return isFile(actual) ? actual : std::string();
  };
  // A name starting with a slash is tried only as given; the list is not consulted.
  if (wanted[0] == '/') return found("");
  std::string here = CurrentDirectory();
  if (here.back() != '/') here += '/';
  if (std::string match = found(here); !match.empty()) return match;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    // The last entry has no ';' after it and runs to the end: "a; b" gives "a", then " b", and
    // start becomes 5, past size 4.
    if (end == std::string::npos) end = list.size();
    std::string directory = WithBackslashesAsSlashes(list.substr(start, end - start));
    const std::size_t first = directory.find_first_not_of(' ');
    const std::size_t last = directory.find_last_not_of(' ');
    // Only outer spaces go; a blank entry becomes empty and is skipped, since adding '/' would
    // make it the root.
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
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  // readlink writes no terminating null, so the length bounds the text.
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace tolmar
