// The declaration table of one document: every name a traversal run declares, in source
// order, the units the source uses and the routine depth in force at the end of each line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/GrowableList.h"
#include "core/TextPosition.h"
#include "core/TokenCodes.h"

namespace tolmar {

// The scope end of a name whose scope has not been closed.
inline constexpr TextPosition OpenScope{32767, 32767};

// One declared name.
struct SymbolRecord {
  // Upper case, at most 255 characters. An ancestor (kind Inherited) has its first character
  // stored with all bits inverted, so that no name search ever matches it.
  std::string Name;
  // The token code of the name: Identifier, a directive word used as a name (Absolute ..
  // Virtual), Implementation for the implementation marker, None for a method marker.
  TokenCode Code = 0;
  // The declaring construct as a token code: Enumerated (enumeration constant), Method
  // (method marker), Parameter, Const, Constructor/Destructor/Function/Procedure (routine),
  // Goto (statement label), Implementation (implementation marker), Inherited (ancestor),
  // Label (declared label), Type, Uses (used unit), Var (variable or field).
  TokenCode Kind = 0;
  // Line 0-based, column 1-based just past the name; (-1, -1) for a method marker.
  TextPosition Position{};
  // The last position at which the name is visible.
  TextPosition ScopeEnd = OpenScope;
  // 0 outside record and object types.
  std::int16_t RecordDepth = 0;
  // Enclosing routine headings, plus 16 for each enclosing with statement.
  std::uint8_t RoutineDepth = 0;
  std::int16_t Reserved = -1;

  friend bool operator==(const SymbolRecord&, const SymbolRecord&) = default;
};

// The table a document owns (its Symbols). A new table has room for 10 records and 10
// unit names, each list growing by 10, and no line depths.
struct DeclarationTable {
  static constexpr int InitialCapacity = 10;
  static constexpr int InitialGrowthStep = 10;

  GrowableList<SymbolRecord> Records{InitialCapacity, InitialGrowthStep};
  // Unit names (at most 255 characters each) in the order of the uses clauses.
  GrowableList<std::string> UsedUnits{InitialCapacity, InitialGrowthStep};
  // One byte per document line: low four bits the routine depth of that line, upper bits
  // 16 times the depth of enclosing with statements. Absent until prepared.
  bool HasLineDepths = false;
  std::vector<std::uint8_t> LineDepths;

  friend bool operator==(const DeclarationTable&, const DeclarationTable&) = default;
};

// Removes every record, every unit name and the line depths (absent again). The room of
// the lists stays.
void ClearSymbols(DeclarationTable& table);

// Filling the table; the parser calls these in traversal runs only (RecordSymbol, which
// names a refused token by its vocabulary text, is the formatter's: DeclarationRecording).

// The abort text of a list of the table that is full: "16380 max <what>".
std::string MaxItemsText(const char* what);

// Every record from index first on whose scope is still open gets endPosition as its end.
void CloseScopes(DeclarationTable& table, int first, TextPosition endPosition);

// Appends a unit name (cut to 255 characters); a full list aborts the run with Memory.
void AddUsedUnit(DeclarationTable& table, std::string_view name);

// LineDepths := lineCount zero bytes (present even when lineCount is 0).
void PrepareLineDepths(DeclarationTable& table, int lineCount);

// Stores the low byte of routineDepth as the depth of line; lines outside the prepared
// array are ignored. The scanner calls it with line a - 1 when it first reads line a.
void StoreLineDepth(DeclarationTable& table, int line, std::int16_t routineDepth);

// The depth byte of line; 0 for a line outside the array or when there is none.
std::uint8_t LineDepthAt(const DeclarationTable& table, int line);

}  // namespace tolmar
