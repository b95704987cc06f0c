// What the features of the language server share: the open documents, the messages shown
// while a request is served (the server sends them to the client), the client's options.
#pragma once

#include <optional>
#include <string>

#include "core/TextPosition.h"
#include "shell/JsonRpc.h"
#include "shell/LspDocuments.h"
#include "shell/LspMessages.h"

namespace tolmar {

struct LspContext {
  DocumentStore Documents;
  LspMessageHost Messages;
  // The client's initializationOptions.searchPath: the directories (';'-separated) where
  // the units a source uses are looked for, instead of the preference file's SearchPath.
  std::optional<std::string> SearchPath;
};

// The open document that params.textDocument.uri names; InvalidParams when it names none.
OpenDocument& RequestDocument(LspContext& context, const Json& params);
// The same, refused with RequestFailed when the program's document does not hold the
// whole text (a feature that reads it: symbols, navigation).
OpenDocument& ReadableDocument(LspContext& context, const Json& params);
// The same, also refused when the program's document cannot stand for the text in an edit
// (formatting).
OpenDocument& WritableDocument(LspContext& context, const Json& params);

// The document position (0-based line, character index) of params.position; InvalidParams
// for a line outside the text. A character past the line's end means its end.
TextPosition RequestPosition(const OpenDocument& document, const Json& params);
TextPosition DocumentPosition(const OpenDocument& document, const Json& position);

// Protocol positions and ranges (UTF-16 offsets) of document positions of an open
// document; for a line outside its text, the column itself.
Json ProtocolPosition(const OpenDocument& document, int line, int column);
Json ProtocolRange(const OpenDocument& document, int line0, int column0, int line1, int column1);

// A failure of the program's own run (an abort), with the report it showed: the error a
// request answers with. Takes the report out of the pending messages.
RpcFailure AbortFailure(LspContext& context);

}  // namespace tolmar
