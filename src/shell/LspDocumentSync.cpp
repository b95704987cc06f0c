// The document store kept in step with the client's full texts.
#include "shell/LspDocumentSync.h"

#include <limits>

#include "core/Abort.h"

namespace tolmar {
namespace {

constexpr long long kAnyVersion = std::numeric_limits<long long>::max();

// A version that is missing or null counts as 0, the value a new OpenDocument starts with.
long long Version(const Json& textDocument) {
  if (!textDocument.contains("version") || textDocument["version"].is_null()) return 0;
  return NumberMember(textDocument, "version", kAnyVersion);
}

}  // namespace

void DidOpen(LspContext& context, const Json& params) {
  const Json& textDocument = ObjectMember(params, "textDocument");
  const std::string uri = StringMember(textDocument, "uri");
  std::string text = StringMember(textDocument, "text");
  context.Documents.Open(uri, Version(textDocument), std::move(text));
}

void DidChange(LspContext& context, const Json& params) {
  const Json& textDocument = ObjectMember(params, "textDocument");
  const std::string uri = StringMember(textDocument, "uri");
  // With no changes to take, the text and the version both stay as they were.
  if (!params.contains("contentChanges") || !params["contentChanges"].is_array() ||
      params["contentChanges"].empty()) {
    return;
  }
  // Each whole-text change replaces everything before it, so of three changes only the third
  // matters.
  const Json& change = params["contentChanges"].back();
  // The text of a change with a range is only the replaced piece; stored as a whole text it would
  // wipe out the rest of the document.
  if (!change.is_object() || change.contains("range")) {
    ShowMessageBox("Only whole-text changes are taken; " + uri + " was not updated",
                   KindError | ButtonOK, AnswerOK);
    return;
  }
  // For a uri that is not open, Change returns false and stores nothing.
  context.Documents.Change(uri, Version(textDocument), StringMember(change, "text"));
}

void DidClose(LspContext& context, const Json& params) {
  context.Documents.Close(StringMember(ObjectMember(params, "textDocument"), "uri"));
}

}  // namespace tolmar
