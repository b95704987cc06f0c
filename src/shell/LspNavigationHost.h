// The navigation host of the language server: the client's open documents stand for the
// editor windows, the request's document is the current one, and a unit a search loads
// stays with the host for the request.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigator/NavigationHost.h"
#include "shell/LspDocuments.h"

namespace tolmar {

class LspNavigationHost : public NavigationHost {
 public:
  // current is the request's document; searchPath, when given, replaces the style's
  // SearchPath for the unit lookup.
  LspNavigationHost(DocumentStore& documents, OpenDocument& current,
                    std::optional<std::string> searchPath);

  // The document shown under fileName: an open one, or one a search loaded; nullptr.
  TextDocument* DocumentOf(const std::string& fileName);

  TextDocument* CurrentDocument() override { return current_; }
  TextDocument* FindEditorDocument(const std::string& fileName) override;
  bool OpenEditorWindow(std::unique_ptr<TextDocument> document,
                        const std::string& fileName) override;
  void MoveCursorTo(std::int16_t column, std::int16_t line) override;
  void RefreshCursorLine() override;
  void UpdateStatusLine() override {}
  void ShowBusyCursor(bool) override {}
  std::string UnitSearchPath() override;
  bool CurrentEditorPosition(std::string& fileName, TextPosition& cursor) override;
  bool FocusEditorAt(const std::string& fileName, std::int16_t column, std::int16_t line) override;

 private:
  DocumentStore& documents_;
  TextDocument* current_;
  std::optional<std::string> searchPath_;
  std::vector<std::unique_ptr<TextDocument>> loaded_;
};

}  // namespace tolmar
