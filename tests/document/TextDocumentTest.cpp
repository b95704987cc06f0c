// The document's line store: loading by the line rules, saving whole, status text, map.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "style/StyleSettings.h"
#include "support/EditedDocument.h"
#include "support/ScriptedMessageHost.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::ScriptedMessageHost;
using test::TempDirectory;

using Lines = std::vector<std::string>;

std::string Repeat(char c, std::size_t n) {
  return std::string(n, c);
}

// One row of the loading table: the raw bytes go in, and the document must hold exactly these
// lines. The cut flag is the expected CutOnLoad, true when loading lost or changed something other
// than trailing blanks and NULs.
struct LoadCase {
  const char* name;
  std::string bytes;
  Lines lines;
  bool cut;
};

// Gives each test a fresh temporary directory and message host. Tests load through the helpers
// below, then compare the document, the files in the directory and the boxes the host recorded.
class TextDocumentTest : public ::testing::Test {
 protected:
  // These are free functions, so what they set is not part of the fixture and could carry over
  // from another test; they run again before each one.
  void SetUp() override {
    SetInteractiveMode(true);
    AbortRun(AbortCode::No, "");
  }

  // Writes the bytes under one fixed name, so a second call in the same test replaces the first
  // file. The check is an EXPECT because gtest's ASSERT macros return without a value and cannot
  // be used in a function that returns one.
  std::unique_ptr<TextDocument> Load(std::string_view bytes) {
    const std::string name = dir_.Write("source.pas", bytes);
    auto document = CreateDocument(100, 50);
    EXPECT_EQ(document->LoadFromFile(name), 0);
    return document;
  }

  // Loaded from a pipe, which is read in pieces (a file is read whole): its lines meet the
  // ends of reads.
  static std::unique_ptr<TextDocument> LoadThroughAPipe(std::string_view bytes) {
    // ends[0] is the reading end and ends[1] the writing end. Bytes the loader leaves unread must
    // fit in the pipe: ends[0] is closed only after the join, so a writer with more to send would
    // block and the join would never return.
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // Writing needs its own thread. A pipe holds a limited amount, and a text of 70,000 bytes
    // could fill it before anything reads, blocking a single thread for good. The captured
    // references stay valid because the thread is joined before the function returns.
    std::thread writer([&] {
      for (std::size_t at = 0; at < bytes.size();) {
        // A write may take only part of the bytes, so the loop goes on from what was accepted. An
        // error ends it, and the text then arrives short.
        const ssize_t wrote = write(ends[1], bytes.data() + at, bytes.size() - at);
        if (wrote <= 0) break;
        at += static_cast<std::size_t>(wrote);
      }
      // The reader sees the end of the text only once the writing end is closed; without this the
      // load would wait for more.
      close(ends[1]);
    });
    auto document = CreateDocument(100, 50);
    // The descriptor is passed as a path because LoadFromFile takes a name; opening that path
    // opens the same pipe.
    EXPECT_EQ(document->LoadFromFile("/proc/self/fd/" + std::to_string(ends[0])), 0);
    writer.join();
    close(ends[0]);
    return document;
  }

  TempDirectory dir_;
  ScriptedMessageHost host_;
};

