// Recording a declared name in the declaration table during a traversal run.
#include "formatter/DeclarationRecording.h"

#include "core/Abort.h"
#include "core/GrowableList.h"
#include "core/StringHelpers.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

namespace {

// Codes that can never name a declaration: the reserved words but implementation (37),
// which marks the end of the interface part, and the punctuation.
bool CannotBeDeclared(TokenCode code) {
  return (IsReservedWord(code) && code != tk::Implementation) || IsSymbol(code);
}

}  // namespace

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

}  // namespace tolmar
