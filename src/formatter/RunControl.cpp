// Starting, running and finishing one parser run over a document.
#include "formatter/RunControl.h"

#include "core/Abort.h"
#include "document/DeclarationTable.h"
#include "document/TextDocument.h"
#include "formatter/Capitalization.h"
#include "formatter/ConstructDispatch.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/StyleTokenSets.h"
#include "formatter/VerbatimCopy.h"
#include "lexer/ConditionalCheck.h"
#include "lexer/Scanner.h"
#include "platform/FileResult.h"
#include "platform/ProgressDisplay.h"
#include "style/StyleSettings.h"

namespace tolmar {

using namespace tk;

namespace {

// Where the program's text begins: the first heading, section or block.
const TokenSet kFirstConstruct{Begin,   Const, Function, Label, Library, Procedure,
                               Program, Type,  Unit,     Uses,  Var};
// What cannot come before it.
const TokenSet kBeforeFirstRefused{And,
                                   Asm,
                                   Array,
                                   Case,
                                   Constructor,
                                   Destructor,
                                   Div,
                                   Do,
                                   Downto,
                                   Else,
                                   End,
                                   Exports,
                                   File,
                                   For,
                                   Goto,
                                   If,
                                   Implementation,
                                   In,
                                   Inherited,
                                   Inline,
                                   Interface,
                                   Mod,
                                   Nil,
                                   Not,
                                   Object,
                                   Of,
                                   Or,
                                   Packed,
                                   Record,
                                   Repeat,
                                   Set,
                                   Shl,
                                   Shr,
                                   String,
                                   Then,
                                   To,
                                   Until,
                                   While,
                                   With,
                                   Xor};

// Traversal runs record, as the scan first reads each line, the routine depth in force
// when the line before it ended.
void StoreDepthOfPreviousLine(std::int16_t lineIndex) {
  const ParserState& s = Parser();
  if (s.Mode != ParseMode::Traversal || s.Symbols == nullptr || lineIndex < 1) return;
  StoreLineDepth(*s.Symbols, lineIndex - 1, s.RoutineDepth);
}

void ResetRunState(TextDocument& document, ParseMode mode, const StyleSettings& style) {
  ParserState& s = Parser();
  s.Mode = mode;
  s.DeclareMode = true;
  s.InDeclarationList = false;
  s.NestingDepth = 0;
  s.LastPosition = TextPosition{0, 0};
  ClearConditionalCompilationSeen();
  AbortRun(AbortCode::No, "Startup");
  s.IndentLevel = 0;
  ResetOutput();
  SetLastWrittenLine("");
  SetLinesWritten(0);
  s.TypeDepth = 0;
  SetInTypeDefinition(false);
  SetParenDepth(0);
  s.RecordDepth = 0;
  s.RoutineDepth = 0;
  s.InInterface = false;
  s.QualifiedPrefix.clear();
  s.PreviousCode = None;
  s.PreviousPosition = TextPosition{};
  s.ReachedEndOfText = false;
  Style() = style;
  RebuildTokenSets();
  ReleaseMarginHolds();
  s.Document = &document;
  SetScanSource(ScanSource{&document, mode == ParseMode::Reformat});
  s.Symbols = &document.Symbols;
  SetReportFileName(document.FileName);
  // The scanner's line index starts before the first line, so that a report of a failed
  // start names line 0 rather than a line of the previous run.
  Token beforeFirstLine;
  beforeFirstLine.Position = TextPosition{1, -1};
  Reposition(beforeFirstLine);
}

// What a run keeps open from its start to its end besides its output: the progress display
// and the capitalization of the run (which loads the dictionary on the first run using it).
void OpenRunServices() {
  OpenProgress("Processing...");
  BeginCapitalization();
}

void CloseRunServices() {
  CloseProgress();
  EndCapitalization();
}

// Undoes what the start opened, after an abort during the start.
void UndoStart() {
  if (OutputFileIsOpen()) CloseOutputFile();
  CloseRunServices();
}

// The unit's heading and interface part, copied unchanged up to implementation.
void CopyInterfacePart() {
  Token unitToken = CurrentToken();
  const auto unitLength = static_cast<int>(TokenText(Unit).size());
  unitToken.Position.Column = static_cast<std::int16_t>(unitToken.Position.Column - unitLength);
  NextTokenUntil(Implementation);
  if (Aborted()) return;
  const Token lastToken = CurrentToken();
  const Token implementationToken = LookAheadToken();
  EndLine();
  CopyVerbatim(unitToken, lastToken);
  if (Aborted()) return;
  Reposition(implementationToken);
  NextToken();
  if (Aborted()) return;
  if (CurrentCode() == Semicolon && !AdvanceOk()) return;
  EndLine();
  RuleBlankLine(Implementation, BlankBefore);
}

// The start after the output is open: the scan begins and the parser reaches the first
// construct (a unit's interface part is copied on the way when the style keeps it).
void StartParsing(TextDocument& document, ParseMode mode) {
  if (mode == ParseMode::Traversal) PrepareLineDepths(document.Symbols, document.LineCount());
  // Only traversal runs record a depth per line; the other runs install no hook, which the
  // scanner would otherwise call for every line.
  SetLineFirstReadHook(mode == ParseMode::Traversal ? StoreDepthOfPreviousLine : nullptr);
  OpenRunServices();
  StartScanner();
  SkipTo(kFirstConstruct, kBeforeFirstRefused);
  if (Aborted()) {
    UndoStart();
    return;
  }
  Parser().InInterface = CurrentCode() == Unit;
  if (mode == ParseMode::Reformat && CurrentCode() == Unit && Style().KeepInterface) {
    CopyInterfacePart();
    if (Aborted()) UndoStart();
  }
}

}  // namespace

ParserRunResult RunParser(TextDocument& document, ParseMode mode, const StyleSettings& style,
                          const RunOutput& output) {
  StartRun(document, output, mode, style);
  const bool started = !Aborted();
  if (started) {
    ParseToEnd();
    FinishRun();
  }
  return ParserRunResult{IsAborted(), started, LinesWritten()};
}

void StartRun(TextDocument& document, const RunOutput& output, ParseMode mode,
              const StyleSettings& style) {
  ResetRunState(document, mode, style);
  if (mode == ParseMode::Reformat) {
    if (output.KeptInMemory) {
      OpenOutputInMemory();
    } else if (output.HandedOnly) {
      OpenOutputToCopy(*output.AlsoTo);
    } else {
      OpenOutputFile(output.FileName, output.AlsoTo);
      if (CheckIOResult("Open " + output.FileName)) return;
    }
    document.NewLineMap();
  }
  StartParsing(document, mode);
}

std::string TakeReformattedText() {
  return TakeOutputText();
}

void ParseToEnd() {
  while (!Aborted() && CurrentCode() != EndFile) ParseConstruct();
}

void FinishRun() {
  FlushLine(0);
  if (Parser().Mode == ParseMode::Reformat && OutputFileIsOpen()) {
    CloseOutputFile();
    // The text still buffered reaches the file only now; when that fails the file lacks its
    // end and must not stand for the reformatted source.
    if (!Aborted()) CheckIOResult("Close");
  }
  SetTolerateUnknown(false);
  CloseRunServices();
}

}  // namespace tolmar
