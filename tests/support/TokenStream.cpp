// Token streams read by the scanner, and their comparison.
#include "TokenStream.h"

#include <algorithm>
#include <sstream>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "lexer/Scanner.h"
#include "style/StyleSettings.h"

namespace tolmar::test {

namespace {

// A caret literal of one character (^M) is read so only when two more characters follow
// on its line; at a line end the same text reads as '^' and a name or symbol. Both texts
// mean the same to a compiler, so both readings compare as '^' and what follows it.
bool IsShortCaretLiteral(const Token& token) {
  return token.Code == tk::StrLit && token.Text.size() == 2 && token.Text[0] == '^';
}

void AppendCaretReading(const Token& token, std::vector<StreamToken>& tokens) {
  tokens.push_back({tk::Caret, {}});
  const std::string rest = token.Text.substr(1);
  const TokenCode symbol = LookupKeyword(rest);
  if (symbol != tk::Unknown) {
    tokens.push_back({symbol, {}});
  } else {
    tokens.push_back({tk::Identifier, UpperCased(rest)});
  }
}

StreamToken Comparable(const Token& token) {
  StreamToken result{token.Code, {}};
  switch (token.Code) {
    case tk::Identifier:
      result.Text = UpperCased(token.Text);
      break;
    case tk::StrLit:
    case tk::NumLit:
      result.Text = token.Text;
      break;
    case tk::PComment:
    case tk::BComment:
      if (token.Comment) {
        // Verbatim copies replace the indentation that a comment's lines share with the
        // code around them; what stands on each line is compared.
        for (const std::string& line : token.Comment->TextLines) {
          const std::string text = Trim(line);
          if (text.empty()) continue;
          if (!result.Text.empty()) result.Text += '\n';
          result.Text += text;
        }
      }
      break;
    default:
      break;
  }
  return result;
}

std::string Describe(const std::vector<StreamToken>& tokens, std::size_t at) {
  std::ostringstream out;
  const std::size_t from = at >= 3 ? at - 3 : 0;
  for (std::size_t i = from; i < std::min(tokens.size(), at + 4); ++i) {
    out << (i == at ? " >>" : "   ") << int(tokens[i].Code) << " '" << TokenText(tokens[i].Code)
        << "' " << tokens[i].Text << "\n";
  }
  return out.str();
}

}  // namespace

std::vector<StreamToken> TokenStreamOf(const std::vector<std::string>& lines) {
  // Read as a document holds a loaded file: a line never ends with a blank.
  auto document = CreateDocument(200, 100);
  for (const std::string& line : lines) document->Lines.push_back(TrimRight(line));
  const StyleSettings savedStyle = Style();
  SetScanSource(ScanSource{document.get(), true});
  Style().KeepBlankLines = 0;
  Style().KeepTabs = 0;
  Style().JoinElseIf = 0;
  AbortRun(AbortCode::No, "Startup");
  std::vector<StreamToken> tokens;
  StartScanner();
  // Characters that start no token stand in asm bodies; they are compared as tokens too.
  SetTolerateUnknown(true);
  for (;;) {
    NextToken();
    if (IsAborted() != AbortCode::No) {
      tokens.push_back({tk::Unknown, AbortText()});
      break;
    }
    if (CurrentToken().Code == tk::EndFile) break;
    if (IsShortCaretLiteral(CurrentToken())) {
      AppendCaretReading(CurrentToken(), tokens);
    } else {
      tokens.push_back(Comparable(CurrentToken()));
    }
  }
  SetTolerateUnknown(false);
  SetScanSource(ScanSource{});
  AbortRun(AbortCode::No, "Startup");
  Style() = savedStyle;
  return tokens;
}

::testing::AssertionResult SameTokens(const std::vector<std::string>& source,
                                      const std::vector<std::string>& output) {
  const auto a = TokenStreamOf(source);
  const auto b = TokenStreamOf(output);
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  if (i == n && a.size() == b.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "token streams differ at token " << i << " (source has "
                                       << a.size() << ", output " << b.size() << ")\nsource:\n"
                                       << Describe(a, i) << "output:\n"
                                       << Describe(b, i);
}

}  // namespace tolmar::test
