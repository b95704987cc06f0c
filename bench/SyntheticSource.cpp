// Builds synthetic units group by group: each group adds an object type and its methods,
// a few routines with nested statements and a function with a long expression.
#include "SyntheticSource.h"

#include <cstdint>

#include "document/TextDocument.h"

namespace tolmar::bench {
namespace {

// A small deterministic generator, so that every run measures the same text.
class Random {
 public:
  explicit Random(unsigned seed) : state_(seed * 2654435761u + 1) {}
  // Advances the generator one step and returns a value from 0 to n - 1; n must be above 0 because
  // it is the divisor. The state wraps modulo 2^32, which is defined for unsigned arithmetic, so a
  // seed gives the same sequence in every run.
  int Below(int n) {
    state_ = state_ * 1103515245u + 12345u;
    // The low bits of such a generator repeat in short cycles (the lowest merely alternates), so
    // the upper 16 bits are used, a value from 0 to 65535 before the remainder is taken.
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t state_;
};

// Each group adds lines to both halves of the unit, but Pascal wants the interface declarations
// ahead of the implementation part, so the halves grow separately until SyntheticUnit joins them.
// Size leaves out the fixed lines added at that point.
struct UnitText {
  std::vector<std::string> interfacePart;
  std::vector<std::string> implementationPart;
  std::size_t Size() const { return interfacePart.size() + implementationPart.size(); }
};

std::string Operand(Random& random) {
  static const char* const names[] = {"A",     "B", "Count",    "Limit",
                                      "Total", "X", "Items[I]", "Ord(Name[1])"};
  switch (random.Below(4)) {
    case 0:
      return std::to_string(random.Below(1000));
    case 1:
      return random.Below(2) ? "$FF" : "$7F00";
    default:
      return names[random.Below(8)];
  }
}

// An arithmetic expression of up to terms terms, with nested parentheses; short enough that
// its line stays within the 255 characters a document line holds.
std::string Expression(Random& random, int terms) {
  // The bound of 9 in both operator draws below is the length of this array.
  static const char* const operators[] = {" + ",   " - ",   " * ",  " div ", " mod ",
                                          " shl ", " and ", " or ", " xor "};
  std::string text = Operand(random);
  constexpr std::size_t Longest = 180;
  // The length is tested before a term is added, so the text can pass Longest by one term: at most
  // 179 + 36 = 215 characters, the 36 being two five-character operators, two 12-character
  // operands and two parentheses. With "    Total := " and the semicolon the line reaches 229.
  for (int i = 1; i < terms && text.size() < Longest; ++i) {
    text += operators[random.Below(9)];
    // A parenthesised pair counts as one term, so 12 terms can hold up to 1 + 11 * 2 = 23
    // operands.
    if (random.Below(4) == 0) {
      // Appended piece by piece: gcc 12 at -O3 warns falsely (-Wrestrict) on "(" + temporary.
      text += '(';
      text += Operand(random);
      text += operators[random.Below(9)];
      text += Operand(random);
      text += ')';
    } else {
      text += Operand(random);
    }
  }
  return text;
}

// Adds 24 lines that depend on n alone. The number ends every global name, so groups do not clash:
// group 12 declares TShape12 and "Limit12 = 1200;". The title fits its string[12] up to a
// three-digit n, as 'Shape 161' with CR and LF takes 11 characters.
void AddObjectType(UnitText& unit, const std::string& n) {
  auto& out = unit.interfacePart;
  out.insert(out.end(), {
                            "type",
                            "  PShape" + n + " = ^TShape" + n + ";",
                            "  TShape" + n + " = object(TBase)",
                            "    X, Y: Integer;",
                            "    Name: string[20];",
                            "    Items: array[0..15] of Longint;",
                            "    constructor Init(AX, AY: Integer);",
                            "    destructor Done; virtual;",
                            "    procedure Draw(Color: Byte); virtual;",
                            "    function Area: Longint;",
                            "  private",
                            "    Hidden: Boolean;",
                            "  end;",
                            "",
                            "const",
                            "  Limit" + n + " = " + n + "00;",
                            "  Title" + n + ": string[12] = 'Shape " + n + "'#13#10;",
                            "",
                            "var",
                            "  Count" + n + ": Integer;",
                            "",
                            "procedure Sort" + n + "(var Items: array of Integer; N: Integer);",
                            "function Compute" + n + "(A, B: Longint): Longint;",
                            "",
                        });
}

// Adds 30 lines with the bodies of the four methods that AddObjectType declares. The headings
// repeat the names and parameters given there, so the two lists have to change together.
void AddMethods(UnitText& unit, const std::string& n) {
  auto& out = unit.implementationPart;
  out.insert(out.end(), {
                            "{ TShape" + n + " }",
                            "",
                            "constructor TShape" + n + ".Init(AX, AY: Integer);",
                            "begin",
                            "  X := AX; Y := AY; Hidden := False;",
                            "  FillChar(Items, SizeOf(Items), 0);",
                            "end;",
                            "",
                            "destructor TShape" + n + ".Done;",
                            "begin",
                            "end;",
                            "",
                            "procedure TShape" + n + ".Draw(Color: Byte);",
                            "var I: Integer;",
                            "begin",
                            "  if Hidden then Exit;",
                            "  for I := 0 to 15 do",
                            "    if Items[I] <> 0 then begin",
                            "      GotoXY(X + I, Y); Write(Chr(Ord('A') + I));",
                            "    end else if Color > 7 then",
                            "      Write(' ')",
                            "    else",
                            "      Write('.');",
                            "end;",
                            "",
                            "function TShape" + n + ".Area: Longint;",
                            "begin",
                            "  Area := Longint(X) * Y;",
                            "end;",
                            "",
                        });
}

// Adds 47 lines, the only ones in a group that draw from random. A braced list is evaluated from
// left to right, so the expression of 12 to 21 terms takes its draws before the one of 6, whatever
// the compiler. The line holding the shorter one ends without a semicolon because Pascal allows
// none before else.
void AddRoutines(UnitText& unit, const std::string& n, Random& random) {
  auto& out = unit.implementationPart;
  out.insert(out.end(), {
                            "(* Sorts the first N items; a plain exchange sort, kept",
                            "   simple on purpose. *)",
                            "procedure Sort" + n + "(var Items: array of Integer; N: Integer);",
                            "var",
                            "  I, J, T: Integer;",
                            "begin",
                            "  for I := 0 to N - 2 do",
                            "    for J := I + 1 to N - 1 do",
                            "      if Items[I] > Items[J] then",
                            "      begin",
                            "        T := Items[I]; Items[I] := Items[J]; Items[J] := T;",
                            "      end",
                            "      else if (Items[I] = Items[J]) and (I <> J) then",
                            "        Inc(Count" + n + ");",
                            "  while Count" + n + " > Limit" + n + " do",
                            "  begin",
                            "    Dec(Count" + n + ", 2);",
                            "    repeat",
                            "      case Count" + n + " mod 4 of",
                            "        0: Inc(I);",
                            "        1, 2: begin Dec(I); J := -I end;",
                            "      else",
                            "        I := 0;",
                            "      end;",
                            "    until (I <= 0) or (I > N);",
                            "  end;",
                            "end;",
                            "",
                            "function Compute" + n + "(A, B: Longint): Longint;",
                            "var",
                            "  Total, Count, Limit: Longint;",
                            "  I: Integer;",
                            "  Shape: TShape" + n + ";",
                            "begin",
                            "  Total := 0; Count := 0; Limit := 10; I := 0;",
                            "  Shape.Init(1, 2);",
                            "  with Shape do",
                            "  begin",
                            "    Total := " + Expression(random, 12 + random.Below(10)) + ";",
                            "    if (Total > 0) and (A < B) or not (Count = Limit) and (B <> 0) "
                            "and (Total mod 3 = 1) then",
                            "      Compute" + n + " := " + Expression(random, 6) + "",
                            "    else",
                            "      Compute" + n + " := -Total;",
                            "  end;",
                            "  Shape.Done;",
                            "end;",
                            "",
                        });
}

}  // namespace

// Adds whole groups, so the size is only approximate. A group has 101 lines and the fixed parts
// 21: for 1000 the loop stops after 9 groups, since 909 + 120 is not below 1000, and the unit has
// 930 lines. A small, zero or negative count still gives one group, 122 lines in all.
std::vector<std::string> SyntheticUnit(int lineCount, unsigned seed) {
  // The total can exceed lineCount by one line, so the cap stays below the document's limit; at
  // the cap 161 groups make 16,282 lines.
  constexpr int MostLines = 16380 - 20;
  if (lineCount > MostLines) lineCount = MostLines;
  Random random(seed);
  UnitText unit;
  int group = 0;
  // One group is needed even for the smallest count, because the closing lines assign to Count1,
  // which the first group declares.
  do {
    const std::string n = std::to_string(++group);
    AddObjectType(unit, n);
    AddMethods(unit, n);
    AddRoutines(unit, n, random);
  } while (static_cast<int>(unit.Size()) + 120 < lineCount);

  // TBase has to come before the groups, since each TShape type inherits from it.
  std::vector<std::string> lines = {"{ A unit made up for measuring the formatter. }",
                                    "unit Synth;",
                                    "",
                                    "interface",
                                    "",
                                    "uses Objects, Crt;",
                                    "",
                                    "type",
                                    "  TBase = object",
                                    "    constructor Init;",
                                    "  end;",
                                    ""};
  lines.insert(lines.end(), unit.interfacePart.begin(), unit.interfacePart.end());
  lines.insert(lines.end(), {"implementation", "", "constructor TBase.Init;", "begin", "end;", ""});
  lines.insert(lines.end(), unit.implementationPart.begin(), unit.implementationPart.end());
  lines.insert(lines.end(), {"begin", "  Count1 := 0;", "end."});
  return lines;
}

// Nothing is read from disk here: fileName is only recorded in the document.
std::unique_ptr<TextDocument> DocumentOf(const std::vector<std::string>& lines,
                                         const std::string& fileName) {
  // The line count plus one has to fit in 16 bits; units from SyntheticUnit stay well below
  // 32,767.
  auto document = std::make_unique<TextDocument>(static_cast<std::int16_t>(lines.size() + 1),
                                                 static_cast<std::int16_t>(100));
  // Inserting at the current line count appends, which keeps the lines in order.
  for (const std::string& line : lines) document->InsertLine(document->LineCount(), line);
  document->FileName = fileName;
  return document;
}

// The last line gets its LF too, so "a" and "b" give four bytes, and an empty list gives an empty
// string.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + '\n';
  return bytes;
}

}  // namespace tolmar::bench
