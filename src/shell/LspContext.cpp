// Documents, positions and failures as every feature of the server reads them.
#include "shell/LspContext.h"

#include <limits>

#include "core/Abort.h"
#include "shell/LspText.h"

namespace tolmar {

OpenDocument& RequestDocument(LspContext& context, const Json& params) {
  const std::string uri = StringMember(ObjectMember(params, "textDocument"), "uri");
  OpenDocument* document = context.Documents.Find(uri);
  if (document == nullptr) throw InvalidParamsError{"The document " + uri + " is not open"};
  return *document;
}

namespace {

// Hands document back when why is empty, so the two functions below can look up, check and return
// in one expression. Otherwise it throws, and the request that asked is answered with why as its
// error message.
OpenDocument& Refused(OpenDocument& document, const std::string& why) {
  if (!why.empty()) throw RpcFailure{{RequestFailed, why, nullptr}};
  return document;
}

}  // namespace

OpenDocument& ReadableDocument(LspContext& context, const Json& params) {
  OpenDocument& document = RequestDocument(context, params);
  return Refused(document, document.Unreadable());
}

OpenDocument& WritableDocument(LspContext& context, const Json& params) {
  OpenDocument& document = RequestDocument(context, params);
  return Refused(document, document.Unwritable());
}

// The line is checked against the client's text, whose lines count from 0: in a text of 10 lines,
// 9 is the last accepted and 10 throws.
TextPosition DocumentPosition(const OpenDocument& document, const Json& position) {
  constexpr long long kAny = std::numeric_limits<int>::max();
  const long long line = NumberMember(position, "line", kAny);
  const long long character = NumberMember(position, "character", kAny);
  if (static_cast<std::size_t>(line) >= document.LineCount()) {
    throw InvalidParamsError{"Line " + std::to_string(line) + " is outside the document (" +
                             std::to_string(document.LineCount()) + " lines)"};
  }
  // The protocol counts UTF-16 units, the program's document one byte a character, so the column
  // has to be worked out from the client's own line.
  const std::size_t column = ColumnFromUtf16(document.Line(static_cast<std::size_t>(line)),
                                             static_cast<std::size_t>(character));
  return TextPosition{static_cast<std::int16_t>(column), static_cast<std::int16_t>(line)};
}

TextPosition RequestPosition(const OpenDocument& document, const Json& params) {
  return DocumentPosition(document, ObjectMember(params, "position"));
}

Json ProtocolPosition(const OpenDocument& document, int line, int column) {
  // Negative values are raised to 0 before the cast: -1 as std::size_t would be a huge index, and
  // the answer would carry a negative line, which the protocol does not allow.
  line = std::max(line, 0);
  column = std::max(column, 0);
  const auto index = static_cast<std::size_t>(line);
  const std::size_t character =
      index < document.LineCount() ? Utf16FromColumn(document.Line(index), column) : column;
  return {{"line", line}, {"character", character}};
}

Json ProtocolRange(const OpenDocument& document, int line0, int column0, int line1, int column1) {
  return {{"start", ProtocolPosition(document, line0, column0)},
          {"end", ProtocolPosition(document, line1, column1)}};
}

RpcFailure AbortFailure(LspContext& context) {
  // Taking the report removes it from the pending messages, so the client does not get it a second
  // time beside the error answer. Without a report, the abort's code and text, joined by " -- ",
  // serve as the message.
  std::string report = context.Messages.TakeFirstError();
  if (report.empty()) report = AbortCodeName(IsAborted()) + " -- " + AbortText();
  return RpcFailure{
      {RequestFailed, report, Json{{"code", AbortCodeName(IsAborted())}, {"reason", AbortText()}}}};
}

}  // namespace tolmar
