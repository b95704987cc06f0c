// Where a used unit's source is found: the whole name before the 9-character name, the
// current directory before the search path, the directories in their order, letter case
// ignored.
#include <gtest/gtest.h>

#include <string>

#include "navigator/UnitSource.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

// Exercises two functions: ShortUnitFileName, which builds a file name from the text of a unit
// name alone, and FindUnitSource, which looks on the disk. The second test lays out temporary
// directories in which several files compete for the same unit, then runs a table of unit names
// against one search path. An empty result means that no source was found.
TEST(UnitSourceTest, ShortNameIsTheUnitNameCutToNineCharacters) {
  EXPECT_EQ(ShortUnitFileName("Crt"), "Crt.pas");
  EXPECT_EQ(ShortUnitFileName("StrUtilsEx"), "StrUtilsE.pas");
}

TEST(UnitSourceTest, FindsTheWholeNameFirstThenTheShortOneAlongThePath) {
  test::TempDirectory dir;
  const std::string here = dir.MakeDirectory("here");
  const std::string first = dir.MakeDirectory("first");
  const std::string second = dir.MakeDirectory("second");
  dir.Write("second/StrUtilsEx.pas", "unit StrUtilsEx;");
  dir.Write("first/StrUtilsE.pas", "unit StrUtilsE;");
  dir.Write("first/GRAPHICSL.PAS", "unit GraphicsLib;");
  dir.Write("second/crt.pas", "unit Crt;");
  dir.Write("first/Crt.pas", "unit Crt;");
  dir.Write("here/Dos.pas", "unit Dos;");
  dir.Write("second/Dos.pas", "unit Dos;");
  test::CurrentDirectoryScope inHere(here);
  // The middle directory does not exist and has to be passed over: StrUtilsEx.pas is only in
  // second, so its row fails if the search stops at absent.
  const std::string path = first + ";" + dir.File("absent") + ";" + second;
  struct Row {
    const char* name;
    const char* unit;
    std::string expected;
  } rows[] = {
      {"the whole long name, in a later directory, before the short one", "StrUtilsEx",
       second + "StrUtilsEx.pas"},
      {"the short name when the whole one is nowhere", "GraphicsLib", first + "GRAPHICSL.PAS"},
      {"the first directory that holds it, case ignored", "CRT", first + "Crt.pas"},
      {"the current directory first", "Dos", here + "Dos.pas"},
      {"nowhere", "Missing", ""},
      {"no name", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FindUnitSource(row.unit, path), row.expected);
  }
}

}  // namespace
}  // namespace tolmar