TEST_F(TextDocumentTest, LoadingFollowsTheLineRules) {
  const std::string x300 = Repeat('x', 300);
  const std::string x255 = Repeat('x', 255);
  // 368 lines of 178 bytes and one of 31 fill 65,535 bytes of the 65,536-byte buffer: the
  // next CR is its last byte and its LF the first byte of the next read.
  std::string acrossBuffer;
  // Each full line is 176 characters plus CR LF, 178 bytes: 368 of them make 65,504, and 31 more
  // reach 65,535.
  Lines acrossBufferLines;
  for (int i = 0; i < 368; ++i) {
    acrossBuffer += Repeat('x', 176) + "\r\n";
    acrossBufferLines.push_back(Repeat('x', 176));
  }
  acrossBuffer += Repeat('x', 31) + "\r\nend";
  acrossBufferLines.insert(acrossBufferLines.end(), {Repeat('x', 31), "end"});
  // A line that the first read (65,536 bytes) ends 254 characters into, and the next read
  // ends with one more: the line is stored in front of what the next read brought, whole.
  std::string filler;
  // 366 lines of 178 bytes are 65,148, and the line of 132 with its CR LF brings that to 65,282.
  // This leaves 254 bytes of the first 65,536 for the line that follows.
  Lines fillerLines;
  for (int i = 0; i < 366; ++i) {
    filler += Repeat('x', 176) + "\r\n";
    fillerLines.push_back(Repeat('x', 176));
  }
  filler += Repeat('x', 132) + "\r\n";
  fillerLines.push_back(Repeat('x', 132));
  Lines acrossReadsLines = fillerLines;
  acrossReadsLines.insert(acrossReadsLines.end(), {x255, "next", "last"});
  // The same with a NUL in it, read by the rules of an unusual line, and cut at 255.
  Lines nulAcrossReadsLines = fillerLines;
  // The input line is 100 characters, a NUL and 155 characters, 256 in all. The NUL turns into a
  // blank and the last character falls past 255, so 100 + 1 + 154 remain.
  nulAcrossReadsLines.insert(nulAcrossReadsLines.end(),
                             {Repeat('x', 100) + " " + Repeat('x', 154), "next", "last"});
  // Lines of every length up to 20 whose bytes include tabs and bytes above 127 (a run of
  // plain bytes is passed over eight at a time), ended in turn by LF, CR LF and CR.
  const std::string mixed =
      "ab\xE9\t\x80"
      "cd\xFF"
      "efgh\x7Fijk\tlmnop";
  std::string everyLength;
  Lines everyLengthLines;
  const char* const ends[] = {"\n", "\r\n", "\r"};
  // Length 0 comes first and ends in LF. Had the empty line followed one ended by CR, its LF would
  // join that CR into a single line end and a line would be missing.
  for (std::size_t n = 0; n <= 20; ++n) {
    // n % 3 picks the line end, so length 4, which ends in a tab, gets CR LF and must keep the
    // tab.
    everyLength += mixed.substr(0, n) + ends[n % 3];
    everyLengthLines.push_back(mixed.substr(0, n));
  }
  // Texts with a NUL inside are built with an explicit length, since a plain literal would stop at
  // the first NUL. Whether a long line counts as cut depends on what lies past 255: 45 blanks lose
  // nothing, while a tab or a letter does. With 250 characters, 50 blanks and a "y", the "y" is
  // lost, and the five blanks left before the limit go as trailing ones, which leaves 250.
  const std::vector<LoadCase> cases = {
      {"CR LF", "abc\r\ndef", {"abc", "def"}, false},
      {"CR LF twice", "abc\r\n\r\n", {"abc", ""}, false},
      {"lone CR", "abc\rdef", {"abc", "def"}, false},
      {"lone LF", "abc\ndef\n", {"abc", "def"}, false},
      {"LF then CR", "a\n\rb", {"a", "", "b"}, false},
      {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}, false},
      {"CR at the very end", "abc\r", {"abc"}, false},
      {"last line without line end", "abc\r\ndef", {"abc", "def"}, false},
      {"empty file", "", {}, false},
      {"one line end", "\r\n", {""}, false},
      {"Ctrl-Z ends the text",
       "abc\r\nde\x1a"
       "fg\r\nhi",
       {"abc", "de"},
       true},
      {"Ctrl-Z after the last line end", "abc\r\n\x1a", {"abc"}, false},
      {"blanks, line ends and NUL after Ctrl-Z",
       std::string("abc\x1a \r\n\x1a\0\n", 9),
       {"abc"},
       false},
      {"Ctrl-Z at the start",
       "\x1a"
       "abc",
       {},
       true},
      // A NUL inside the text reads as a blank, which changes a literal or a comment.
      {"NUL reads as a blank and counts as a cut", std::string("a\0b", 3), {"a b"}, true},
      {"NUL in a line after the first", std::string("ab\r\n'\0'", 7), {"ab", "' '"}, true},
      {"trailing NUL is dropped", std::string("ab\0\0\r\n", 6), {"ab"}, false},
      {"NULs mixed with trailing blanks", std::string("ab \0 \0\r\nc", 10), {"ab", "c"}, false},
      {"blanks at line ends go", "ab   \r\n    \r\nc", {"ab", "", "c"}, false},
      {"a tab followed by blanks keeps the tab", "ab\t  ", {"ab\t"}, false},
      {"blanks followed by a tab stay", "ab  \t", {"ab  \t"}, false},
      {"300-character line", x300 + "\r\nnext", {x255, "next"}, true},
      {"long line whose cut part is blank", x255 + Repeat(' ', 45) + "\r\n", {x255}, false},
      {"long line with text after blanks",
       Repeat('x', 250) + Repeat(' ', 50) + "y",
       {Repeat('x', 250)},
       true},
      {"long line ending with a tab", x255 + "\t", {x255}, true},
      {"CR LF split by the end of the read buffer", acrossBuffer, acrossBufferLines, false},
      {"a line ended by the second read", filler + Repeat('x', 255) + "\r\nnext\r\nlast",
       acrossReadsLines, false},
      {"a line with a NUL ended by the second read",
       filler + Repeat('x', 100) + std::string(1, '\0') + Repeat('x', 155) + "\nnext\nlast",
       nulAcrossReadsLines, true},
      {"a line longer than the read buffer", Repeat('x', 70000) + "\nnext", {x255, "next"}, true},
      {"blanks beyond the read buffer, then text",
       x255 + Repeat(' ', 70000) + "y\nnext",
       {x255, "next"},
       true},
      {"blanks beyond the read buffer only",
       x255 + Repeat(' ', 70000) + "\nnext",
       {x255, "next"},
       false},
      {"NUL beyond the line's room", x255 + std::string(3, '\0') + "\n", {x255}, false},
      {"every line length, tabs and bytes above 127", everyLength, everyLengthLines, false},
      {"NUL in the second eight bytes of a line",
       std::string("abcdefghijklm\0nop\nq", 19),
       {"abcdefghijklm nop", "q"},
       true},
      {"Ctrl-Z in the second eight bytes of a line",
       "abcdefghijk\x1a"
       "lmnopqrstu\r\n",
       {"abcdefghijk"},
       true},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Text held in memory or coming through a pipe loads by the same rules as a file of
    // that content.
    std::unique_ptr<TextDocument> documents[] = {Load(c.bytes), CreateDocument(100, 50),
                                                 LoadThroughAPipe(c.bytes)};
    // The second document was created empty above and is filled here; the other two were loaded
    // while the array was built.
    documents[1]->LoadFromText(c.bytes, "memory.pas");
    for (const auto& document : documents) {
      EXPECT_EQ(test::StoredLines(*document), c.lines);
      // The character past each line's end is a NUL (the scanner stops there).
      for (std::int16_t i = 0; i < document->LineCount(); ++i) {
        const std::string_view line = document->StoredLine(i);
        // This reads one character past the view, which is allowed only because the document keeps
        // a NUL there.
        EXPECT_EQ(line.data()[line.size()], '\0');
      }
      EXPECT_EQ(document->CutOnLoad, c.cut);
      // The longest line is measured after cutting and trimming: for the 300-character line it is
      // 255. With no lines it is 0.
      std::size_t longest = 0;
      for (const std::string& line : c.lines) longest = std::max(longest, line.size());
      EXPECT_EQ(document->LongestLine, static_cast<std::int16_t>(longest));
    }
  }
}

