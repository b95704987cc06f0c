// The client's documents as the windows of the navigation commands.
#include "shell/LspNavigationHost.h"

#include "core/StringHelpers.h"
#include "document/TextDocument.h"

namespace tolmar {

LspNavigationHost::LspNavigationHost(DocumentStore& documents, OpenDocument& current,
                                     std::optional<std::string> searchPath)
    : documents_(documents), current_(current.Document.get()), searchPath_(std::move(searchPath)) {}

TextDocument* LspNavigationHost::DocumentOf(const std::string& fileName) {
  if (TextDocument* open = documents_.FindByFileName(fileName)) return open;
  for (const std::unique_ptr<TextDocument>& document : loaded_) {
    if (SameText(document->FileName, fileName)) return document.get();
  }
  return nullptr;
}

TextDocument* LspNavigationHost::FindEditorDocument(const std::string& fileName) {
  return DocumentOf(fileName);
}

bool LspNavigationHost::OpenEditorWindow(std::unique_ptr<TextDocument> document,
                                         const std::string& fileName) {
  document->FileName = fileName;
  current_ = document.get();
  loaded_.push_back(std::move(document));
  return true;
}

void LspNavigationHost::MoveCursorTo(std::int16_t column, std::int16_t line) {
  if (current_ != nullptr) current_->PlaceCursor(column, line);
}

void LspNavigationHost::RefreshCursorLine() {
  if (current_ != nullptr) MoveCursorTo(current_->Cursor.Column, current_->Cursor.Line);
}

std::string LspNavigationHost::UnitSearchPath() {
  return searchPath_ ? *searchPath_ : NavigationHost::UnitSearchPath();
}

bool LspNavigationHost::CurrentEditorPosition(std::string& fileName, TextPosition& cursor) {
  if (current_ == nullptr) return false;
  fileName = current_->FileName;
  cursor = current_->Cursor;
  return true;
}

bool LspNavigationHost::FocusEditorAt(const std::string& fileName, std::int16_t column,
                                      std::int16_t line) {
  TextDocument* document = DocumentOf(fileName);
  if (document == nullptr) return false;
  current_ = document;
  MoveCursorTo(column, line);
  return true;
}

}  // namespace tolmar
