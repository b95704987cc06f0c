// The layout of statements: if with its branches, labels, case alternatives, loops, with,
// compound statements, and simple statements that contain colons.
#include <gtest/gtest.h>

#include "support/LayoutCase.h"

namespace tolmar::test {
namespace {

// In the first case each nested if starts at the level of the branch that holds it: the outer if
// stands at 2, its else at 4, the inner if at 6 and the inner else at 8. Joining keeps "else if C"
// together at 6, the level of B, and only the last else returns to 4.
TEST(StatementLayoutTest, IfStatements) {
  const std::vector<std::string> chain{"begin", "  if A then B else if C then D else E;", "end."};
  CheckLayouts({
      {"an else if nests one step further",
       NoBreakLines,
       chain,
       {"begin", "  if A", "    then", "      B", "    else", "      if C", "        then",
        "          D", "        else", "          E;", "end."}},
      {"a joined else if is no else: the then branch runs on over it",
       [](StyleSettings& s) {
         // A case has a single style function, so each lambda that changes a switch must first
         // apply NoBreakLines itself to share the base style of the other cases.
         NoBreakLines(s);
         s.JoinElseIf = 1;
       },
       chain,
       {"begin", "  if A", "    then", "      B", "      else if C", "      then", "      D",
        "    else", "      E;", "end."}},
      {"nothing indents without the indent switches",
       [](StyleSettings& s) {
         NoBreakLines(s);
         // With these three switches off, the if, its then branch and the block all fall to column
         // 0. The statement after else keeps its two blanks, since no switch changed here governs
         // it.
         s.IfRule.IfIndent = 0;
         s.IfRule.ThenIndent = 0;
         s.BlockRules[BeginEndRow].Indent = 0;
       },
       {"begin", "  if A then begin B; C end else D;", "end."},
       {"begin", "if A", "then", "begin", "B;", "C", "end", "else", "  D;", "end."}},
      {"then on the line of its condition",
       [](StyleSettings& s) {
         NoBreakLines(s);
         // Both newlines have to be off to keep the condition, then and B on one line. That line
         // starts at 6, where B stands in the first case.
         s.IfRule.ThenNewlineBefore = 0;
         s.IfRule.ThenNewlineAfter = 0;
       },
       // The line ends after the branch was pushed, so it stands at the branch's level.
       {"begin", "  if A then B;", "end."},
       {"begin", "      if A then B;", "end."}},
  });
}

// Hanging puts the label at column 0, two columns left of its statement. The blank line before it
// carries the statement's two blanks of indent, while the one after it is empty; expected lines
// are compared with such blanks included.
TEST(StatementLayoutTest, StatementLabels) {
  const std::vector<std::string> source{"begin", "  I := 0;", "10: I := 1;", "end."};
  CheckLayouts({
      {"hanging between blank lines",
       NoBreakLines,
       source,
       {"begin", "  I := 0;", "  ", "10:", "", "  I := 1;", "end."}},
      {"at the statement's level without blank lines",
       [](StyleSettings& s) {
         NoBreakLines(s);
         // All three label switches are cleared together; the label still gets a line of its own,
         // now at the statement's column 2.
         s.LabelHang = 0;
         s.LabelBlankBefore = 0;
         s.LabelBlankAfter = 0;
       },
       source,
       {"begin", "  I := 0;", "  10:", "  I := 1;", "end."}},
  });
}

// A colon after a label ends the output line, but within parentheses or brackets it only gets a
// blank after it: "X:3" becomes "X: 3" and "$40:$17" becomes "$40: $17". Line breaks come from the
// semicolons alone.
TEST(StatementLayoutTest, ColonsInsideStatements) {
  CheckLayouts({
      {"format specifiers and addresses in brackets do not end a statement",
       NoBreakLines,
       {"begin", "  WriteLn(X:3, Y:5:2); Mem[$40:$17] := 0;", "  P^ := Port[$3DA];", "end."},
       {"begin", "  WriteLn(X: 3, Y: 5: 2);", "  Mem[$40: $17] := 0;", "  P^ := Port[$3DA];",
        "end."}},
      {"an address in (. .) brackets",
       NoBreakLines,
       {"begin Mem(.$40:0.) := 1 end."},
       {"begin", "  Mem(.$40: 0.) := 1", "end."}},
      {"a sign after '^' is read as unary",
       NoBreakLines,
       {"begin X := P^ - 1 end."},
       {"begin", "  X := P^-1", "end."}},
  });
}

// In the first statement the else must still find its if after the parenthesized condition, which
// shows as else at 4, level with then. The lines around each repeat hold only the indent of that
// level.
TEST(StatementLayoutTest, AStatementThatBeginsWithAParenthesisRunsToItsEnd) {
  // The condition of until (A) or (B) is one statement: the parenthesis it opens itself
  // does not close anything opened before it.
  CheckLayouts({
      {"until conditions in parentheses",
       NoBreakLines,
       {"begin", "  if A then repeat X until (K = 1) else Y;", "  repeat Z until (A) or (B);",
        "end."},
       {"begin", "  if A", "    then", "      ", "      repeat", "        X", "      until (K = 1)",
        "      ", "    else", "      Y;", "  ", "  repeat", "    Z", "  until (A) or (B);", "  ",
        "end."}},
  });
}

// The trailing text is still split into tokens and spaced by the usual rules, so "notes (to do"
// becomes "notes( to do", and its open parenthesis causes no error. Its line breaks are not kept:
// it follows "end." directly on the same line.
TEST(StatementLayoutTest, TextAfterTheFinalEndIsTextWithOrWithoutASemicolonBeforeIt) {
  // A compiler ignores what follows "end."; the last statement needs no ';' before it.
  CheckLayouts({
      {"no semicolon before the final end",
       NoBreakLines,
       {"begin", "  X := 1", "end.", "notes (to do"},
       {"begin", "  X := 1", "end.notes( to do"}},
      {"a semicolon before the final end",
       NoBreakLines,
       {"begin", "  X := 1;", "end.", "notes (to do"},
       {"begin", "  X := 1;", "end.notes( to do"}},
      {"elision dots after the final end stay apart",
       NoBreakLines,
       {"begin", "end.", "  A,", "   .", "   .", "  B;"},
       {"begin", "end.A, . .B;"}},
      {"the final end of a unit",
       NoBreakLines,
       {"unit U;", "interface", "implementation", "end.", "notes (to do"},
       {"unit U;", "interface", "", "implementation", "", "end.notes( to do"}},
  });
}

// The first two sources differ only in the comment. With it, "end;" is written at column 2 and an
// empty line closes the result. Without it, the routine reaches the end of the text, "end;" stands
// at column 0 and no empty line follows.
TEST(StatementLayoutTest, OnlyTheConstructThatReachesTheEndOfTheTextSkipsItsClosingBlankLine) {
  CheckLayouts({
      {"a comment after a routine's end: the routine still adds its closing line",
       NoBreakLines,
       {"procedure P;", "begin", "  X := 1;", "end;", "{ c }"},
       {"procedure P;", "  begin", "    X := 1;", "  end;", "  { c }", ""}},
      {"without the comment the pending end takes the blank in",
       NoBreakLines,
       {"procedure P;", "begin", "  X := 1;", "end;"},
       {"procedure P;", "  begin", "    X := 1;", "end;"}},
      {"the main block that reaches the end has no frame around it",
       NoBreakLines,
       {"begin", "  X := 1;", "end.", "{ c }"},
       {"begin", "  X := 1;", "end.", "{ c }"}},
  });
}

// The apostrophes in "it's here, doesn't it" make a quoted literal that ends right before the t,
// and a blank there would alter the text. In "#1 2" the blank must stay, because "#12" would be
// read as one character code.
TEST(StatementLayoutTest, ALiteralJoinsTheTokenAfterItWhereTheyReadBackTheSame) {
  CheckLayouts({
      {"words after quoted literals and character codes",
       NoBreakLines,
       {"begin", "end.", "#define X 1 it's here, doesn't it", "Caption = 'Form1'",
        "Font.Color = clRed"},
       {"begin", "end.#define X 1 it's here, doesn't it Caption = 'Form1'Font.Color = clRed"}},
      {"what would continue the literal stays apart",
       NoBreakLines,
       {"begin", "  C := #1 2 + # D + ^M ^;", "end."},
       {"begin", "  C := #1 2 + # D + ^M ^;", "end."}},
  });
}

// The constants stand at 4. "1: A;" stays on one line, whereas the block after "2:" starts its own
// line at 6 with its statement at 8. The blank lines around the case carry its indent of two.
TEST(StatementLayoutTest, CaseStatements) {
  CheckLayouts({
      {"a block alternative is indented, a simple one stays with its constants",
       NoBreakLines,
       {"begin", "  case C of", "    1: A;", "    2: begin B end;", "  else C", "  end", "end."},
       {"begin", "  ", "  case C of", "    1: A;", "    2:", "      begin", "        B",
        "      end;", "    else", "      C", "  end", "  ", "end."}},
      {"alternatives at the case's level without the case indent",
       [](StyleSettings& s) {
         NoBreakLines(s);
         // The alternatives lose the two columns they had under the case, so constants, case and
         // end all stand at 2.
         s.BlockRules[CaseRow].Indent = 0;
       },
       {"begin case C of 1: A; 2: B end end."},
       {"begin", "  ", "  case C of", "  1: A;", "  2: B", "  end", "  ", "end."}},
  });
}

// Neighbouring loops share one blank line instead of two. The blank line before the with in the
// first case follows the while loop and needs no switch; the second case puts a simple statement
// before the with, so the blank line there comes from the switch alone.
TEST(StatementLayoutTest, LoopsAndWith) {
  CheckLayouts({
      {"bodies one level deeper, with bodies at the with's level",
       NoBreakLines,
       {"begin", "  repeat Inc(I) until I > 9;", "  while I > 0 do Dec(I);", "  with R do X := 1;",
        "  for I := 1 to 2 do begin A; B end;", "end."},
       {"begin", "  ", "  repeat", "    Inc(I)", "  until I > 9;", "  ", "  while I > 0 do",
        "    Dec(I);", "  ", "  with R do", "  X := 1;", "  ", "  for I := 1 to 2 do", "    begin",
        "      A;", "      B", "    end;", "  ", "end."}},
      {"a blank line before with when asked",
       [](StyleSettings& s) {
         NoBreakLines(s);
         s.BlankBeforeWith = 1;
       },
       {"begin", "  A;", "  with R do X := 1;", "end."},
       {"begin", "  A;", "  ", "  with R do", "  X := 1;", "end."}},
  });
}

}  // namespace
}  // namespace tolmar::test
