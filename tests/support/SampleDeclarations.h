// The declaration table of the Shapes unit fixture, recorded the way a traversal run
// records it, for tests of the lookups and of the cache file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/TextPosition.h"
#include "document/DeclarationTable.h"

namespace tolmar::test {

// The lines of a fixture file under TOLMAR_FIXTURES (line ends of any kind).
std::vector<std::string> FixtureLines(std::string_view relativeName);

// The position a token ending with the nth occurrence (1-based) of text on line has: the
// 1-based column just past its last character.
TextPosition PositionAfter(const std::vector<std::string>& lines, int line, std::string_view text,
                           int nth = 1);

// Record indexes of the Shapes table.
namespace shapes {
enum : int {
  Crt,
  Dos,
  TBase,
  BaseX,
  BaseDraw,
  BaseDrawColor,
  TCircle,
  CircleAncestor,
  CircleRadius,
  CircleDraw,
  CircleDrawColor,
  TPlain,
  PlainSize,
  PlainShow,
  GlobalCount,
  ResetHeading,
  ResetHeadingN,
  Implementation,
  Hidden,
  ResetBody,
  ResetN,
  AgainLabel,
  LocalCount,
  AgainStatement,
  CircleMarker,
  CircleDrawBody,
  CircleDrawBodyColor,
  PlainMarker,
  PlainShowBody,
  RecordCount
};
}  // namespace shapes

// The table of navigator/Shapes.pas as a traversal run records it, recorded by hand with
// the parser's depths; the line depths mark routines (1) and the with statement's body (17).
DeclarationTable ShapesTable();

}  // namespace tolmar::test
