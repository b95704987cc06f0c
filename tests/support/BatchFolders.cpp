// Helpers of the end-to-end batch tests.
#include "BatchFolders.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace tolmar::test {

// Turns program output and folder contents into lists that tests can compare exactly, by removing
// what varies between runs: line-end style, memory figures, trailing empty lines and directory
// order.
std::vector<std::string> Normalized(const std::string& text) {
  std::vector<std::string> lines;
  static const std::regex memory("MemAvail -?[0-9]+ MaxAvail -?[0-9]+");
  for (std::string line : SplitLines(text)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::regex_replace(line, memory, "MemAvail N MaxAvail N"));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> DirectoryNames(const std::string& directory) {
  std::vector<std::string> names;
  // With the error code overload, a directory that cannot be opened gives an empty list instead of
  // an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tolmar::test
