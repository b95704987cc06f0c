// The symbol cache file: its name, and keeping a document's table current through it:
// written after a build, read while the source is older, rebuilt when the source is newer,
// the document was edited, the run aborted, or the file is not a whole table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formatter/DeclarationRecording.h"
#include "navigator/SymbolCache.h"
#include "navigator/SymbolCacheFormat.h"
#include "support/StyleTestFixture.h"

namespace tolmar {
namespace {

namespace fs = std::filesystem;

// Only a full stop after the last separator starts an extension, and slash, backslash and drive
// colon all count as separators. "C:\\A.B\\UNIT1" therefore gets ".sym" added, while "A.B.PAS"
// loses just its last part. An empty name stays empty instead of becoming ".sym".
TEST(SymbolFileNameTest, ReplacesTheExtensionOfTheFileNameWithSym) {
  struct Row {
    const char* name;
    std::string source;
    std::string expected;
  } rows[] = {
      {"a DOS path", "C:\\SRC\\UNIT1.PAS", "C:\\SRC\\UNIT1.sym"},
      {"a path here", "/home/ana/src/unit1.pas", "/home/ana/src/unit1.sym"},
      {"two full stops: the last one", "A.B.PAS", "A.B.sym"},
      {"a name ending with a full stop", "UNIT1.", "UNIT1.sym"},
      {"no full stop", "UNIT1", "UNIT1.sym"},
      {"a full stop only in a directory", "/home/a.b/UNIT1", "/home/a.b/UNIT1.sym"},
      {"a full stop only in a DOS directory", "C:\\A.B\\UNIT1", "C:\\A.B\\UNIT1.sym"},
      {"a drive without directory", "C:UNIT1", "C:UNIT1.sym"},
      {"a hidden file", "/src/.pas", "/src/.sym"},
      {"a long path whole", std::string(90, 'd') + "/unit1.pas",
       std::string(90, 'd') + "/unit1.sym"},
      {"a long name without a full stop whole", std::string(78, 'n'),
       std::string(78, 'n') + ".sym"},
      {"no name", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SymbolFileName(row.source), row.expected);
  }
}

// Keeps the order and any duplicates of the records, so comparing with a one-element list also
// proves that nothing else is in the table.
std::vector<std::string> Names(const DeclarationTable& table) {
  std::vector<std::string> names;
  for (const SymbolRecord& record : table.Records) names.push_back(record.Name);
  return names;
}

// Compares whole names and minds the case. The table holds names in upper case, so "Alpha" in a
// source has to be asked for as "ALPHA".
bool HasName(const DeclarationTable& table, const std::string& name) {
  for (const SymbolRecord& record : table.Records) {
    if (record.Name == name) return true;
  }
  return false;
}

const char* const Unit1Source =
    "unit Unit1;\r\n"
    "interface\r\n"
    "var\r\n"
    "  Alpha: Integer;\r\n"
    "procedure Step(N: Integer);\r\n"
    "implementation\r\n"
    "procedure Step(N: Integer);\r\n"
    "begin\r\n"
    "  Alpha := N;\r\n"
    "end;\r\n"
    "end.\r\n";

// Each test starts with UNIT1.PAS on disk, no cache beside it and no abort pending. The tests then
// set the ages of the two files, because which of them is newer decides between reading the cache
// and parsing the source.
class SymbolCacheTest : public test::StyleTestFixture {
 protected:
  void SetUp() override {
    test::StyleTestFixture::SetUp();
    // The abort state is shared by all tests, so a code left by an earlier one is reset before the
    // first traversal.
    AbortRun(AbortCode::No, "Startup");
    source_ = directory.Write("UNIT1.PAS", Unit1Source);
    cache_ = directory.File("UNIT1.sym");
  }
  void TearDown() override {
    // The finder is shared as well, and one test installs a lambda that refers to its own local
    // document. Left in place, it would be called later with that document gone.
    SetOpenDocumentFinder(nullptr);
    AbortRun(AbortCode::No, "Startup");
  }

  // A document loaded from name, as File Open or a lookup loads it.
  static std::unique_ptr<TextDocument> Load(const std::string& name) {
    auto document = CreateDocument(50, 50);
    EXPECT_EQ(document->LoadFromFile(name), 0);
    return document;
  }

  // Sets the last-write time of a file, seconds from now (DOS stamps count in 2 s).
  static void SetAge(const std::string& name, int secondsAgo) {
    // A larger number means an older file: source 100 with cache 50 makes the cache the newer one.
    // The gaps of 50 seconds are far wider than the 2 second steps of the stamps.
    fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
  }

