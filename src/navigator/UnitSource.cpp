// Finding a used unit's source along the search path.
#include "navigator/UnitSource.h"

#include "core/StringHelpers.h"
#include "platform/PathSearch.h"

namespace tolmar {

namespace {

constexpr std::size_t ShortUnitNameLength = 9;
constexpr const char* SourceExtension = ".pas";

}  // namespace

std::string ShortUnitFileName(const std::string& unitName) {
  return Cut(unitName, ShortUnitNameLength) + SourceExtension;
}

std::string FindUnitSource(const std::string& unitName, const std::string& searchPath) {
  if (unitName.empty()) return {};
  // The whole name first: on this system a file name is not cut to what DOS could hold.
  const std::string wholeName = unitName + SourceExtension;
  std::string found = SearchFileAlongList(wholeName, searchPath);
  if (!found.empty()) return found;
  const std::string shortName = ShortUnitFileName(unitName);
  if (shortName == wholeName) return {};
  return SearchFileAlongList(shortName, searchPath);
}

}  // namespace tolmar
