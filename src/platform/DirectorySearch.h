// Search of a directory for the files that match a pattern with * and ?.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

// One match of a directory search.
struct SearchRecord {
  std::string Name;        // the file name without its directory
  std::uint32_t Time = 0;  // packed DOS date and time
  std::int64_t Size = 0;
  bool IsDirectory = false;
  // The file it is (links followed), as the search found it.
  dev_t Device = 0;
  ino_t Inode = 0;
};

// Search of a directory for a pattern (its directory part, then a name with * and ?,
// compared ignoring letter case). The pattern is typed by the user: its directory part is
// taken as typed when it exists so, else with '\' as '/' and letter case ignored. Matches come in
// name order (letters ignoring case) so that runs repeat. Names beginning with '.' (hidden files,
// and the temporary files of a whole replacement) match only a pattern that begins with '.' too.
class DirectorySearch {
 public:
  // Starts the search; false when nothing matches.
  bool First(const std::string& pattern, bool includeDirectories = false);
  bool Next();
  const SearchRecord& Current() const { return matches_[index_]; }
  // The directory searched, as found ("" for the current one), ending with its separator:
  // the matched names belong after it exactly as listed.
  const std::string& Directory() const { return directory_; }

 private:
  std::vector<SearchRecord> matches_;
  std::string directory_;
  std::size_t index_ = 0;
};

// True when name (letters compared ignoring case) matches pattern with * and ?; a pattern
// ending in ".*" also takes a name without a dot, as the old platform's search did.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace tolmar
