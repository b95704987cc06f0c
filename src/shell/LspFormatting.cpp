// textDocument/formatting: the reformatted text as one edit of the whole document.
#include "shell/LspFormatting.h"

#include "shell/LspText.h"
#include "shell/ReformatInMemory.h"
#include "shell/TextLines.h"

namespace tolmar {
namespace {

// The reformatted lines, each ended by the line end the client's text uses.
std::string ClientText(const std::string& reformatted, std::string_view lineEnd) {
  // Every line gets the line end, the last one too: lines "a" and "b" with CR LF become "a", CR
  // LF, "b", CR LF.
  std::string bytes;
  for (const std::string& line : SplitTextLines(reformatted)) {
    bytes += line;
    bytes += lineEnd;
  }
  return ProtocolTextFromBytes(bytes);
}

RpcError AbortError(const ReformatResult& result) {
  // The first message becomes the error's text and the others its notes: of A, B and C, A is the
  // report and B and C are the notes.
  std::string report = result.Messages.empty() ? std::string() : result.Messages.front();
  if (report.empty()) report = AbortCodeName(result.Code) + " -- " + result.Reason;
  Json notes = Json::array();
  for (std::size_t i = 1; i < result.Messages.size(); ++i) notes.push_back(result.Messages[i]);
  return {RequestFailed, report,
          Json{{"line", result.Line},
               {"code", AbortCodeName(result.Code)},
               {"reason", result.Reason},
               {"notes", notes}}};
}

}  // namespace

RpcAnswer FormatDocument(LspContext& context, const Json& params) {
  // The edit replaces the whole text, so a document that was cut or holds unmappable characters is
  // refused here, before anything is reformatted.
  OpenDocument& document = WritableDocument(context, params);
  const ReformatResult result = ReformatInMemory(*document.Document);
  if (!result.Done) return AbortError(result);
  const std::string newText = ClientText(result.Text, FirstLineEnd(document.Text));
  // Line ends are compared too, so a text with mixed ones gets an edit even if its lines stay the
  // same. An empty list leaves the client's document untouched.
  if (newText == document.Text) return Json::array();
  const std::size_t lastLine = document.LineCount() - 1;
  const Json range = {
      {"start", {{"line", 0}, {"character", 0}}},
      {"end",
       {{"line", lastLine}, {"character", Utf16FromColumn(document.Line(lastLine), SIZE_MAX)}}}};
  return Json::array({{{"range", range}, {"newText", newText}}});
}

}  // namespace tolmar
