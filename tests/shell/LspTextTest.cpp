// A document's text between the protocol (UTF-8, UTF-16 positions) and the program (code
// page 437 bytes), and file URIs.
#include <gtest/gtest.h>

#include "shell/FileUri.h"
#include "shell/LspText.h"

namespace tolmar {
namespace {

TEST(LspTextTest, CodePage437BytesAndBack) {
  struct Case {
    const char* name;
    std::string text;
    std::string bytes;
    std::size_t unmappable;
  };
  // Unmappable counts characters, not bytes or UTF-16 units: the euro sign's three bytes and the
  // emoji's four each become a single ? and add 1.
  const Case cases[] = {
      {"ASCII with a tab", "a\tb\r\n", "a\tb\r\n", 0},
      {"letters of the code page", "caf\xc3\xa9 \xe2\x94\x82", "caf\x82 \xb3", 0},
      {"a character the code page lacks", "\xe2\x82\xac!", "?!", 1},
      {"outside the basic plane", "x\xf0\x9f\x98\x80y", "x?y", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DocumentBytes bytes = BytesFromProtocolText(c.text);
    EXPECT_EQ(bytes.Bytes, c.bytes);
    EXPECT_EQ(bytes.Unmappable, c.unmappable);
    // A ? keeps no trace of the character it replaced, so only texts without a loss can be
    // compared on the way back.
    if (c.unmappable == 0) {
      EXPECT_EQ(ProtocolTextFromBytes(bytes.Bytes), c.text);
    }
  }
  // All 256 byte values, 0 included, must survive the round trip, which requires a distinct
  // character for each.
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  const DocumentBytes back = BytesFromProtocolText(ProtocolTextFromBytes(every));
  EXPECT_EQ(back.Bytes, every);
  EXPECT_EQ(back.Unmappable, 0u);
}

TEST(LspTextTest, LinesOfAText) {
  const std::string text = "one\r\ntwo\nthree\rfour\r\n";
  const std::vector<std::size_t> starts = LineStarts(text);
  // CR LF counts as one break, and so does a lone CR or LF: four breaks make five lines, the last
  // one empty.
  ASSERT_EQ(starts.size(), 5u);
  EXPECT_EQ(LineOfText(text, starts, 0), "one");
  EXPECT_EQ(LineOfText(text, starts, 1), "two");
  EXPECT_EQ(LineOfText(text, starts, 2), "three");
  EXPECT_EQ(LineOfText(text, starts, 3), "four");
  EXPECT_EQ(LineOfText(text, starts, 4), "");
  // An index past the last line gives an empty string too.
  EXPECT_EQ(LineOfText(text, starts, 5), "");
  EXPECT_EQ(LineStarts("").size(), 1u);
  // The first break decides, whatever follows it; a text without one gets LF.
  EXPECT_EQ(FirstLineEnd(text), "\r\n");
  EXPECT_EQ(FirstLineEnd("a\nb\r\n"), "\n");
  EXPECT_EQ(FirstLineEnd("a\rb"), "\r");
  EXPECT_EQ(FirstLineEnd("a"), "\n");
}

TEST(LspTextTest, Utf16OffsetsAndColumns) {
  // "é" is one UTF-16 unit, the emoji two; each is one character, one byte of the document.
  const std::string line = "a\xc3\xa9\xf0\x9f\x98\x80z";
  struct Case {
    std::size_t utf16;
    std::size_t column;
  };
  // In UTF-16 units a is at 0, é at 1, the emoji at 2 and 3, z at 4. Offset 3 falls inside the
  // emoji's pair and gives its column, 2; 99 is cut to the end, column 4.
  const Case toColumn[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {99, 4}};
  for (const Case& c : toColumn) {
    SCOPED_TRACE(c.utf16);
    EXPECT_EQ(ColumnFromUtf16(line, c.utf16), c.column);
  }
  // No column leads to offset 3, the middle of the pair; a column past the end gives the line's
  // length, 5.
  const Case toUtf16[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {5, 99}};
  for (const Case& c : toUtf16) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(Utf16FromColumn(line, c.column), c.utf16);
  }
  EXPECT_EQ(CharacterCount(line), 4u);
}

TEST(LspTextTest, FileUris) {
  struct Case {
    std::string uri;
    std::string fileName;
  };
  // An empty host and localhost both give the plain path; another host, another scheme or an
  // encoded NUL gives an empty name. A malformed escape such as %zz stays as written.
  const Case cases[] = {
      {"file:///home/ana/src/unit1.pas", "/home/ana/src/unit1.pas"},
      {"file://localhost/tmp/a.pas", "/tmp/a.pas"},
      {"file:///tmp/with%20blank/%C3%A9.pas", "/tmp/with blank/\xc3\xa9.pas"},
      {"FILE:///tmp/A.PAS", "/tmp/A.PAS"},
      {"file:///tmp/a.pas?query#part", "/tmp/a.pas"},
      {"file:///tmp/%zz", "/tmp/%zz"},
      {"file://server/share/a.pas", ""},
      {"untitled:Untitled-1", ""},
      {"file:///tmp/nul%00.pas", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(FileNameFromUri(c.uri), c.fileName);
  }
  EXPECT_EQ(UriFromFileName("/tmp/with blank/\xc3\xa9.pas"), "file:///tmp/with%20blank/%C3%A9.pas");
  // A raw # would be read as the start of a fragment, so the name comes back whole only if it is
  // escaped on the way out.
  for (const char* name : {"/a/b c/d#e%f.pas", "/x/y~z_1-2.PAS"}) {
    EXPECT_EQ(FileNameFromUri(UriFromFileName(name)), name);
  }
}

}  // namespace
}  // namespace tolmar
