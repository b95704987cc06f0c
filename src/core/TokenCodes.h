// The fixed token codes: a byte that indexes the token vocabulary, named for every code,
// with the ranges other modules test. The texts of the codes are the lexer's vocabulary.
#pragma once

#include <cstdint>

namespace tolmar {

using TokenCode = std::uint8_t;

// Every code by name. The numbering is part of the design: other modules test ranges.
namespace tk {
constexpr TokenCode None = 0, Blank = 1, Unknown = 2, Identifier = 3, StrLit = 4, NumLit = 5,
                    Enumerated = 6, Method = 7, Parameter = 8, UnaryPlus = 9, UnaryMinus = 10,
                    PComment = 11, BComment = 12, EndFile = 13, NewLine = 14, HTab = 15,
                    EndDot = 16, ElseIf = 17;
// Reserved words, alphabetical.
constexpr TokenCode And = 18, Asm = 19, Array = 20, Begin = 21, Case = 22, Const = 23,
                    Constructor = 24, Destructor = 25, Div = 26, Do = 27, Downto = 28, Else = 29,
                    End = 30, Exports = 31, File = 32, For = 33, Function = 34, Goto = 35, If = 36,
                    Implementation = 37, In = 38, Inherited = 39, Inline = 40, Interface = 41,
                    Label = 42, Library = 43, Mod = 44, Nil = 45, Not = 46, Object = 47, Of = 48,
                    Or = 49, Packed = 50, Procedure = 51, Program = 52, Record = 53, Repeat = 54,
                    Set = 55, Shl = 56, Shr = 57, String = 58, Then = 59, To = 60, Type = 61,
                    Unit = 62, Until = 63, Uses = 64, Var = 65, While = 66, With = 67, Xor = 68;
// Directives, alphabetical.
constexpr TokenCode Absolute = 69, Assembler = 70, Export = 71, External = 72, Far = 73,
                    Forward = 74, Index = 75, Interrupt = 76, Name = 77, Near = 78, Private = 79,
                    Public = 80, Resident = 81, Virtual = 82;
// Symbols.
constexpr TokenCode LeftParen = 83, RightParen = 84, LeftBracket = 85, RightBracket = 86,
                    Colon = 87, Semicolon = 88, Comma = 89, Period = 90, Plus = 91, Minus = 92,
                    Star = 93, Slash = 94, Caret = 95, At = 96, Dollar = 97, Hash = 98, Equal = 99,
                    Less = 100, Greater = 101, Quote = 102, NotEqual = 103, LessEqual = 104,
                    GreaterEqual = 105, Assign = 106, LeftParenDot = 107, DotRightParen = 108,
                    DotDot = 109;

constexpr TokenCode FirstReserved = 18, LastReserved = 68;
constexpr TokenCode FirstDirective = 69, LastDirective = 82;
constexpr TokenCode FirstSymbol = 83, LastSymbol = 109;
}  // namespace tk

constexpr bool IsReservedWord(TokenCode c) {
  return c >= tk::FirstReserved && c <= tk::LastReserved;
}
constexpr bool IsDirective(TokenCode c) {
  return c >= tk::FirstDirective && c <= tk::LastDirective;
}
constexpr bool IsSymbol(TokenCode c) {
  return c >= tk::FirstSymbol && c <= tk::LastSymbol;
}
// Tokens that need a blank between them when adjacent: identifiers, numbers, words.
constexpr bool IsWordLike(TokenCode c) {
  return c == tk::Identifier || c == tk::NumLit || (c >= tk::ElseIf && c <= tk::LastDirective);
}

}  // namespace tolmar
