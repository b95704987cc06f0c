// The lookups that read a declaration table: the definition of a name at a position, the
// counterpart of a routine heading, the target of a label, the method around a position,
// and a name in the interface part of another unit. None reports anything; "not found"
// is -1 or an empty result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/TextPosition.h"
#include "document/DeclarationTable.h"

namespace tolmar {

// Records whose RecordDepth is above this limit are no candidates of the visible-name
// and unit searches: 128 in relaxed mode, 0 otherwise. Set by the Definition command and
// kept until the next one sets it.
std::uint8_t SearchDepthLimit();
void SetSearchDepthLimit(std::uint8_t limit);

// Index of the first used unit equal to name ignoring case, -1 if none.
int UnitIndex(const DeclarationTable& table, std::string_view name);
// The unit name at index i (0 <= i < UsedUnits.Count()).
const std::string& UnitNameAt(const DeclarationTable& table, int i);

// True when position lies in record i's scope, from its Position to its ScopeEnd.
bool InScope(const DeclarationTable& table, int i, TextPosition position);

// False without an implementation marker (code Implementation); otherwise whether position is at or
// before the first such marker.
bool InInterfacePart(const DeclarationTable& table, TextPosition position);

// The declaration that name at position refers to in the current document: the record
// itself (or its counterpart) when position is a declaration of name, a member of the
// enclosing method's object type, or else the latest visible declaration. position's
// column is the 1-based column just past the designator's first identifier. -1 if none.
int FindDefinition(const DeclarationTable& table, std::string_view name, TextPosition position);

// From the routine name at record i to its counterpart: the implementation of an interface
// or forward heading, or of a method declared in an object type; i when there is none.
int FindMatchingRoutine(const DeclarationTable& table, int i);

// From the declared label at record i to its statement label at the same routine depth
// within the label's scope; i when there is none.
int FindLabelTarget(const DeclarationTable& table, int i);

struct EnclosingMethod {
  std::string ObjectName;    // empty when position is in no method implementation
  std::string AncestorName;  // empty when the object type names no ancestor here
  int ObjectIndex = -1;      // the object type's declaration, -1 when not in this table
};

// The method implementation that contains position, with its object type and ancestor.
EnclosingMethod FindEnclosingMethod(const DeclarationTable& table, TextPosition position);

// A field or method of the object type whose method implementation contains position
// (never a parameter of a method heading); -1 if none.
int FindInObject(const DeclarationTable& table, std::string_view name, TextPosition position);

// name among the interface declarations of another unit's table whose scope never closed
// (no parameters or locals); -1 if none.
int FindInUnit(const DeclarationTable& table, std::string_view name);

}  // namespace tolmar
