// Directory search over a pattern, matches in a repeatable order.
#include "platform/DirectorySearch.h"

#include <sys/stat.h>

#include "core/StringHelpers.h"
#include "platform/FileEntry.h"
#include "platform/FileNames.h"

namespace tolmar {
namespace {

// Glob matching with letters compared ignoring case.
bool Matches(std::string_view name, std::string_view pattern) {
  // starP is the place of the last star met in the pattern, starN the place in the name where the
  // part after that star is being tried.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowCase(pattern[p]) == LowCase(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // A mismatch after a star lets the star take one more character and tries the rest again.
      // With "*b" and "abcb", the b at 1 matches but leaves "cb" over, so the tries go on from 2
      // and then 3, where the name ends together with the pattern.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (Matches(name, pattern)) return true;
  // As on the old platform, "X.*" also takes a name without an extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    // "README" fails against "READ*.*" for want of a dot, and is tried again as "READ*".
    return Matches(name, pattern.substr(0, pattern.size() - 2));
  }
  return false;
}

bool DirectorySearch::First(const std::string& pattern, bool includeDirectories) {
  matches_.clear();
  index_ = 0;
  const std::size_t separator = pattern.find_last_of("/\\");
  const std::string directory =
      separator == std::string::npos ? std::string() : pattern.substr(0, separator + 1);
  const std::string namePattern = pattern.substr(directory.size());
  directory_ =
      directory.empty() || IsDirectoryName(directory) ? directory : ResolveTypedName(directory);
  // A pattern that ends in its separator names no file; leaving here also keeps namePattern[0]
  // below from reading an empty name.
  if (namePattern.empty()) return false;
  const std::string& actualDirectory = directory_;
  const bool showHidden = namePattern[0] == '.';
  for (const std::string& entry : DirectoryEntries(actualDirectory)) {
    if (entry[0] == '.' && !showHidden) continue;
    if (!MatchesPattern(entry, namePattern)) continue;
    struct stat info;
    // An entry that cannot be examined, such as a link whose target is gone, is passed over
    // without ending the search.
    if (stat((actualDirectory + entry).c_str(), &info) != 0) continue;
    const bool isDirectory = S_ISDIR(info.st_mode);
    if (isDirectory ? !includeDirectories : !S_ISREG(info.st_mode)) continue;
    SearchRecord record;
    record.Name = entry;
    record.Time = PackDosTime(info.st_mtime);
    record.Size = info.st_size;
    record.IsDirectory = isDirectory;
    record.Device = info.st_dev;
    record.Inode = info.st_ino;
    matches_.push_back(std::move(record));
  }
  return !matches_.empty();
}

bool DirectorySearch::Next() {
  // The index stops at the end, so further calls keep returning false. Current() does not check it
  // and may be called only after First or Next returned true.
  if (index_ < matches_.size()) ++index_;
  return index_ < matches_.size();
}

}  // namespace tolmar