TEST_F(TextDocumentTest, ABinaryFileLoadsWithinTheLineLimits) {
  std::string bytes;
  for (int round = 0; round < 40; ++round) {
    // Since 7 is odd, c * 7 modulo 256 takes each byte value once per round, and adding the round
    // shifts where the sequence starts. The 40 rounds give 10,240 bytes with CR, LF and NUL
    // scattered among them.
    for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>((c * 7 + round) % 256));
  }
  // Without Ctrl-Z, so that the whole file is read.
  for (char& c : bytes) {
    if (c == '\x1a') c = 'z';
  }
  auto document = Load(bytes);
  ASSERT_GT(document->LineCount(), 0);
  for (const std::string& line : test::StoredLines(*document)) {
    EXPECT_LE(line.size(), TextDocument::MaxLineLength);
    // NULs were read as blanks, so none may be left, and a blank made from one at a line's end
    // must be trimmed like any other.
    EXPECT_EQ(line.find('\0'), std::string::npos);
    EXPECT_TRUE(line.empty() || line.back() != ' ');
    EXPECT_LE(static_cast<std::int16_t>(line.size()), document->LongestLine);
  }
}

TEST_F(TextDocumentTest, FixturesFromOtherSystemsLoad) {
  // TOLMAR_FIXTURES has to be defined as a string literal when this is compiled; it names the
  // directory above "document".
  const std::string fixtures = std::string(TOLMAR_FIXTURES) + "/document/";
  struct FixtureCase {
    const char* file;
    Lines lines;
    bool cut;
  };
  const std::vector<FixtureCase> cases = {
      {"dos-ending.pas", {"program Dos;", "begin", "  Writeln(1);", "end."}, false},
      {"mixed-ends.pas", {"unit Mixed;", "interface", "implementation", "end."}, false},
      {"text-after-ctrl-z.pas", {"const S = 'after';"}, true},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    auto document = CreateDocument(100, 50);
    ASSERT_EQ(document->LoadFromFile(fixtures + c.file), 0);
    EXPECT_EQ(test::StoredLines(*document), c.lines);
    EXPECT_EQ(document->CutOnLoad, c.cut);
  }
}

