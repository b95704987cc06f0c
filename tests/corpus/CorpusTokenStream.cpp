// Reads a source's token stream through the program's own loading and scanner, and compares
// two such streams for the corpus check.
#include "corpus/CorpusTokenStream.h"

#include <algorithm>
#include <cstdio>

#include "core/Abort.h"
#include "core/CharacterClasses.h"
#include "core/Console.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "formatter/ParserState.h"
#include "lexer/Scanner.h"
#include "lexer/TokenVocabulary.h"
#include "shell/StartUp.h"
#include "style/StyleBreakLine.h"
#include "style/StyleSettings.h"

namespace tolmar::corpus {
namespace {

// More tokens than a document of 16,380 lines of 255 characters can hold: a scan that
// gets here does not end.
constexpr std::size_t TokenLimit = 5'000'000;

struct TokenizerState {
  std::string console;  // progress dots and messages of the scan, never shown
};

TokenizerState& State() {
  static TokenizerState state;
  return state;
}

// Blank lines, kept tabs and break lines are layout, not text. A break line alone on its
// line is dropped as it is read; one with text after it on the same line is a comment there,
// and the reformat may leave it alone on a line, where the next reading drops it.
bool IsKeptLayout(const CommentBlock& block) {
  return block.Kind == CommentBlock::KindBlankLine ||
         (block.TextLines.size() == 1 &&
          (block.TextLines[0] == "\t" || IsBreakLine(block.TextLines[0])));
}

// The comment's lines without trailing blanks, empty ones left out, joined by '\n'. The
// lines after the first lose the leading blanks they all share: a reformat keeps a comment's
// lines as they stand, but a copied region (an interface part, an asm block) starts at the
// current indentation, which moves them all alike.
std::string CommentText(const CommentBlock& block) {
  std::vector<std::string> lines;
  for (const std::string& line : block.TextLines) {
    std::string kept = TrimRight(line);
    if (!kept.empty()) lines.push_back(std::move(kept));
  }
  std::size_t shared = std::string::npos;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    shared = std::min(shared, lines[i].find_first_not_of(' '));
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += i == 0 ? lines[i] : lines[i].substr(shared);
  }
  return text;
}

void Add(TokenStream& stream, StreamKind kind, std::string_view text, int line) {
  stream.Tokens.push_back(StreamToken{kind, std::string(text), line});
}

// The character an unknown token consumed: the one just before its end column.
std::string UnknownCharacter(const Token& token) {
  const std::string_view line = ScanLine();
  const int index = token.Position.Column - 2;
  if (index >= 0 && index < static_cast<int>(line.size())) return std::string(1, line[index]);
  return "?";
}

// A literal of carets each with one character, such as ^M or ^[ or ^^^T, is control
// characters where no type is being read, and elsewhere pointer symbols and what follows
// them (p^[i] written with a blank after the bracket scans as one, and so do the carets of
// a type written together); a reformat may write either.
bool IsCaretPairs(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    if (text[i] != '^' || !IsCaretLetter(static_cast<unsigned char>(text[i + 1]))) return false;
  }
  return true;
}

void AddCaretPair(TokenStream& stream, char c, int line) {
  Add(stream, StreamKind::Symbol, "^", line);
  const std::string text(1, c);
  if (IsIdentifierStart(static_cast<unsigned char>(c))) {
    Add(stream, StreamKind::Word, text, line);
  } else if (IsSymbol(LookupKeyword(text))) {
    Add(stream, StreamKind::Symbol, text, line);
  } else {
    Add(stream, StreamKind::Unknown, text, line);
  }
}

void AddScanned(TokenStream& stream, const Token& token) {
  const int line = token.Position.Line + 1;
  const TokenCode code = token.Code;
  if (code == tk::NewLine) return;
  if (code == tk::PComment || code == tk::BComment) {
    if (token.Comment == nullptr) {
      Add(stream, StreamKind::Comment, "", line);
    } else if (!IsKeptLayout(*token.Comment)) {
      Add(stream, StreamKind::Comment, CommentText(*token.Comment), line);
    }
    return;
  }
  if (code == tk::ElseIf) {
    Add(stream, StreamKind::Word, "else", line);
    Add(stream, StreamKind::Word, "if", line);
    return;
  }
  if (code == tk::Identifier || IsReservedWord(code) || IsDirective(code)) {
    Add(stream, StreamKind::Word, token.Text, line);
    return;
  }
  if (code == tk::NumLit) {
    Add(stream, StreamKind::Number, token.Text, line);
    return;
  }
  if (code == tk::StrLit) {
    if (IsCaretPairs(token.Text)) {
      for (std::size_t i = 1; i < token.Text.size(); i += 2) {
        AddCaretPair(stream, token.Text[i], line);
      }
    } else {
      Add(stream, StreamKind::Literal, token.Text, line);
    }
    return;
  }
  if (code == tk::UnaryPlus || code == tk::UnaryMinus) {
    // Whether a sign is unary depends on the token before it, not on the sign.
    Add(stream, StreamKind::Symbol, code == tk::UnaryPlus ? "+" : "-", line);
    return;
  }
  if (IsSymbol(code)) {
    Add(stream, StreamKind::Symbol, TokenText(code), line);
    return;
  }
  if (code == tk::Unknown) {
    Add(stream, StreamKind::Unknown, UnknownCharacter(token), line);
    return;
  }
  Add(stream, StreamKind::Unknown, "code " + std::to_string(code), line);
}

