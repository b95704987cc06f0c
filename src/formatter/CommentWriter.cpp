// Placing comments, kept tabs and kept blank lines in the output lines.
#include "formatter/CommentWriter.h"

#include "core/Abort.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

// Outside reformat runs, and once a run has aborted, WriteComment returns before it touches the
// output.
bool Writing() {
  return RunMode() == ParseMode::Reformat && IsAborted() == AbortCode::No;
}

}  // namespace

bool IsDirectiveComment(std::string_view text) {
  return text.starts_with("{$") || text.starts_with("(*$") || text == Style().AsIsBegin.View() ||
         text == Style().AsIsEnd.View();
}

void WriteComment(const CommentBlock& block) {
  if (!Writing() || block.TextLines.empty()) return;
  const std::int16_t level = Parser().IndentLevel;
  if (block.AloneBefore) FlushLine(level);
  if (block.TextLines.size() == 1) {
    const std::string& line = block.TextLines.front();
    AppendText(line, PlainText);
    // Tested before AloneAfter, so a directive ends its line even when that flag is false; a plain
    // comment with the flag false stays in the pending line.
    if (IsDirectiveComment(line)) {
      FlushLine(0);
    } else if (block.AloneAfter) {
      FlushLine(level);
    }
    return;
  }
  // Sends pending code out at its own indent first; otherwise the first comment line would join it
  // and both would go to column 0.
  FlushLine(level);
  for (const std::string& line : block.TextLines) {
    AppendText(line, PlainText);
    SetTrimPieces(false);
    FlushLine(0);
  }
}

}  // namespace tolmar