TEST_F(TextDocumentTest, LoadingStopsAtTheLineLimit) {
  std::string exact;
  for (int i = 0; i < TextDocument::MaxLines; ++i) exact += "a\r\n";
  {
    SCOPED_TRACE("exactly the limit, with a blank line after it");
    // The extra lines are blank, so dropping them loses no text and does not count as a cut,
    // although the file has two more line ends than the limit.
    auto document = Load(exact + "   \r\n\r\n");
    EXPECT_EQ(document->LineCount(), TextDocument::MaxLines);
    EXPECT_FALSE(document->CutOnLoad);
  }
  {
    SCOPED_TRACE("one line of text past the limit");
    // One word past the limit is real text, so the line count stays the same but the flag is set.
    auto document = Load(exact + "last");
    EXPECT_EQ(document->LineCount(), TextDocument::MaxLines);
    EXPECT_TRUE(document->CutOnLoad);
  }
  {
    SCOPED_TRACE("one line of text past the limit, held in memory");
    auto document = CreateDocument(100, 50);
    document->LoadFromText(exact + "last", "memory.pas");
    EXPECT_EQ(document->LineCount(), TextDocument::MaxLines);
    EXPECT_TRUE(document->CutOnLoad);
    EXPECT_EQ(document->FileName, "memory.pas");
  }
}

// A file's size is the length it yields: sparse files are made without using the disk.
TEST_F(TextDocumentTest, LoadingReadsNoFurtherThanTheSizeLimit) {
  // The name labels the trace, the size is what the file is stretched to, and tooLarge decides
  // both the expected failure and the expected cut.
  struct SizeCase {
    const char* name;
    std::int64_t size;
    bool tooLarge;
  };
  const std::vector<SizeCase> cases = {
      {"exactly the limit", MaxSourceBytes, false},
      {"one byte past the limit", MaxSourceBytes + 1, true},
      {"2 GB", std::int64_t{2} << 30, true},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = dir_.Write("zeros.pas", "x");
    // truncate extends the one-byte file with zero bytes that take no disk space.
    ASSERT_EQ(truncate(name.c_str(), c.size), 0);
    auto document = CreateDocument(100, 50);
    // A file that is too large still loads with result 0; only LastLoadFailure tells that reading
    // stopped early.
    ASSERT_EQ(document->LoadFromFile(name), 0);
    EXPECT_EQ(document->LastLoadFailure, c.tooLarge ? LoadFailure::TooLarge : LoadFailure::None);
    // One line: "x" and NULs, which read as trailing blanks.
    EXPECT_EQ(test::StoredLines(*document), Lines{"x"});
    // NULs at a line's end are not a cut by themselves, so for the larger sizes the flag comes
    // from stopping at the limit.
    EXPECT_EQ(document->CutOnLoad, c.tooLarge);
  }
}

