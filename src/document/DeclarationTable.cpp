// Clearing and filling the declaration table.
#include "document/DeclarationTable.h"

#include "core/Abort.h"
#include "core/StringHelpers.h"

namespace tolmar {

std::string MaxItemsText(const char* what) {
  return NumberToText(MaxListItems) + " max " + what;
}

void ClearSymbols(DeclarationTable& table) {
  table.Records.Clear();
  table.UsedUnits.Clear();
  // With the flag down, StoreLineDepth ignores its calls and LineDepthAt gives 0 until
  // PrepareLineDepths runs again.
  table.HasLineDepths = false;
  table.LineDepths.clear();
}

void CloseScopes(DeclarationTable& table, int first, TextPosition endPosition) {
  for (int i = first < 0 ? 0 : first; i < table.Records.Count(); ++i) {
    // A record closed earlier keeps its end, so inner scopes must be closed before the outer call
    // that covers them too.
    if (table.Records[i].ScopeEnd == OpenScope) table.Records[i].ScopeEnd = endPosition;
  }
}

void AddUsedUnit(DeclarationTable& table, std::string_view name) {
  // Names are not compared with those already listed, so a unit named twice takes two entries.
  if (!table.UsedUnits.Append(std::string(name.substr(0, MaxStringLength)))) {
    AbortRun(AbortCode::Memory, MaxItemsText("used units"));
  }
}

void PrepareLineDepths(DeclarationTable& table, int lineCount) {
  table.HasLineDepths = true;
  // Assigning also zeroes depths left from an earlier run; a negative count gives an empty array.
  table.LineDepths.assign(static_cast<std::size_t>(lineCount < 0 ? 0 : lineCount), 0);
}

void StoreLineDepth(DeclarationTable& table, int line, std::int16_t routineDepth) {
  if (!table.HasLineDepths || line < 0 || line >= static_cast<int>(table.LineDepths.size())) {
    return;
  }
  // A depth of 18 is stored whole and reads as routine depth 2 inside one with statement (16 + 2).
  table.LineDepths[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(routineDepth & 0xFF);
}

std::uint8_t LineDepthAt(const DeclarationTable& table, int line) {
  if (!table.HasLineDepths || line < 0 || line >= static_cast<int>(table.LineDepths.size())) {
    return 0;
  }
  return table.LineDepths[static_cast<std::size_t>(line)];
}

}  // namespace tolmar
