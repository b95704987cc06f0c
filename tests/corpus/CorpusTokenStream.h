// The token stream of a Pascal source as the corpus check compares a file before and after a
// reformat run: what the scanner reads, less what a reformat may legitimately change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolmar {
class TextDocument;
}

namespace tolmar::corpus {

enum class StreamKind : std::uint8_t { Word, Number, Literal, Comment, Symbol, Unknown };

// One compared token. Words compare ignoring letter case; everything else as written.
struct StreamToken {
  StreamKind Kind = StreamKind::Unknown;
  std::string Text;  // a comment's lines are joined with '\n'
  int Line = 0;      // 1-based source line on which the token ends
};

struct TokenStream {
  int LoadResult = 0;      // 0, or the I/O error code when the file could not be read
  bool CutOnLoad = false;  // loading left out more than blanks and line ends
  std::vector<StreamToken> Tokens;
  // The tokens as read inside a type definition, where every caret is the pointer symbol;
  // kept only when they differ from Tokens.
  std::vector<StreamToken> TypeTokens;
};

// Sets up what a scan needs once per process: character classes, keyword table, the
// program files, non-interactive messages, console output kept off standard output, and the
// default style or, when styleFile is not empty, the style that file holds.
void PrepareTokenizer(const std::string& programPath, const std::string& styleFile);

// Loads fileName as the program loads a source and scans it the way a reformat run does,
// with unknown characters taken as tokens. Line ends, kept tabs and kept blank lines are
// left out; a comment keeps its non-empty lines (a reformat drops the empty ones), the lines
// after the first without the leading blanks they share (a copied region is re-indented
// as a whole); a caret with one character (^M, ^[, and each of ^^^T) is taken as the
// pointer symbol and that character's token, since whether it is a literal depends on the
// parse and on the blank after it.
TokenStream ReadTokenStream(const std::string& fileName);

// Scans a loaded document as ReadTokenStream scans the file it loads.
void ScanTokenStream(const TextDocument& document, TokenStream& stream);

struct StreamDifference {
  bool Same = true;
  std::size_t Index = 0;    // the first token that differs (or where one stream ends)
  std::string Description;  // one line naming both tokens and their lines
};

// Compares two streams token by token. A source that reads otherwise inside a type
// definition is also compared as read there, and is the same when either reading is.
StreamDifference CompareTokenStreams(const TokenStream& source, const TokenStream& result);

// A short readable form of a token for messages: its kind and its text, cut and escaped.
std::string DescribeToken(const StreamToken& token);

}  // namespace tolmar::corpus
