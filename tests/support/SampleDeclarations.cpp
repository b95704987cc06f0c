// The Shapes unit's declarations, recorded in source order with the parser's counters.
#include "support/SampleDeclarations.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "formatter/DeclarationRecording.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar::test {

// Builds the declaration table for the Shapes unit by hand, without running the parser.
// ShapesTable walks through the fixture's lines in source order and records the names through
// Recorder, which adds the record and routine depths in force at that moment. Positions are
// searched for in the fixture's text, so the line numbers here must match the file, counted from
// 0. The depths by line are stored last, when all symbols are in the table.
std::vector<std::string> FixtureLines(std::string_view relativeName) {
  const std::string name = std::string(TOLMAR_FIXTURES) + "/" + std::string(relativeName);
  std::ifstream file(name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + name);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one line end, and a lone CR or LF also ends a line: "a\r\nb\rc" gives "a",
      // "b" and "c".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Gives the column just behind the nth occurrence, with columns counted from 1 and lines from 0.
// For "X" in "  X: Integer" the index is 2, so the column is 2 + 1 + 1 = 4. A text that is not
// found throws, so a changed fixture is noticed at once.
TextPosition PositionAfter(const std::vector<std::string>& lines, int line, std::string_view text,
                           int nth) {
  const std::string& s = lines.at(static_cast<std::size_t>(line));
  std::size_t at = std::string::npos;
  for (int k = 0; k < nth; ++k) {
    at = s.find(text, at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) throw std::runtime_error("no '" + std::string(text) + "' on line");
  }
  return TextPosition{static_cast<std::int16_t>(at + text.size() + 1),
                      static_cast<std::int16_t>(line)};
}

namespace {

// Records with the depths the parser would hold at each name.
struct Recorder {
  // Held by reference, so the lines must outlive the recorder.
  const std::vector<std::string>& lines;
  DeclarationTable table;
  std::int16_t recordDepth = 0;
  std::int16_t routineDepth = 0;

  void Name(int line, std::string_view text, TokenCode kind, int nth = 1) {
    RecordSymbol(table, tk::Identifier, text, PositionAfter(lines, line, text, nth), kind,
                 recordDepth, routineDepth);
  }
  // Recorded just before a method's body to name its object. It stands for no place in the source,
  // hence the position -1, -1.
  void Marker(std::string_view objectName) {
    RecordSymbol(table, tk::None, objectName, TextPosition{-1, -1}, tk::Method, recordDepth,
                 routineDepth);
  }
  // A routine name, then its parameters one level deeper.
  int Heading(int line, std::string_view name, TokenCode kind,
              std::initializer_list<std::string_view> parameters) {
    // The routine's own name is recorded before the depth rises, so it belongs to the level
    // outside.
    Name(line, name, kind);
    ++routineDepth;
    // Taken between the routine's name and its parameters; the caller keeps it for EndRoutine,
    // which closes the scopes from there.
    const int first = table.Records.Count();
    for (std::string_view parameter : parameters) Name(line, parameter, tk::Parameter);
    return first;
  }
  void EndRoutine(int first, TextPosition end) {
    CloseScopes(table, first, end);
    // Has to match one Heading, or the names that follow would be recorded at the wrong depth.
    --routineDepth;
  }
};

}  // namespace

DeclarationTable ShapesTable() {
  const std::vector<std::string> lines = FixtureLines("navigator/Shapes.pas");
  Recorder r{lines, {}};
  const auto lastSemicolon = [&](int line) {
    const std::string& s = lines.at(static_cast<std::size_t>(line));
    // rfind counts from 0, so adding 2 gives the column behind the semicolon: in "end;" it is at
    // index 3 and the result is 5.
    return TextPosition{static_cast<std::int16_t>(s.rfind(';') + 2),
                        static_cast<std::int16_t>(line)};
  };

  AddUsedUnit(r.table, "Crt");
  r.Name(4, "Crt", tk::Uses);
  AddUsedUnit(r.table, "Dos");
  r.Name(4, "Dos", tk::Uses);

  r.Name(7, "TBase", tk::Type);
  // Fields and methods are recorded inside the object, its type name outside; the depth goes back
  // to 0 after the last member.
  r.recordDepth = 1;
  r.Name(8, "X", tk::Var);
  // An interface heading has no body, so its parameters go out of scope at the semicolon on the
  // same line.
  r.EndRoutine(r.Heading(9, "Draw", tk::Procedure, {"Color"}), lastSemicolon(9));
  r.recordDepth = 0;

  r.Name(11, "TCircle", tk::Type);
  r.recordDepth = 1;
  // The ancestor stands on the same line as TCircle but is already recorded at the object's depth.
  r.Name(11, "TBase", tk::Inherited);
  r.Name(12, "Radius", tk::Var);
  r.EndRoutine(r.Heading(13, "Draw", tk::Procedure, {"Color"}), lastSemicolon(13));
  r.recordDepth = 0;

  r.Name(15, "TPlain", tk::Type);
  r.recordDepth = 1;
  r.Name(16, "Size", tk::Var);
  r.EndRoutine(r.Heading(17, "Show", tk::Procedure, {}), lastSemicolon(17));
  r.recordDepth = 0;

  r.Name(21, "Count", tk::Var);
  r.EndRoutine(r.Heading(23, "Reset", tk::Procedure, {"N"}), lastSemicolon(23));

  // Recorded directly because Name would give it the token code of an identifier.
  RecordSymbol(r.table, tk::Implementation, "implementation",
               PositionAfter(lines, 25, "implementation"), tk::Implementation, 0, 0);
  r.Name(28, "Hidden", tk::Var);

  int first = r.Heading(30, "Reset", tk::Procedure, {"N"});
  r.Name(32, "Again", tk::Label);
  r.Name(34, "Count", tk::Var);
  r.Name(36, "Again", tk::Goto);
  r.EndRoutine(first, lastSemicolon(40));

  r.Marker("TCircle");
  r.EndRoutine(r.Heading(42, "Draw", tk::Procedure, {"Color"}), lastSemicolon(45));
  r.Marker("TPlain");
  r.EndRoutine(r.Heading(47, "Show", tk::Procedure, {}), lastSemicolon(50));

  // The depth in force when the scan first reads the line after each line (the look-ahead
  // runs one token ahead): a heading's line already counts its routine, and so do the
  // lines the look-ahead passes before an interface heading's depth drops; the line of
  // "with ... do" does not count its with yet.
  PrepareLineDepths(r.table, static_cast<int>(lines.size()));
  for (int line : {9, 13, 17, 23, 24, 25, 26}) StoreLineDepth(r.table, line, 1);
  for (int line = 30; line <= 51; ++line) StoreLineDepth(r.table, line, 1);
  // Must follow the loop, which has just stored 1 for this line too.
  StoreLineDepth(r.table, 39, 17);
  return r.table;
}

}  // namespace tolmar::test