// A file that fails while it is read: /proc/self/mem fails with EIO at address 0.
TEST_F(TextDocumentTest, AReadErrorIsReportedAndWhatWasReadCountsAsCut) {
  const std::string name = dir_.File("mem.pas");
  ASSERT_EQ(symlink("/proc/self/mem", name.c_str()), 0);
  std::FILE* probe = std::fopen(name.c_str(), "rb");
  char byte;
  // The order matters: a failed fopen must not reach fread, and errno is looked at only after
  // fread returned nothing. The result is kept before fclose, which may change errno.
  const bool fails = probe != nullptr && std::fread(&byte, 1, 1, probe) == 0 && errno == EIO;
  if (probe != nullptr) std::fclose(probe);
  if (!fails) GTEST_SKIP() << "this system reads /proc/self/mem without an error";
  auto document = CreateDocument(100, 50);
  // Unlike a file that cannot be opened, one that fails during reading returns 100 and sets the
  // cut flag, even though no line was stored.
  EXPECT_EQ(document->LoadFromFile(name), 100);
  EXPECT_EQ(document->LastLoadFailure, LoadFailure::Read);
  EXPECT_EQ(document->LineCount(), 0);
  EXPECT_TRUE(document->CutOnLoad);
}

TEST_F(TextDocumentTest, LoadingSetsNameAndEditBuffer) {
  auto document = Load("  first  \r\nsecond");
  EXPECT_EQ(document->FileName, dir_.File("source.pas"));
  // Leading blanks stay and trailing ones go, and the edit buffer already holds the first line
  // without a call to LoadCurrentLine.
  EXPECT_EQ(document->CurrentLine, "  first");
  EXPECT_FALSE(document->Modified);

  const std::string longName = dir_.File(Repeat('n', 100) + ".pas");
  dir_.Write(Repeat('n', 100) + ".pas", "x");
  auto named = CreateDocument(100, 50);
  ASSERT_EQ(named->LoadFromFile(longName), 0);
  // A long path is kept whole, so that saving writes the file that was read.
  EXPECT_EQ(named->FileName, longName);
  named->ReplaceLine(0, "y");
  // Saving takes the cursor's line from the edit buffer. Without this reload the buffer would
  // still hold the old "x", and that would be written instead of "y".
  named->LoadCurrentLine();
  // A save under the document's own name is skipped unless it is marked as modified.
  named->MarkChanged();
  named->SaveToFile("");
  EXPECT_EQ(dir_.Read(Repeat('n', 100) + ".pas"), "y\r\n");
}

TEST_F(TextDocumentTest, LoadingFindsANameInAnotherLetterCase) {
  dir_.Write("UNIT.PAS", "unit U;");
  auto document = CreateDocument(100, 50);
  ASSERT_EQ(document->LoadFromFile(dir_.File("unit.pas")), 0);
  EXPECT_EQ(test::StoredLines(*document), Lines{"unit U;"});
  // The name stays as it was asked for, not as the directory spells it.
  EXPECT_EQ(document->FileName, dir_.File("unit.pas"));
}

