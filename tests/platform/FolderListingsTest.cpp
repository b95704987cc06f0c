// The letter-case fallback of name lookups while a batch keeps folder listings: one listing
// per folder, kept correct for the files this program creates and erases meanwhile.
#include <gtest/gtest.h>

#include "platform/FileEntry.h"
#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/FolderListings.h"
#include "platform/TextFile.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

void WriteThroughServices(const std::string& name, bool whole) {
  TextFile file;
  if (whole) {
    file.RewriteWhole(name);
  } else {
    file.Rewrite(name);
  }
  file.WriteLine("text");
  file.Close();
  ASSERT_EQ(IOResult(), 0);
}

TEST(FolderListingsTest, WithoutAScopeEveryLookupSeesTheFolderAsItIsNow) {
  TempDirectory folder;
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "unit.pas"), "");
  folder.Write("UNIT.PAS", "x");
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "unit.pas"), "UNIT.PAS");
  EXPECT_EQ(ResolveExistingName(folder.File("Unit.Pas")), folder.File("UNIT.PAS"));
}

TEST(FolderListingsTest, AScopeListsAFolderOnceForEverySpellingOfItsName) {
  TempDirectory folder;
  folder.Write("Mixed.PAS", "x");
  folder.Write("mixed.pas", "y");
  const FolderListingScope scope;
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "MIXED.pas"), "Mixed.PAS");  // name order
  // Written behind the program's back: the kept listing does not see it, whatever the
  // folder is called by.
  folder.Write("Later.PAS", "z");
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "later.pas"), "");
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path() + "./", "later.pas"), "");
}

TEST(FolderListingsTest, FilesTheProgramCreatesOrErasesAreSeenAtOnce) {
  TempDirectory folder;
  folder.Write("Source.PAS", "x");
  const FolderListingScope scope;
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "source.~as"), "");
  WriteThroughServices(folder.File("Source.~AS"), true);  // as a backup is made
  WriteThroughServices(folder.File("Tolmar.TMP"), false);
  EXPECT_EQ(ResolveExistingName(folder.File("source.~as")), folder.File("Source.~AS"));
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "TOLMAR.tmp"), "Tolmar.TMP");
  ASSERT_TRUE(EraseFile(folder.File("tolmar.tmp")));
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "TOLMAR.tmp"), "");
}

TEST(FolderListingsTest, TheListingsEndWithTheOutermostScope) {
  TempDirectory folder;
  {
    const FolderListingScope outer;
    {
      const FolderListingScope inner;
      EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "new.pas"), "");
    }
    folder.Write("NEW.PAS", "x");
    EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "new.pas"), "");
  }
  EXPECT_EQ(FindEntryIgnoringCase(folder.Path(), "new.pas"), "NEW.PAS");
}

}  // namespace
}  // namespace tolmar
