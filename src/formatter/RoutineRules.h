// The rules for routine headings (procedure, function, constructor, destructor), their
// directives and their bodies.
#pragma once

#include "lexer/TokenVocabulary.h"

namespace tolmar {

// A heading whose keyword (code keyword) is current, with its directives and, outside
// interface parts and declaration lists, its local declarations and block. The scopes of
// the names declared since the routine's own name end at its last token.
void RoutineHeading(TokenCode keyword);
// Passes the keyword and a dotted method name: the routine's name is then current and, in
// Traversal runs (the runs that record it), QualifiedPrefix holds the object type and dot in
// front of it.
void ReadQualifiedName();
// Passes the routine's name and its formal parameters.
void ParameterList();
// The local declarations and the begin .. end block of a routine.
void RoutineBody(TokenCode keyword);

}  // namespace tolmar
