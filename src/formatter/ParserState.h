// The state of the one parser run that exists at a time, shared by the parser's rules and
// read by the output side.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/TextPosition.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

class TextDocument;
struct DeclarationTable;

// What a run produces: reformatted text, the declaration table, or one construct's extent.
enum class ParseMode : std::uint8_t { Reformat = 0, Traversal = 1, SelectBlock = 2 };

constexpr int NestingCapacity = 100;

// Reset at every run start; only the parser's rules change it during a run.
struct ParserState {
  ParseMode Mode = ParseMode::Reformat;
  TextDocument* Document = nullptr;     // the document being read
  DeclarationTable* Symbols = nullptr;  // the document's declaration table
  bool DeclareMode = true;              // in a declaration part, not a statement part
  bool InDeclarationList = false;       // inside a const/type/var/label/uses/exports list
  bool InInterface = false;             // between interface and implementation
  std::int16_t IndentLevel = 0;         // level handed to the output assembler
  std::array<TokenCode, NestingCapacity> NestingStack{};  // open constructs, innermost last
  std::int16_t NestingDepth = 0;                          // entries on NestingStack
  TextPosition LastPosition{};    // current position when the dispatcher was last entered
  std::int16_t TypeDepth = 0;     // type definitions being read; '^' is a pointer above 0
  std::int16_t RecordDepth = 0;   // record, object and variant parts being read
  std::int16_t RoutineDepth = 0;  // routine headings; +16 per open with in traversal runs
  std::string QualifiedPrefix;    // "TObj." in front of a method name (Traversal runs)
  // The token before the current one, as Advance (or a heading's name loop) left it. Its
  // position is kept in Traversal and SelectBlock runs only, the runs that read it.
  TokenCode PreviousCode = tk::None;
  TextPosition PreviousPosition{};
  // Set by the rule that has reached the end of the text (the text after the final "end."
  // written, or nothing left after an "end;") so that its own dispatcher frame adds no
  // closing blank line. That frame clears it: every frame around it adds its own.
  bool ReachedEndOfText = false;
};

// The run state. Other modules read it; tests may set fields to stage a situation.
ParserState& Parser();

// One type definition more or less being read: TypeDepth counts them, and the scanner is
// told whether one is open (there '^' and a letter is the pointer symbol).
void EnterTypeDefinition();
void LeaveTypeDefinition();

// Shorthands for the fields other modules consult most.
inline ParseMode RunMode() {
  return Parser().Mode;
}
inline TextDocument* RunDocument() {
  return Parser().Document;
}

}  // namespace tolmar
