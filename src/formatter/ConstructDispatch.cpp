// The dispatcher that every construct passes through: progress guard, the keyword checks
// of declaration and statement parts, the blank lines around the construct, its rule.
#include "formatter/ConstructDispatch.h"

#include <utility>

#include "core/Abort.h"
#include "core/TextPosition.h"
#include "formatter/CodeTable.h"
#include "formatter/DeclarationRules.h"
#include "formatter/EmbeddedCode.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/RoutineRules.h"
#include "formatter/StatementRules.h"
#include "lexer/Scanner.h"

namespace tolmar {

using namespace tk;

namespace {

// Statement keywords that cannot begin anything in a declaration part.
constexpr CodeTable kInDeclareForbidden{
    And, Div, Do,     Downto, Else, File, For, Goto, If, In,    Inherited, Mod,  Nil, Not,
    Of,  Or,  Packed, Repeat, Set,  Shl,  Shr, Then, To, Until, While,     With, Xor};

// Declaration keywords that cannot begin anything in a statement part.
constexpr CodeTable kNotInDeclareForbidden{
    Array,   Const,  Constructor, Destructor, Exports, Function, Implementation, Interface, Label,
    Library, Object, Procedure,   Program,    Record,  Type,     Unit,           Uses,      Var};

bool KeywordAllowed(TokenCode t) {
  const ParserState& s = Parser();
  if (s.Mode == ParseMode::SelectBlock) return true;
  // One set test for every construct: the set of the part being read.
  const CodeTable& forbidden = s.DeclareMode ? kInDeclareForbidden : kNotInDeclareForbidden;
  if (!forbidden.Contains(t)) return true;
  AbortRun(AbortCode::Unexpected_Token,
           TokenText(t) + " -- " + (s.DeclareMode ? "In declare" : "Not in declare"));
  return false;
}

void InlineStatement() {
  InlineCode();
  if (Aborted()) return;
  if (CurrentCode() == Semicolon) Advance();
}

void RunRule(TokenCode t) {
  switch (t) {
    case PComment:
    case BComment:
      CommentRule();
      break;
    case Interface:
      InterfaceRule();
      break;
    case Implementation:
      ImplementationRule();
      break;
    case Uses:
    case Label:
    case Const:
    case Var:
    case Exports:
      DeclarationSection(t);
      break;
    case Type:
      TypeSection();
      break;
    case Procedure:
    case Function:
    case Constructor:
    case Destructor:
      RoutineHeading(t);
      break;
    case Asm:
      AsmBlock();
      break;
    case Inline:
      InlineStatement();
      break;
    case Begin:
      CompoundStatement();
      break;
    case Case:
      CaseStatement();
      break;
    case For:
    case While:
      LoopStatement(t);
      break;
    case If:
      IfStatement();
      break;
    case Repeat:
      RepeatStatement();
      break;
    case With:
      WithStatement();
      break;
    default:
      SimpleStatementRule();
      break;
  }
}

}  // namespace

void ParseConstruct() {
  ParserState& s = Parser();
  const TextPosition position = CurrentToken().Position;
  if (position == s.LastPosition) {
    AbortRun(AbortCode::ParseFailure, "Successive calls did not advance parser");
  }
  if (Aborted()) return;
  s.LastPosition = position;
  const TokenCode t = CurrentCode();
  if (!KeywordAllowed(t)) return;
  RuleBlankLine(t, BlankBefore);
  if (Aborted()) return;
  RunRule(t);
  const bool reachedEndOfText = std::exchange(s.ReachedEndOfText, false);
  if (Aborted() || reachedEndOfText) return;
  RuleBlankLine(t, BlankAfter);
}

}  // namespace tolmar
