// The client's documents as the windows of the navigation commands.
#include "shell/LspNavigationHost.h"

#include "core/StringHelpers.h"
#include "document/TextDocument.h"

namespace tolmar {

// Lets navigation commands work on the client's open documents: a lookup tries the store first,
// then the units loaded during this request. The host borrows the store and the current document,
// which must outlive it, but owns the loaded units, so pointers to those end with it.
LspNavigationHost::LspNavigationHost(DocumentStore& documents, OpenDocument& current,
                                     std::optional<std::string> searchPath)
    : documents_(documents), current_(current.Document.get()), searchPath_(std::move(searchPath)) {}

TextDocument* LspNavigationHost::FindEditorDocument(const std::string& fileName) {
  if (TextDocument* open = documents_.FindByFileName(fileName)) return open;
  for (const std::unique_ptr<TextDocument>& document : loaded_) {
    if (SameText(document->FileName, fileName)) return document.get();
  }
  return nullptr;
}

bool LspNavigationHost::OpenEditorWindow(std::unique_ptr<TextDocument> document,
                                         const std::string& fileName) {
  document->FileName = fileName;
  // Taken before the move below empties document; the object itself keeps its address.
  current_ = document.get();
  loaded_.push_back(std::move(document));
  return true;
}

std::string LspNavigationHost::UnitSearchPath() {
  return searchPath_ ? *searchPath_ : NavigationHost::UnitSearchPath();
}

}  // namespace tolmar
