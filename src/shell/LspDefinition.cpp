// textDocument/definition through the desktop's Definition command.
#include "shell/LspDefinition.h"

#include <algorithm>

#include "core/CharacterClasses.h"
#include "navigator/NavigationMenu.h"
#include "shell/FileUri.h"
#include "shell/LspNavigationHost.h"

namespace tolmar {
namespace {

// The column just past the identifier that begins at start.
int NameEnd(const TextDocument& document, TextPosition start) {
  const std::string_view line = document.GetLine(start.Line);
  std::size_t end = static_cast<std::size_t>(std::max<int>(start.Column, 0));
  while (end < line.size() && IsIdentifierChar(static_cast<unsigned char>(line[end]))) ++end;
  return static_cast<int>(end);
}

// The Location of the name that begins at start in document: in the client's document
// open when there is one, else in the file, read as code page 437 (one UTF-16 unit a byte).
Json NameLocation(const OpenDocument* open, const std::string& fileName,
                  const TextDocument& document, TextPosition start) {
  const int end = NameEnd(document, start);
  if (open != nullptr) {
    return {{"uri", open->Uri},
            {"range", ProtocolRange(*open, start.Line, start.Column, start.Line, end)}};
  }
  return {{"uri", UriFromFileName(fileName)},
          {"range",
           {{"start", {{"line", start.Line}, {"character", start.Column}}},
            {"end", {{"line", start.Line}, {"character", end}}}}}};
}

}  // namespace

RpcAnswer DefinitionLocation(LspContext& context, const Json& params) {
  OpenDocument& open = ReadableDocument(context, params);
  const TextPosition position = RequestPosition(open, params);
  LspNavigationHost host(context.Documents, open, context.SearchPath);
  open.Document->PlaceCursor(position.Column, position.Line);
  const std::optional<FoundDeclaration> found = DefinitionMenuCommand(host);
  if (!found) return Json(nullptr);  // the command's message goes to the client
  // A declaration in the request's own document (which may have no file at all).
  if (found->FileName == open.Document->FileName) {
    return NameLocation(&open, open.FileName, *open.Document, found->NameStart);
  }
  const TextDocument* target = host.FindEditorDocument(found->FileName);
  if (target == nullptr) return Json(nullptr);
  return NameLocation(context.Documents.FindOpenFile(found->FileName), found->FileName, *target,
                      found->NameStart);
}

}  // namespace tolmar
