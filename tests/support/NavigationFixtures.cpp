// Laying out the navigation fixture units for one test.
#include "NavigationFixtures.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProgramState.h"
#include "core/CharacterClasses.h"
#include "lexer/TokenVocabulary.h"
#include "navigator/BacktrackHistory.h"
#include "navigator/Designator.h"

namespace tolmar::test {

namespace fs = std::filesystem;

namespace {

// Lays out the navigation units in a test's directory and prepares the program state for commands
// that run on them. SetUp copies the fixtures, points the style's search path at them and saves
// the style. The sources are dated an hour back, and RewriteKeepingTime can change one without
// making it look newer than its cache file. TearDown puts the shared state back for the next test.
std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(TOLMAR_FIXTURES) + "/navigator/commands/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void DateBack(const std::string& fileName) {
  fs::last_write_time(fileName, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

void RewriteKeepingTime(const std::string& fileName, const std::string& text) {
  const fs::file_time_type time = fs::last_write_time(fileName);
  // The unnamed stream closes at the end of this statement; a later write or close would change
  // the time restored below.
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << text;
  fs::last_write_time(fileName, time);
}

std::string ReplacedInFile(const std::string& fileName, const std::string& from,
                           const std::string& to) {
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // The search goes on behind the inserted text, so replacing "a" by "aa" in "aba" gives "aabaa"
  // and ends.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

NavigationFixtureLayout LayOutNavigationFixtures(const TempDirectory& directory) {
  NavigationFixtureLayout layout;
  layout.Work = directory.MakeDirectory("work");
  layout.Units = directory.MakeDirectory("units");
  layout.Drawing = directory.Write("work/Drawing.pas", FixtureText("Drawing.pas"));
  DateBack(layout.Drawing);
  for (const char* unit : {"Shapes.pas", "StrUtilsEx.pas"}) {
    DateBack(directory.Write(std::string("units/") + unit, FixtureText(unit)));
  }
  return layout;
}

std::string NavigationSearchPath(const NavigationFixtureLayout& layout) {
  return layout.Work + "absent;" + layout.Units;
}

void NavigationFixtureTest::SetUp() {
  StyleTestFixture::SetUp();
  InitCharacterClasses();
  ClearHistory();
  SetRelaxedMode(false);
  layout_ = LayOutNavigationFixtures(directory);
  // The path is built from layout_, so the units must be laid out first, and saving follows so
  // that the preference file holds it.
  Style().SearchPath = NavigationSearchPath(layout_);
  SaveSettings(PreferenceFileName());
  host.Clear();
}

void NavigationFixtureTest::TearDown() {
  ClearHistory();
  SetRelaxedMode(false);
  ResetProgramState();
}

}  // namespace tolmar::test
