// The navigation fixture units (navigator/commands: the program Drawing and its units
// Shapes and StrUtilsEx) laid out in a test's own directory: the program in work/, the
// units in units/, every source dated an hour back, so that a cache file written by the
// test is newer than its source by the file system's two-second stamps.
#pragma once

#include <string>

#include "StyleTestFixture.h"
#include "TempDirectory.h"

namespace tolmar::test {

struct NavigationFixtureLayout {
  std::string Work;   // holds Drawing.pas; ends with '/'
  std::string Units;  // holds Shapes.pas and StrUtilsEx.pas; ends with '/'
  std::string Drawing;
};

NavigationFixtureLayout LayOutNavigationFixtures(const TempDirectory& directory);

// The search path the fixtures are found along: a directory that does not exist first
// (skipped), then units/.
std::string NavigationSearchPath(const NavigationFixtureLayout& layout);

// Sets a file's last write an hour back (its DOS stamp then lies well before any file
// written now).
void DateBack(const std::string& fileName);

// Replaces a file's text but keeps its last-write time, so that a cache file beside it
// still counts as newer.
void RewriteKeepingTime(const std::string& fileName, const std::string& text);

// The text of a file with every occurrence of from replaced by to.
std::string ReplacedInFile(const std::string& fileName, const std::string& from,
                           const std::string& to);

// A test of the navigation commands on the fixture units: the scanner's tables, an empty
// history, relaxed mode off, the units laid out and found along the style's search path
// (saved in the test's preference file); the program state reset at the end.
class NavigationFixtureTest : public StyleTestFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  NavigationFixtureLayout layout_;
};

}  // namespace tolmar::test
