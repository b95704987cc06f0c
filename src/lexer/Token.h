// A scanned token and the comment, kept tab or kept blank line it may carry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextPosition.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

// The lines of one comment as they stand in the source, or the single line of a kept tab
// (a tab character) or of a kept blank line (one blank). The output assembler places it.
struct CommentBlock {
  static constexpr std::uint8_t KindComment = 0;  // a comment or a kept tab
  static constexpr std::uint8_t KindBlankLine = 1;

  CommentBlock() { TextLines.reserve(10); }

  // One entry per source line: the first runs from the opening delimiter, the last ends
  // with the closing one; middle lines keep their leading blanks.
  std::vector<std::string> TextLines;
  bool AloneAfter = false;   // only blanks follow the comment on its last line
  bool AloneBefore = false;  // only blanks precede the comment on its first line
  std::uint8_t Kind = KindComment;
};

// One token of the scanner's window. Copied as a whole; copies share the comment block,
// which goes away when the last token holding it is replaced.
struct Token {
  TokenCode Code = tk::None;
  // Column: 1-based, just past the token's last character. Line: 0-based, the line on
  // which the token ended (the last line of a multi-line comment).
  TextPosition Position{};
  // The parenthesis depth right after the token became current; 0 in a look-ahead token.
  std::int16_t ParenDepth = 0;
  // Source spelling of words, the literal text of numbers and strings; empty otherwise. A
  // slice of the line the token was scanned from, as the document stores it: reading and
  // copying a token copies no text, and the text stays valid while the document's lines do
  // not change (a token made by hand views text that must outlive it).
  std::string_view Text;
  // Present for PComment and BComment (comments, kept tabs, kept blank lines).
  std::shared_ptr<CommentBlock> Comment;
};

}  // namespace tolmar
