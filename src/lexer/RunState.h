// The state of the current parser run that capitalization and the output assembler
// read. The parser keeps these values current; the lexical layer only reads them.
#pragma once

#include <cstdint>

namespace tolmar {

// What a parser run produces: reformatted text, the declaration table, or a selection.
enum class ParseMode : std::uint8_t { Reformat = 0, Traversal = 1, SelectBlock = 2 };

struct RunState {
  ParseMode Mode = ParseMode::Reformat;
  // Indentation level of the lines the output writes.
  std::int16_t IndentLevel = 0;
  // A declaration section list is being read: the token output makes no line breaks.
  bool InDeclarationList = false;
  // Between 'interface' and 'implementation'.
  bool InInterface = false;
  // Entries on the parser's nesting stack; break lines are written only at depth 0.
  std::int16_t NestingDepth = 0;
};

// The one run state of the program.
RunState& CurrentRun();

inline bool IsReformatRun() {
  return CurrentRun().Mode == ParseMode::Reformat;
}

}  // namespace tolmar
