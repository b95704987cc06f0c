// Block selection: one construct parsed from a keyword, nothing written or recorded.
#include "navigator/SelectBlockCommand.h"

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "formatter/ConstructDispatch.h"
#include "formatter/ParserState.h"
#include "formatter/RunControl.h"
#include "lexer/Scanner.h"
#include "lexer/TokenSet.h"
#include "navigator/DeclarationLookups.h"
#include "navigator/Designator.h"
#include "navigator/SymbolCache.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

using namespace tk;

const TokenSet kSelectable{Asm,  Begin,    Case, Const,  Constructor, Destructor, Exports,
                           For,  Function, If,   Inline, Label,       Procedure,  Repeat,
                           Type, Uses,     Var,  While,  With};

// Runs the parser over the one construct that begins at keyword. True with constructEnd
// the position of the construct's last token; false when the run could not start.
bool MeasureConstruct(TextDocument& document, const Token& keyword, TextPosition keywordStart,
                      TextPosition& constructEnd) {
  StartRun(document, "", ParseMode::SelectBlock, LoadRunStyle());
  // constructEnd is left untouched here, so the caller must not use it after false.
  if (IsAborted() != AbortCode::No) return false;
  // The run gets the keyword as its look-ahead token and continues from the keyword's position, so
  // parsing begins at the construct and not at the start of the text.
  LookAheadToken() = keyword;
  Reposition(keyword);
  NextToken();
  ParserState& s = Parser();
  s.DeclareMode = false;
  // The parser starts in the middle of the text and has not passed the unit's headings, so the
  // symbol table has to tell which part the keyword is in. EnsureSymbols must therefore have run
  // before.
  s.InInterface = InInterfacePart(document.Symbols, keywordStart);
  ParseConstruct();
  FinishRun();
  // A parse that aborted on the way also gets here, with the position it had reached; the caller
  // tells the two cases apart with IsAborted.
  constructEnd = s.PreviousPosition;
  return true;
}

}  // namespace

bool IsSelectableKeyword(TokenCode code) {
  return kSelectable.Contains(code);
}

bool SelectBlockCommand(NavigationHost& host) {
  TextDocument* document = host.CurrentDocument();
  if (document == nullptr) return false;
  const CursorDesignator d = ScanDesignator(*document);
  const TokenCode code = LookupKeyword(d.Word);
  if (!IsSelectableKeyword(code)) {
    ShowMessageBox(d.Word + " not selectable block", KindError | ButtonOK, AnswerOK);
    return false;
  }
  EnsureSymbols(*document);

  Token keyword;
  keyword.Code = code;
  keyword.Text = d.Word;
  keyword.Position = d.Position;
  // The scanned position lies the word's length plus one column past its first character: a
  // five-letter begin with position column 11 starts at 11 - 5 - 1 = 5.
  const TextPosition keywordStart{
      static_cast<std::int16_t>(d.Position.Column - static_cast<int>(d.Word.size()) - 1),
      d.Position.Line};
  document->PlaceCursor(keywordStart.Column, keywordStart.Line);
  // The selection is anchored while the cursor is still on the keyword; the cursor move after the
  // run then supplies its other end.
  document->AnchorSelectionStart();

  TextPosition constructEnd;
  if (!MeasureConstruct(*document, keyword, keywordStart, constructEnd)) return false;
  const bool measured = IsAborted() == AbortCode::No;
  // Token positions lie one column beyond the place just after the token, hence the - 1: a last
  // token end in columns 5 to 7 has position column 9, and the cursor goes to 8.
  host.MoveCursorTo(static_cast<std::int16_t>(constructEnd.Column - 1), constructEnd.Line);
  document->SetSelectionEnd();
  // Set before RefreshCursorLine, which otherwise repaints the cursor line alone, while the
  // selection can cover many lines.
  document->RepaintAll = true;
  host.RefreshCursorLine();
  return measured;
}

}  // namespace tolmar
