// Select Block around a position: every construct that holds it, innermost first.
#include "shell/LspSelectionRanges.h"

#include <algorithm>
#include <vector>

#include "core/Abort.h"
#include "core/TextPositionOrder.h"
#include "formatter/ParserCore.h"
#include "formatter/RunControl.h"
#include "lexer/Scanner.h"
#include "navigator/NavigationMenu.h"
#include "navigator/SelectBlockCommand.h"
#include "shell/LspNavigationHost.h"
#include "style/StyleSettings.h"

namespace tolmar {
namespace {

// A selected construct: its first character and the place just after its last.
struct Block {
  TextPosition Start;
  TextPosition End;
};

// Where the selectable keywords of the document begin, in order, by one scan of its
// tokens (comments and literals are no keywords).
std::vector<TextPosition> SelectableKeywords(TextDocument& document) {
  std::vector<TextPosition> starts;
  StartRun(document, "", ParseMode::SelectBlock, LoadRunStyle());
  if (IsAborted() != AbortCode::No) return starts;
  while (IsAborted() == AbortCode::No && CurrentCode() != tk::EndFile) {
    const Token& token = CurrentToken();
    if (IsSelectableKeyword(token.Code)) {
      const int start = token.Position.Column - 1 - static_cast<int>(token.Text.size());
      starts.push_back({static_cast<std::int16_t>(start), token.Position.Line});
    }
    NextToken();
  }
  FinishRun();
  return starts;
}

// The construct Select Block measures from the keyword at start; nothing when the run
// that measures it aborted.
std::optional<Block> Measure(LspNavigationHost& host, TextDocument& document, TextPosition start) {
  document.PlaceCursor(start.Column, start.Line);
  if (!SelectBlockMenuCommand(host) || !document.HasSelection()) return std::nullopt;
  const TextPosition end{static_cast<std::int16_t>(document.SelEnd.Column + 1),
                         document.SelEnd.Line};
  return Block{document.SelStart, end};
}

bool Holds(const Block& block, TextPosition position) {
  return PosLessOrEqual(block.Start, position) && PosLessOrEqual(position, block.End);
}

// The protocol's SelectionRange of a chain of blocks, outermost first: the innermost, with
// each next one out as its parent; an empty range at the position when the chain is empty.
Json SelectionRange(const OpenDocument& open, const std::vector<Block>& chain, TextPosition at) {
  if (chain.empty())
    return {{"range", ProtocolRange(open, at.Line, at.Column, at.Line, at.Column)}};
  Json range;
  for (const Block& block : chain) {
    Json inner = {{"range", ProtocolRange(open, block.Start.Line, block.Start.Column,
                                          block.End.Line, block.End.Column)}};
    if (!range.is_null()) inner["parent"] = std::move(range);
    range = std::move(inner);
  }
  return range;
}

}  // namespace

RpcAnswer SelectionRanges(LspContext& context, const Json& params) {
  OpenDocument& open = ReadableDocument(context, params);
  if (!params.contains("positions") || !params["positions"].is_array()) {
    throw InvalidParamsError{"Missing array member 'positions'"};
  }
  std::vector<TextPosition> positions;
  for (const Json& position : params["positions"])
    positions.push_back(DocumentPosition(open, position));

  TextDocument& document = *open.Document;
  const std::vector<TextPosition> keywords = SelectableKeywords(document);
  LspNavigationHost host(context.Documents, open, context.SearchPath);
  std::vector<std::optional<Block>> blocks(keywords.size());
  std::vector<bool> measured(keywords.size(), false);
  Json result = Json::array();
  for (const TextPosition position : positions) {
    std::vector<Block> chain;  // outermost first
    for (std::size_t k = 0; k < keywords.size() && PosLessOrEqual(keywords[k], position); ++k) {
      if (!measured[k]) {
        blocks[k] = Measure(host, document, keywords[k]);
        measured[k] = true;
      }
      if (!blocks[k] || !Holds(*blocks[k], position)) continue;
      if (chain.empty() || Holds(chain.back(), blocks[k]->Start)) chain.push_back(*blocks[k]);
    }
    result.push_back(SelectionRange(open, chain, position));
  }
  context.Messages.Take();  // the reports of constructs that could not be measured
  AbortRun(AbortCode::No, "selection");
  return result;
}

}  // namespace tolmar