TEST_F(TextDocumentTest, AFileThatCannotBeOpenedLeavesTheDocumentUnchanged) {
  dir_.MakeDirectory("folder");
  struct OpenCase {
    const char* name;
    std::string file;
    int code;
  };
  // A missing file and a missing directory on the way to it give different codes, so the two must
  // not be merged into one result.
  const std::vector<OpenCase> cases = {
      {"missing file", dir_.File("missing.pas"), 2},
      {"missing directory", dir_.File("nowhere/x.pas"), 3},
      {"a directory", dir_.File("folder"), 5},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = CreateDocument(100, 50);
    EXPECT_EQ(document->LoadFromFile(c.file), c.code);
    EXPECT_EQ(document->LineCount(), 0);
    EXPECT_EQ(document->FileName, "");
  }
  // Failures to open are reported through the return value alone; showing a box is left to the
  // caller.
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(TextDocumentTest, ANewDocumentIsEmpty) {
  auto document = CreateDocument(50, 50);
  EXPECT_EQ(document->LineCount(), 0);
  // A position is the column first and the line second, both counted from 0.
  EXPECT_EQ(document->Cursor, (TextPosition{0, 0}));
  EXPECT_EQ(document->SelStart, (TextPosition{0, 0}));
  // The selection's end starts at column -1, one before its start, unlike the cursor.
  EXPECT_EQ(document->SelEnd, (TextPosition{-1, 0}));
  EXPECT_FALSE(document->Modified || document->SymbolsStale || document->RepaintAll);
  EXPECT_FALSE(document->LineMap.has_value());
  // Lines outside the document read as empty text instead of failing, for index 0 of an empty
  // document as for -1.
  EXPECT_EQ(document->GetLine(0), "");
  EXPECT_EQ(document->StoredLine(-1), "");
  document->StoreCurrentLine();  // no line to store: nothing happens
  EXPECT_EQ(document->LineCount(), 0);
}

TEST_F(TextDocumentTest, LinesAreStoredWithoutTrailingBlanks) {
  auto document = Load("one\r\ntwo\r\nthree");
  document->Cursor = {0, 1};
  document->LoadCurrentLine();
  document->CurrentLine = "two edited   ";
  // For the cursor's line, GetLine returns the edit buffer with its trailing blanks, while
  // StoredLine shows the store, unchanged until StoreCurrentLine runs.
  EXPECT_EQ(document->GetLine(1), "two edited   ");
  EXPECT_EQ(document->StoredLine(1), "two");
  document->StoreCurrentLine();
  EXPECT_EQ(document->StoredLine(1), "two edited");
  // Storing trims only the stored copy. The buffer keeps the blanks just typed until
  // LoadCurrentLine brings the trimmed text back.
  EXPECT_EQ(document->GetLine(1), "two edited   ");
  document->LoadCurrentLine();
  EXPECT_EQ(document->CurrentLine, "two edited");

  document->ReplaceLine(0, "  lead\t  ");
  EXPECT_EQ(document->StoredLine(0), "  lead\t");
  // Replacing a line that does not exist is ignored and does not add one.
  document->ReplaceLine(7, "outside");
  EXPECT_EQ(document->LineCount(), 3);

  // An index equal to the line count appends; anything beyond it, such as 9 with four lines, is
  // refused.
  EXPECT_TRUE(document->InsertLine(3, "four  "));
  EXPECT_EQ(document->StoredLine(3), "four");
  EXPECT_FALSE(document->InsertLine(9, "x"));
  document->RemoveLine(0);
  EXPECT_EQ(test::StoredLines(*document), (Lines{"two edited", "three", "four"}));
}

// A line inserted as a view of a stored line (a line duplicated) while the line list is
// full: growing the list moves the stored lines, and a short one's text moves with it.
TEST_F(TextDocumentTest, ALineCanBeInsertedAsAViewOfAStoredLine) {
  const std::string longLine = "  WriteLn('a line too long to be kept inside the string');";
  // The short text fits inside a std::string object and the long one is held outside it, so moving
  // string objects would move only the short text's characters.
  for (const std::string& copied : {std::string("begin"), longLine}) {
    SCOPED_TRACE(copied);
    auto document = CreateDocument(2, 2);
    ASSERT_TRUE(document->InsertLine(0, copied));
    ASSERT_TRUE(document->InsertLine(1, "end."));
    ASSERT_TRUE(document->InsertLine(1, document->StoredLine(0)));
    EXPECT_EQ(test::StoredLines(*document), (Lines{copied, copied, "end."}));
  }
}

TEST_F(TextDocumentTest, InsertingStopsAtTheLineLimit) {
  auto document = CreateDocument(200, 100);
  for (int i = 0; i < TextDocument::MaxLines; ++i)
    ASSERT_TRUE(document->InsertLine(document->LineCount(), "x"));
  // The limit is on the number of lines, so even an insertion at the front is refused and nothing
  // is pushed out at the end.
  EXPECT_FALSE(document->InsertLine(0, "one too many"));
  EXPECT_EQ(document->LineCount(), TextDocument::MaxLines);
}

TEST_F(TextDocumentTest, MarkChangedSetsBothFlags) {
  auto document = CreateDocument(50, 50);
  document->MarkChanged();
  EXPECT_TRUE(document->Modified);
  EXPECT_TRUE(document->SymbolsStale);
}

TEST_F(TextDocumentTest, StatusText) {
  auto document = CreateDocument(50, 50);
  document->FileName = "A.PAS";
  EXPECT_EQ(document->StatusText(), "A.PAS - 1:1");
  document->Cursor = {4, 11};
  // The flag is set directly here, and the text shows line before column, both from 1: {4, 11}
  // becomes 12:5.
  document->Modified = true;
  EXPECT_EQ(document->StatusText(), "A.PAS - 12:5 (Modified)");
}

TEST_F(TextDocumentTest, ProtectedByTheAsIsMarkerOnTheFirstLine) {
  struct ProtectCase {
    const char* firstLine;
    bool isProtected;
  };
  // The marker must be alone on the line, in either letter case. Blanks around it are allowed, but
  // any further text, as in "{+e} program X;", removes the protection.
  const std::vector<ProtectCase> cases = {
      {"  {+e}  ", true},    {"{+E}", true}, {"{+e} program X;", false},
      {"program X;", false}, {"", false},
  };
  for (const ProtectCase& c : cases) {
    SCOPED_TRACE(c.firstLine);
    auto document = Load(std::string(c.firstLine) + "\r\nbegin end.");
    EXPECT_EQ(document->IsProtected(), c.isProtected);
  }
}

TEST_F(TextDocumentTest, LineMapLookups) {
  auto document = CreateDocument(50, 50);
  EXPECT_EQ(document->MapLine(0, true), -1);
  document->AddLinePair(0, 0);  // no map yet: not recorded
  document->NewLineMap();
  document->AddLinePair(0, 0);
  document->AddLinePair(3, 1);
  document->AddLinePair(7, 4);
  // With true, a line is looked up among the first numbers of the pairs: 2 has no pair of its own,
  // so the next one, 3, answers with its partner 1. Past the last pair, as with 8, the answer is
  // -1.
  EXPECT_EQ(document->MapLine(2, true), 1);
  EXPECT_EQ(document->MapLine(8, true), -1);
  // With false, the search runs over the second numbers: the next one from 2 is 4, whose partner
  // is 7.
  EXPECT_EQ(document->MapLine(2, false), 7);
  EXPECT_EQ(document->MapLine(0, false), 0);
  document->NewLineMap();
  EXPECT_EQ(document->MapLine(0, true), -1);
}

// --- Saving ------------------------------------------------------------------------------

TEST_F(TextDocumentTest, SavingWritesEveryLineWithCrLf) {
  auto document = Load("line one\nline two\rline three  ");
  document->Cursor = {8, 1};
  document->LoadCurrentLine();
  document->CurrentLine = "line twoX ";  // typing at the end leaves one blank
  document->MarkChanged();
  document->SaveToFile("");
  // LF, CR and the missing last line end all become CR LF. The cursor's line is written from the
  // edit buffer, blank included, while the stored lines have lost theirs.
  EXPECT_EQ(dir_.Read("source.pas"), "line one\r\nline twoX \r\nline three\r\n");
  EXPECT_FALSE(document->Modified);
  // Saving clears Modified only; the symbols stay out of date until something else refreshes them.
  EXPECT_TRUE(document->SymbolsStale);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(TextDocumentTest, SavingAnUnmodifiedDocumentUnderItsNameDoesNothing) {
  auto document = Load("abc");
  document->ReplaceLine(0, "changed behind the flag");
  document->SaveToFile("");
  // Any write would show, because it would at least add a CR LF after the text.
  EXPECT_EQ(dir_.Read("source.pas"), "abc");
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(TextDocumentTest, SavingUnderAnExistingNameAsksFirst) {
  auto document = Load("new text");
  const std::string other = dir_.Write("other.pas", "old text");
  // The scripted answer is what the next box returns, so it has to be set before the save that
  // asks.
  host_.Script({IdNo});
  document->SaveToFile(other);
  ASSERT_EQ(host_.Boxes().size(), 1u);
  EXPECT_EQ(host_.Boxes()[0].Text, "Replace " + other);
  EXPECT_EQ(host_.Boxes()[0].Style, unsigned{BoxIconExclamation | BoxYesNo});
  EXPECT_EQ(dir_.Read("other.pas"), "old text");

  host_.Script({IdYes});
  // The document is not modified, yet it is written, because the name differs from its own. Its
  // own name stays as it was, so this stores a copy.
  document->SaveToFile(other);
  EXPECT_EQ(dir_.Read("other.pas"), "new text\r\n");
  EXPECT_EQ(document->FileName, dir_.File("source.pas"));

  // Earlier boxes are dropped here, so that the check below sees only those from saving under a
  // new name.
  host_.Clear();
  document->SaveToFile(dir_.File("fresh.pas"));
  EXPECT_TRUE(host_.Boxes().empty());
  EXPECT_EQ(dir_.Read("fresh.pas"), "new text\r\n");
}

TEST_F(TextDocumentTest, SavingReplacesAFileFoundInAnotherLetterCase) {
  auto document = Load("new text");
  dir_.Write("OTHER.PAS", "old text");
  host_.Script({IdYes});
  document->SaveToFile(dir_.File("other.pas"));
  ASSERT_EQ(host_.Boxes().size(), 1u);
  // The text goes into the existing file under its own spelling, and no second file differing only
  // in case appears.
  EXPECT_EQ(dir_.Read("OTHER.PAS"), "new text\r\n");
  EXPECT_FALSE(dir_.Exists("other.pas"));
}

TEST_F(TextDocumentTest, AFileThatCannotBeCreatedKeepsTheDocumentModified) {
  auto document = Load("text");
  document->MarkChanged();
  const std::string target = dir_.File("nowhere/out.pas");
  document->SaveToFile(target);
  ASSERT_EQ(host_.Boxes().size(), 1u);
  EXPECT_EQ(host_.Boxes()[0].Text, "Error 3 opening " + target);
  EXPECT_EQ(host_.Boxes()[0].Style, unsigned{BoxIconHand | BoxOk});
  // Nothing was written, so the flag must stay set or the changes would no longer count as
  // unsaved.
  EXPECT_TRUE(document->Modified);
}

// Limits the size of files this process writes for the life of the object.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignoring it first
    // makes the write fail with an error the code under test can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old handler returns, so no write can meet the low limit with
    // the signal active again.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(TextDocumentTest, AFailedWriteKeepsTheOldFileAndTheModifiedFlag) {
  const std::string original = "program Old;\r\nbegin\r\nend.\r\n";
  auto document = Load(original);
  // 2,000 lines of 200 characters with CR LF are 404,000 bytes, far beyond the 4,096 allowed
  // below, so the write must fail partway.
  test::SetLines(*document, Lines(2000, Repeat('z', 200)));
  document->LoadCurrentLine();
  document->MarkChanged();
  {
    // The limit covers the whole process, so it lasts only for the save; the checks and any test
    // output after it run without it.
    FileSizeLimit limit(4096);
    document->SaveToFile("");
  }
  ASSERT_EQ(host_.Boxes().size(), 1u);
  // rfind from position 0 tests that the text starts with "Error "; the number after it is left
  // open.
  EXPECT_EQ(host_.Boxes()[0].Text.rfind("Error ", 0), 0u);
  EXPECT_NE(host_.Boxes()[0].Text.find(" writing " + dir_.File("source.pas")), std::string::npos);
  EXPECT_TRUE(document->Modified);
  // The old text must be there in full, so a failed save may not have emptied or partly
  // overwritten the file.
  EXPECT_EQ(dir_.Read("source.pas"), original);
}

}  // namespace
}  // namespace tolmar