  std::string CacheBytes() const { return directory.Read("UNIT1.sym"); }
  bool CacheExists() const { return directory.Exists("UNIT1.sym"); }

  // A valid cache that no traversal of UNIT1.PAS produces, for a document of its lines.
  static std::string PlantedCache(int lineCount) {
    DeclarationTable table;
    // The record comes back as "PLANTED", a name that is nowhere in the source, so finding it
    // proves that the table came from the file.
    RecordSymbol(table, tk::Identifier, "Planted", {9, 3}, tk::Var, 0, 0);
    // The line count has to be that of the document, or the reader refuses the table and the
    // source is parsed after all.
    PrepareLineDepths(table, lineCount);
    return WriteSymbolCacheObject(table);
  }

  std::string source_;
  std::string cache_;
};

TEST_F(SymbolCacheTest, FirstSearchBuildsTheTableAndWritesTheCache) {
  auto document = Load(source_);
  EnsureSymbols(*document);
  ASSERT_EQ(IsAborted(), AbortCode::No);
  EXPECT_TRUE(HasName(document->Symbols, "ALPHA"));
  EXPECT_TRUE(HasName(document->Symbols, "STEP"));
  EXPECT_FALSE(document->SymbolsStale);
  ASSERT_TRUE(CacheExists());
  // The file holds exactly the object written from the table in memory, with nothing before or
  // after it.
  EXPECT_EQ(CacheBytes(), WriteSymbolCacheObject(document->Symbols));
  EXPECT_EQ(directory.Read("UNIT1.PAS"), Unit1Source);
}

TEST_F(SymbolCacheTest, CacheNewerThanTheSourceIsReadInsteadOfParsing) {
  auto first = Load(source_);
  EnsureSymbols(*first);
  ASSERT_EQ(IsAborted(), AbortCode::No);

  // After a restart: the cache read back gives the same table.
  SetAge(source_, 100);
  SetAge(cache_, 50);
  auto second = Load(source_);
  EnsureSymbols(*second);
  EXPECT_TRUE(second->Symbols == first->Symbols);

  // It is read, not parsed again: a planted cache comes back as it was stored.
  directory.Write("UNIT1.sym", PlantedCache(first->LineCount()));
  // Writing the file gave it the present time, so its age is set again. It stays newer than the
  // source.
  SetAge(cache_, 50);
  auto third = Load(source_);
  EnsureSymbols(*third);
  EXPECT_EQ(Names(third->Symbols), std::vector<std::string>{"PLANTED"});
  EXPECT_FALSE(third->SymbolsStale);
}

TEST_F(SymbolCacheTest, SourceNewerThanTheCacheIsParsedAgainAndTheCacheRewritten) {
  auto first = Load(source_);
  EnsureSymbols(*first);
  directory.Write("UNIT1.sym", PlantedCache(first->LineCount()));
  // The planted table is valid and fits the document, so its age is the only reason left to pass
  // it over.
  SetAge(cache_, 100);
  SetAge(source_, 50);

  auto second = Load(source_);
  EnsureSymbols(*second);
  EXPECT_TRUE(second->Symbols == first->Symbols);
  EXPECT_EQ(CacheBytes(), WriteSymbolCacheObject(first->Symbols));
}

// Once a document has a table, the files no longer matter. The planted cache is newer and valid,
// yet it is neither read into the document nor overwritten by the table in memory.
TEST_F(SymbolCacheTest, TableInMemoryIsKeptUntilTheDocumentIsEdited) {
  auto document = Load(source_);
  EnsureSymbols(*document);
  // The cache is not consulted again while the table holds declarations.
  directory.Write("UNIT1.sym", PlantedCache(document->LineCount()));
  const DeclarationTable before = document->Symbols;
  EnsureSymbols(*document);
  EXPECT_TRUE(document->Symbols == before);
  EXPECT_EQ(CacheBytes(), PlantedCache(document->LineCount()));
}

TEST_F(SymbolCacheTest, EditedDocumentLeavesAnEmptyCacheThatTheNextSearchRemoves) {
  auto document = Load(source_);
  EnsureSymbols(*document);
  ASSERT_TRUE(CacheExists());
  // Makes the source older than the cache, so that the edit alone can cause the rebuild and not
  // the dates.
  SetAge(source_, 100);

  // Typing one character: the table is rebuilt from the edited text.
  document->MarkChanged();
  // Lines count from 0 here, so 3 is the fourth line, the declaration of Alpha.
  document->ReplaceLine(3, "  Alphas: Integer;");
  document->LoadCurrentLine();
  EnsureSymbols(*document);
  ASSERT_EQ(IsAborted(), AbortCode::No);
  EXPECT_TRUE(HasName(document->Symbols, "ALPHAS"));
  // Whole names are compared, so ALPHAS does not count as ALPHA. The old record must really be
  // gone, not just joined by the new one.
  EXPECT_FALSE(HasName(document->Symbols, "ALPHA"));
  EXPECT_FALSE(document->SymbolsStale);
  ASSERT_TRUE(CacheExists());
  // The new table describes text that is not on disk. The file is left empty, so that no later
  // search can take the table of the edited text for that of the saved file.
  EXPECT_EQ(CacheBytes(), "");

  // The next search deletes the empty file and keeps the table in memory.
  const DeclarationTable rebuilt = document->Symbols;
  EnsureSymbols(*document);
  EXPECT_FALSE(CacheExists());
  EXPECT_TRUE(document->Symbols == rebuilt);

  // Saving does not make the table current for the file: a later edit rebuilds again.
  document->SaveToFile("");
  document->MarkChanged();
  // The file removed above comes back empty, which shows that this edit led to a new build, just
  // as the first one did.
  EnsureSymbols(*document);
  EXPECT_TRUE(CacheExists());
  EXPECT_EQ(CacheBytes(), "");
}

// Whatever is wrong with the file, the outcome is the same: the source is parsed, the file is
// replaced by a good one and the user sees nothing of it.
TEST_F(SymbolCacheTest, CacheThatIsNoWholeTableIsRebuiltAndReplaced) {
  auto reference = Load(source_);
  EnsureSymbols(*reference);
  const std::string good = WriteSymbolCacheObject(reference->Symbols);
  std::string oversized = good;
  // Count and room both become 0x3FF0, that is 16368, low byte first. The count thus does not
  // exceed the room, and it is the end of the file that gives it away.
  oversized[2] = static_cast<char>(0xF0);  // a record count far beyond the file
  oversized[3] = static_cast<char>(0x3F);
  oversized[4] = static_cast<char>(0xF0);
  oversized[5] = static_cast<char>(0x3F);
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"with bytes after the table", good + "x"},
      {"an oversized count", oversized},
      {"a foreign file", "This is not a symbol file at all.\r\n"},
      {"a table of another document", PlantedCache(reference->LineCount() + 1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    directory.Write("UNIT1.sym", row.bytes);
    SetAge(source_, 100);
    // The damaged file is the newer one, so its dates would allow reading it and only its contents
    // can turn it down.
    SetAge(cache_, 50);
    auto document = Load(source_);
    EnsureSymbols(*document);
    EXPECT_EQ(IsAborted(), AbortCode::No);
    EXPECT_TRUE(document->Symbols == reference->Symbols);
    EXPECT_EQ(CacheBytes(), good);
  }
  // No row may have shown a message box; a bad cache is not an error for the user.
  EXPECT_TRUE(host.Boxes().empty());
}

// Goes to the upper limit of what a cache can hold, so that a bound on the size of the file or of
// its counts cannot turn down a valid table. 255 is the longest name that the single length byte
// can describe.
TEST_F(SymbolCacheTest, CacheOfTheLargestTableIsRead) {
  // As many records and unit names as a list holds, every name 255 characters long.
  auto document = Load(source_);
  DeclarationTable largest;
  SymbolRecord record;
  record.Name = std::string(255, 'N');
  for (int i = 0; i < MaxListItems; ++i) ASSERT_TRUE(largest.Records.Append(record));
  for (int i = 0; i < MaxListItems; ++i)
    ASSERT_TRUE(largest.UsedUnits.Append(std::string(255, 'U')));
  PrepareLineDepths(largest, document->LineCount());
  directory.Write("UNIT1.sym", WriteSymbolCacheObject(largest));
  SetAge(source_, 100);
  SetAge(cache_, 50);
  EnsureSymbols(*document);
  EXPECT_EQ(document->Symbols.Records.Count(), MaxListItems);
  EXPECT_TRUE(document->Symbols == largest);
}

TEST_F(SymbolCacheTest, AbortedTraversalClearsTheTableAndDeletesTheCache) {
  const std::string bad =
      directory.Write("BAD.PAS", "program Bad;\r\nvar\r\n  if: Integer;\r\nbegin\r\nend.\r\n");
  const std::string badCache = directory.File("BAD.sym");
  directory.Write("BAD.sym", "stale");
  // Older than the source, so the source is parsed and the run gets as far as the error.
  SetAge(badCache, 100);
  SetAge(bad, 50);
  auto document = Load(bad);
  EnsureSymbols(*document);
  EXPECT_EQ(IsAborted(), AbortCode::Unexpected_Token);
  EXPECT_EQ(document->Symbols.Records.Count(), 0);
  EXPECT_FALSE(document->Symbols.HasLineDepths);
  EXPECT_FALSE(directory.Exists("BAD.sym"));
  EXPECT_EQ(host.Boxes().size(), 1u);  // the run's own report, once
}

TEST_F(SymbolCacheTest, SourceThatCannotBeOpenedCountsAsOldest) {
  auto first = Load(source_);
  EnsureSymbols(*first);
  directory.Write("UNIT1.sym", PlantedCache(first->LineCount()));
  auto document = Load(source_);
  // Removed only after loading, so the document has its text and name but its file can no longer
  // be asked for a date. The cache then counts as newer and is read.
  fs::remove(source_);
  EnsureSymbols(*document);
  EXPECT_EQ(Names(document->Symbols), std::vector<std::string>{"PLANTED"});
}

// For these names the cache file would be the source itself, in the second case apart from the
// case of the letters. Writing or deleting it would destroy the user's text, so the table is kept
// in memory only.
TEST_F(SymbolCacheTest, SourceWhoseCacheNameIsItsOwnIsNeverTouched) {
  const char* const text = "program P;\r\nvar\r\n  Kept: Integer;\r\nbegin\r\nend.\r\n";
  for (const char* name : {"PROG.sym", "prog.SYM"}) {
    SCOPED_TRACE(name);
    const std::string path = directory.Write(name, text);
    auto document = Load(path);
    EnsureSymbols(*document);
    EXPECT_TRUE(HasName(document->Symbols, "KEPT"));
    EXPECT_EQ(directory.Read(name), text);
    // An edit would otherwise empty the cache file, which here would be the source.
    document->MarkChanged();
    EnsureSymbols(*document);
    EXPECT_EQ(directory.Read(name), text);
    // Where file names ignore case, both names mean one file, so the first is removed before the
    // second is written.
    fs::remove(path);
  }
}

TEST_F(SymbolCacheTest, DocumentWithoutANameIsBuiltInMemoryOnly) {
  // A cache file without a proper name would land in the current directory. Making that the test's
  // own directory lets the search below find it.
  test::CurrentDirectoryScope here(directory.Path());
  auto document = CreateDocument(50, 50);
  document->InsertLine(0, "program P;");
  document->InsertLine(1, "var Loose: Integer;");
  document->InsertLine(2, "begin end.");
  document->LoadCurrentLine();
  EnsureSymbols(*document);
  EXPECT_TRUE(HasName(document->Symbols, "LOOSE"));
  for (const auto& entry : fs::directory_iterator(directory.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find("sym"), std::string::npos) << name;
  }
}

TEST_F(SymbolCacheTest, LookupUsesTheDocumentOfAnOpenWindow) {
  auto shown = Load(source_);
  // Stands in for the list of open windows: it knows the one document and answers null for every
  // other name, which sends the lookup to the disk.
  SetOpenDocumentFinder(
      [&](const std::string& name) { return name == source_ ? shown.get() : nullptr; });
  LookupDocument found = OpenDocumentForLookup(source_);
  EXPECT_EQ(found.Document, shown.get());
  // The document belongs to the window, so the lookup must not own it; otherwise it would be
  // destroyed along with the result.
  EXPECT_FALSE(found.CreatedHere());
  EXPECT_TRUE(HasName(shown->Symbols, "ALPHA"));

  const std::string other = directory.Write(
      "OTHER.PAS", "unit Other;\r\ninterface\r\nconst Beta = 1;\r\nimplementation\r\nend.\r\n");
  LookupDocument loaded = OpenDocumentForLookup(other);
  ASSERT_TRUE(loaded.CreatedHere());
  // Document is the pointer to use in both cases. Here it points at the object held by Owned, so
  // it is valid only as long as the result lives.
  EXPECT_EQ(loaded.Document, loaded.Owned.get());
  EXPECT_EQ(loaded.Document->FileName, other);
  EXPECT_TRUE(HasName(loaded.Document->Symbols, "BETA"));
  EXPECT_TRUE(directory.Exists("OTHER.sym"));
}

// A file that cannot be loaded still gives a document, so the caller needs no check for null. Its
// table is empty, and no cache is written for a source that does not exist.
TEST_F(SymbolCacheTest, LookupOfAMissingFileGivesAnEmptyTable) {
  LookupDocument loaded = OpenDocumentForLookup(directory.File("NONE.PAS"));
  ASSERT_TRUE(loaded.CreatedHere());
  EXPECT_EQ(loaded.Document->Symbols.Records.Count(), 0);
  EXPECT_FALSE(directory.Exists("NONE.sym"));
}

}  // namespace
}  // namespace tolmar
