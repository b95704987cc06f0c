// The layout of declarations: sections and their entries, type definitions, visibility
// sections, routine headings with their directives and bodies.
#include <gtest/gtest.h>

#include "support/LayoutCase.h"

namespace tolmar::test {
namespace {

// Expected wherever a case leaves break lines on: 76 dashes between two signs of two characters
// each, 80 columns in all.
const std::string kBreakLine = "(*" + std::string(76, '-') + "*)";

// The word private occurs both as a field name and as the start of a section. In both layouts the
// field with its colon must stay among the members.
TEST(DeclarationLayoutTest, VisibilitySections) {
  // Both cases lay out this same source, so any difference between their results comes from the
  // settings.
  const std::vector<std::string> source{"type",
                                        "  T = object",
                                        "    private: Integer;",
                                        "  private",
                                        "    A: Integer;",
                                        "  public",
                                        "    procedure P;",
                                        "  end;",
                                        "begin end."};
  // In the hanging layout the section word stands two blanks to the left of the members. The blank
  // lines around it are not empty but carry indentation: four blanks above the word and two below
  // it.
  CheckLayouts({
      {"hanging between blank lines; a field named private stays a field",
       NoBreakLines,
       source,
       {"type", "  T = object", "    private: Integer;", "    ", "  private", "  ",
        "    A: Integer;", "    ", "  public", "  ", "    procedure P;", "  end;", "", "begin",
        "end."}},
      {"neither hanging nor blank lines",
       [](StyleSettings& s) {
         // A case takes a single settings function, so the lambda has to call NoBreakLines itself
         // before changing the rest.
         NoBreakLines(s);
         // Without the hang, private and public stand in the members' column, four blanks in and
         // not two. The same settings serve both words.
         s.PrivateHang = 0;
         s.PrivateBlankBefore = 0;
         s.PrivateBlankAfter = 0;
       },
       source,
       {"type", "  T = object", "    private: Integer;", "    private", "    A: Integer;",
        "    public", "    procedure P;", "  end;", "", "begin", "end."}},
  });
}

TEST(DeclarationLayoutTest, Sections) {
  // The word name may be a directive, so in the type section it ends the section and its line
  // moves to the left margin, while in the var section it is an entry like any other. Lists differ
  // too: uses and label keep their items on one line, exports gives each its own. In the type
  // definitions, array gets a blank before its bracket but string does not, and the record inside
  // TArr closes in TArr's column.
  CheckLayouts({
      {"a type section ends at a directive word, a var section goes on over one",
       NoBreakLines,
       {"type", "  T = Integer;", "  name = Byte;", "var", "  A: T;", "  name: Byte;",
        "begin end."},
       {"type", "  T = Integer;", "", "name = Byte;", "", "var", "  A: T;", "  name: Byte;", "",
        "begin", "end."}},
      {"one line per entry of uses, label, const and exports",
       NoBreakLines,
       {"library L; uses A, B; label 1, 2; const X = 1; Y = 'y';", "exports F index 1, G name 'G';",
        "begin end."},
       {"library L;", "", "uses", "  A, B;", "", "label", "  1, 2;", "", "const", "  X = 1;",
        "  Y = 'y';", "", "exports", "  F index 1,", "  G name'G';", "", "begin", "end."}},
      {"type definitions of every kind",
       NoBreakLines,
       {"type", "  TProc = procedure(A: Integer);", "  TFunc = function(var B: Byte): Boolean;",
        "  TColor = (Red, Green);", "  TSet = set of TColor;", "  TName = string[8];",
        "  TArr = array[1..2] of record A: Integer; end;", "  PNode = ^TNode;", "begin end."},
       {"type", "  TProc = procedure (A: Integer);", "  TFunc = function (var B: Byte): Boolean;",
        "  TColor = (Red, Green);", "  TSet = set of TColor;", "  TName = string[8];",
        "  TArr = array [1 .. 2] of record", "    A: Integer;", "  end;", "  PNode = ^TNode;", "",
        "begin", "end."}},
  });
}

TEST(DeclarationLayoutTest, RoutineHeadings) {
  // With break lines on, one stands before each outer routine and before the main block, but not
  // before the nested Inner, which is set off by blank lines carrying two blanks. In the interface
  // case the headings of P and F follow each other directly, and only their counterparts in the
  // implementation get a break line and a body. An assembler routine is followed by begin without
  // a blank line.
  CheckLayouts({
      {"methods padded to the length of constructor",
       [](StyleSettings& s) {
         NoBreakLines(s);
         // The words are filled up to the 11 letters of constructor before the usual blank. So
         // destructor is followed by two blanks, procedure by three and function by four.
         s.PadFunction = 1;
       },
       {"type", "  T = object", "    constructor Init;", "    destructor Done;", "    procedure P;",
        "    function F: Integer;", "  end;", "begin end."},
       {"type", "  T = object", "    constructor Init;", "    destructor  Done;",
        "    procedure   P;", "    function    F: Integer;", "  end;", "", "begin", "end."}},
      {"padding applies to procedural types too",
       [](StyleSettings& s) {
         NoBreakLines(s);
         // In a procedural type there is no name to align, so the padding falls before the
         // parenthesis: three blanks after procedure.
         s.PadFunction = 1;
       },
       {"type TP = procedure(A: Integer);", "begin end."},
       {"type", "  TP = procedure   (A: Integer);", "", "begin", "end."}},
      {"forward and external routines get no body; nested routines no break line",
       {},
       {"procedure A; forward;", "function B(X: Integer): Integer; far; external 'LIB';",
        "procedure Outer;", "  procedure Inner;", "  begin", "  end;", "begin", "  Inner;", "end;",
        "procedure A;", "begin", "end;", "begin end."},
       {kBreakLine,
        "procedure A; forward;",
        "",
        kBreakLine,
        "function B(X: Integer): Integer; far; external'LIB';",
        "",
        kBreakLine,
        "procedure Outer;",
        "  ",
        "  procedure Inner;",
        "    begin",
        "    end;",
        "  ",
        "  begin",
        "    Inner;",
        "  end;",
        "",
        kBreakLine,
        "procedure A;",
        "  begin",
        "  end;",
        "",
        kBreakLine,
        "begin",
        "end."}},
      {"local declarations at the heading's level when subprograms do not indent",
       [](StyleSettings& s) {
         NoBreakLines(s);
         // With no indentation for this row, the var section and the block of Outer stay in the
         // heading's column. In the nested case above, where the setting is left alone, the begin
         // of Outer stands two blanks in.
         s.BlockRules[SubprogramsRow].Indent = 0;
       },
       {"procedure Outer;", "var X: Integer;", "begin", "  X := 1;", "end;", "begin end."},
       {"procedure Outer;", "", "var", "  X: Integer;", "", "begin", "  X := 1;", "end;", "",
        "begin", "end."}},
      {"an interface part: headings stay together, without break lines or bodies",
       [](StyleSettings& s) { s.KeepInterface = 0; },
       {"unit U;", "interface", "uses Crt;", "type", "  T = object",
        "    procedure Run; virtual 3;", "  end;", "procedure P(a: integer);",
        "function F: integer; far;", "implementation", "procedure P(a: integer);", "begin", "end;",
        "function F: integer;", "begin", "  F := 1;", "end;", "end."},
       {"unit U;",
        "interface",
        "",
        "uses",
        "  Crt;",
        "",
        "type",
        "  T = object",
        "    procedure Run; virtual 3;",
        "  end;",
        "",
        "procedure P(a: integer);",
        "function F: integer; far;",
        "",
        kBreakLine,
        "implementation",
        "",
        kBreakLine,
        "procedure P(a: integer);",
        "  begin",
        "  end;",
        "",
        kBreakLine,
        "function F: integer;",
        "  begin",
        "    F := 1;",
        "  end;",
        "",
        "end."}},
      {"an assembler routine's block is a statement of its own",
       NoBreakLines,
       {"procedure A; assembler;", "asm", "  nop", "end;", "begin end."},
       {"procedure A; assembler;", "asm", "  nop", "end;", "begin", "end."}},
  });
}

}  // namespace
}  // namespace tolmar::test
