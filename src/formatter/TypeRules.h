// The rules for type definitions: arrays, sets, records and objects with their fields and
// variant parts, procedural types, enumerations and the rest.
#pragma once

namespace tolmar {

// A type definition beginning at the current token; ends at the token after it. A
// definition that would nest TypeDepth beyond 100 aborts with Nest_Error "Stack overflow".
void TypeDefinition();
// Passes a possibly dotted type name (unit, dot, type): the last name is then current.
void QualifiedTypeName();
// Passes the current token and a parenthesized list right after it, if there is one.
void SkipParenthesized();
// The fields, methods and visibility sections of a record or object body, up to its end.
void FieldList();
// A variant part (current token case inside a record) up to its end or closing ')'.
void VariantPart();
// The fields of one variant, from its '(' to its ')'.
void VariantFields();

}  // namespace tolmar
