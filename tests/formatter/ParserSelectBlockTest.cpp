// A SelectBlock run measures one construct from a keyword: the previous token after one
// dispatch is the construct's last token. Nothing is written or recorded.
#include <gtest/gtest.h>

#include "formatter/ConstructDispatch.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/RunControl.h"
#include "lexer/Scanner.h"
#include "support/EditedDocument.h"
#include "support/FormatHelper.h"

namespace tolmar::test {
namespace {

const std::vector<std::string> kSource{"unit U;",                      // 0
                                       "interface",                    // 1
                                       "procedure P;",                 // 2
                                       "implementation",               // 3
                                       "procedure P;",                 // 4
                                       "var X: Integer;",              // 5
                                       "begin",                        // 6
                                       "  begin X := 1; X := 2 end;",  // 7
                                       "  if X > 0 then X := 0",       // 8
                                       "  else X := 1;",               // 9
                                       "end;",                         // 10
                                       "end."};                        // 11

// Runs one construct from the keyword whose text ends just before column (1-based) of
// line, as the Select Block command does; returns the position of its last token.
TextPosition MeasureFrom(TextDocument& document, TokenCode code, const std::string& text,
                         TextPosition position) {
  StartRun(document, "", ParseMode::SelectBlock, LoadRunStyle());
  EXPECT_EQ(IsAborted(), AbortCode::No) << AbortText();
  Token keyword;
  keyword.Code = code;
  keyword.Text = text;
  keyword.Position = position;
  LookAheadToken() = keyword;
  Reposition(keyword);
  NextToken();
  Parser().DeclareMode = false;
  Parser().InInterface = false;
  ParseConstruct();
  FinishRun();
  return Parser().PreviousPosition;
}

TEST(ParserSelectBlockTest, MeasuresTheConstructThatBeginsAtTheKeyword) {
  FormatHelper helper;
  auto document = CreateDocument(50, 50);
  test::SetLines(*document, kSource);
  struct Case {
    const char* name;
    TokenCode code;
    const char* text;
    TextPosition keyword, last;
  };
  const Case cases[] = {
      {"a compound statement through its semicolon", tk::Begin, "begin", {8, 7}, {28, 7}},
      {"an if statement with its else branch", tk::If, "if", {5, 8}, {15, 9}},
      {"a routine with its declarations and block", tk::Procedure, "procedure", {10, 4}, {5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextPosition last = MeasureFrom(*document, c.code, c.text, c.keyword);
    EXPECT_EQ(IsAborted(), AbortCode::No) << AbortText();
    EXPECT_EQ(last, c.last);
  }
  EXPECT_EQ(document->Symbols.Records.Count(), 0);
  EXPECT_FALSE(document->LineMap.has_value());
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
}

}  // namespace
}  // namespace tolmar::test
