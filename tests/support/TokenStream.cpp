// Token streams read by the scanner, and their comparison.
#include "TokenStream.h"

#include <algorithm>
#include <sstream>

#include "document/TextDocument.h"
#include "formatter/ParserState.h"
#include "formatter/StyleSettings.h"
#include "lexer/Scanner.h"
#include "lexer/StringHelpers.h"
#include "shell/Abort.h"

namespace tolmar::test {

namespace {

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
        for (const std::string& line : token.Comment->TextLines) {
          if (line.empty()) continue;
          if (!result.Text.empty()) result.Text += '\n';
          result.Text += line;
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
  auto document = CreateDocument(200, 100);
  document->Lines = lines;
  ParserState saved = Parser();
  const StyleSettings savedStyle = Style();
  Parser() = ParserState{};
  Parser().Mode = ParseMode::Reformat;
  Parser().Document = document.get();
  Style().KeepBlankLines = 0;
  Style().KeepTabs = 0;
  Style().JoinElseIf = 0;
  AbortRun(AbortCode::No, "Startup");
  std::vector<StreamToken> tokens;
  StartScanner();
  for (;;) {
    NextToken();
    if (IsAborted() != AbortCode::No) {
      tokens.push_back({tk::Unknown, AbortText()});
      break;
    }
    if (CurrentToken().Code == tk::EndFile) break;
    tokens.push_back(Comparable(CurrentToken()));
  }
  EndScanner();
  AbortRun(AbortCode::No, "Startup");
  Style() = savedStyle;
  Parser() = saved;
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
