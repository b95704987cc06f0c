// The scanner's state and the two-token window over a document's lines.
#include "lexer/Scanner.h"

namespace tolmar {

namespace {

struct ScannerState {
  std::int16_t scanLineIndex = -1;
};

ScannerState state;

}  // namespace

std::int16_t ScanLineIndex() {
  return state.scanLineIndex;
}

}  // namespace tolmar
