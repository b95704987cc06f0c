// Filling the declaration table during a traversal run.
#include "document/DeclarationTable.h"

#include "core/StringHelpers.h"
#include "core/Abort.h"

namespace tolmar {

namespace {

// Codes that can never name a declaration: the reserved words but implementation (37),
// which marks the end of the interface part, and the punctuation.
bool CannotBeDeclared(TokenCode code) {
  return (IsReservedWord(code) && code != tk::Implementation) || IsSymbol(code);
}

std::string MaxItemsText(const char* what) {
  return NumberToText(MaxListItems) + " max " + what;
}

}  // namespace

void ClearSymbols(DeclarationTable& table) {
  table.Records.Clear();
  table.UsedUnits.Clear();
  table.HasLineDepths = false;
  table.LineDepths.clear();
}

void RecordSymbol(DeclarationTable& table, TokenCode code, std::string_view text,
                  TextPosition position, TokenCode kind, std::int16_t recordDepth,
                  std::int16_t routineDepth) {
  if (CannotBeDeclared(code)) {
    AbortRun(AbortCode::Unexpected_Token, TokenText(code));
    return;
  }
  SymbolRecord record;
  record.Name = UpperCased(text.substr(0, MaxStringLength));
  if (kind == tk::Inherited && !record.Name.empty()) {
    record.Name[0] = static_cast<char>(~static_cast<unsigned char>(record.Name[0]));
  }
  record.Code = code;
  record.Kind = kind;
  record.Position = position;
  record.ScopeEnd = OpenScope;
  record.RecordDepth = recordDepth;
  record.RoutineDepth = static_cast<std::uint8_t>(routineDepth & 0xFF);
  record.Reserved = -1;
  if (!table.Records.Append(std::move(record))) {
    AbortRun(AbortCode::Memory, MaxItemsText("declarations"));
  }
}

void CloseScopes(DeclarationTable& table, int first, TextPosition endPosition) {
  for (int i = first < 0 ? 0 : first; i < table.Records.Count(); ++i) {
    if (table.Records[i].ScopeEnd == OpenScope) table.Records[i].ScopeEnd = endPosition;
  }
}

void AddUsedUnit(DeclarationTable& table, std::string_view name) {
  if (!table.UsedUnits.Append(std::string(name.substr(0, MaxStringLength)))) {
    AbortRun(AbortCode::Memory, MaxItemsText("used units"));
  }
}

void PrepareLineDepths(DeclarationTable& table, int lineCount) {
  table.HasLineDepths = true;
  table.LineDepths.assign(static_cast<std::size_t>(lineCount < 0 ? 0 : lineCount), 0);
}

void StoreLineDepth(DeclarationTable& table, int line, std::int16_t routineDepth) {
  if (!table.HasLineDepths || line < 0 || line >= static_cast<int>(table.LineDepths.size())) {
    return;
  }
  table.LineDepths[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(routineDepth & 0xFF);
}

std::uint8_t LineDepthAt(const DeclarationTable& table, int line) {
  if (!table.HasLineDepths || line < 0 || line >= static_cast<int>(table.LineDepths.size())) {
    return 0;
  }
  return table.LineDepths[static_cast<std::size_t>(line)];
}

}  // namespace tolmar