bool SameToken(const StreamToken& a, const StreamToken& b) {
  if (a.Kind != b.Kind) return false;
  if (a.Kind == StreamKind::Word) return SameText(a.Text, b.Text);
  return a.Text == b.Text;
}

const char* KindName(StreamKind kind) {
  switch (kind) {
    case StreamKind::Word:
      return "word";
    case StreamKind::Number:
      return "number";
    case StreamKind::Literal:
      return "literal";
    case StreamKind::Comment:
      return "comment";
    case StreamKind::Symbol:
      return "symbol";
    case StreamKind::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace

void PrepareTokenizer(const std::string& programPath, const std::string& styleFile) {
  RunModuleInitializations(programPath);
  SetInteractiveMode(false);
  RedirectConsole(&State().console);
  if (styleFile.empty()) {
    ResetSettings();
  } else {
    LoadSettings(styleFile);
  }
  // A scan must not load or save the user's dictionary.
  Style().UseDictionary = 0;
  Style().PromptNewWords = 0;
}

TokenStream ReadTokenStream(const std::string& fileName) {
  TokenStream stream;
  TextDocument document(200, 100);
  stream.LoadResult = document.LoadFromFile(fileName);
  if (stream.LoadResult != 0) return stream;
  stream.CutOnLoad = document.CutOnLoad;
  ScanTokenStream(document, stream);
  return stream;
}

namespace {

std::vector<StreamToken> ScanTokens(const TextDocument& document, bool inTypeDefinition) {
  TokenStream stream;
  SetScanSource(ScanSource{&document, true});
  SetInTypeDefinition(inTypeDefinition);
  SetLineFirstReadHook(nullptr);
  SetTolerateUnknown(true);
  SetParenDepth(0);
  StartScanner();
  while (LookAheadToken().Code != tk::EndFile) {
    if (stream.Tokens.size() >= TokenLimit) {
      Add(stream, StreamKind::Unknown, "(the scan does not end)", LookAheadToken().Position.Line);
      break;
    }
    AddScanned(stream, LookAheadToken());
    ReadLookAhead();
  }
  SetInTypeDefinition(false);
  SetTolerateUnknown(false);
  SetScanSource(ScanSource{});
  State().console.clear();
  return std::move(stream.Tokens);
}

// The first index at which the two token lists differ, or the length of the shorter.
std::size_t FirstDifference(const std::vector<StreamToken>& a, const std::vector<StreamToken>& b) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < common && SameToken(a[i], b[i])) ++i;
  return i;
}

bool SameTokens(const std::vector<StreamToken>& a, const std::vector<StreamToken>& b) {
  return a.size() == b.size() && FirstDifference(a, b) == a.size();
}

}  // namespace

void ScanTokenStream(const TextDocument& document, TokenStream& stream) {
  stream.Tokens = ScanTokens(document, false);
  std::vector<StreamToken> typeTokens = ScanTokens(document, true);
  if (!SameTokens(stream.Tokens, typeTokens)) stream.TypeTokens = std::move(typeTokens);
}

std::string DescribeToken(const StreamToken& token) {
  constexpr std::size_t Shown = 60;
  std::string text;
  for (std::size_t i = 0; i < token.Text.size() && i < Shown; ++i) {
    const unsigned char c = static_cast<unsigned char>(token.Text[i]);
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c < 32 || c > 126) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  if (token.Text.size() > Shown) text += "...";
  return std::string(KindName(token.Kind)) + " `" + text + "`";
}

StreamDifference CompareTokenStreams(const TokenStream& source, const TokenStream& result) {
  StreamDifference difference;
  const std::vector<StreamToken>& a = source.Tokens;
  const std::vector<StreamToken>& b = result.Tokens;
  const std::size_t common = std::min(a.size(), b.size());
  const std::size_t i = FirstDifference(a, b);
  if (i == a.size() && i == b.size()) return difference;
  // A scan reads carets inside a type definition as pointer symbols (^^^T as three and a
  // name, elsewhere ^^ and ^T), and only the run's parse knows where those are. A source
  // whose carets read otherwise there was read by the run partly that way, and the text it
  // wrote keeps what the run read: that reading is compared too.
  if (!source.TypeTokens.empty() &&
      SameTokens(source.TypeTokens, result.TypeTokens.empty() ? b : result.TypeTokens))
    return difference;

  difference.Same = false;
  difference.Index = i;
  const std::string number = "token " + std::to_string(i + 1) + ": ";
  if (i < common) {
    difference.Description = number + "source line " + std::to_string(a[i].Line) + " " +
                             DescribeToken(a[i]) + " became result line " +
                             std::to_string(b[i].Line) + " " + DescribeToken(b[i]);
  } else if (i < a.size()) {
    difference.Description = number + "the result ends before source line " +
                             std::to_string(a[i].Line) + " " + DescribeToken(a[i]);
  } else {
    difference.Description = number + "the result goes on past the source's end at line " +
                             std::to_string(b[i].Line) + " " + DescribeToken(b[i]);
  }
  return difference;
}

}  // namespace tolmar::corpus
