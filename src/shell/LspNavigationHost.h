// The navigation host of the language server: the client's open documents stand for the
// editor windows, the request's document is the current one, and a unit a search loads
// stays with the host for the request.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigator/DocumentNavigationHost.h"
#include "shell/LspDocuments.h"

namespace tolmar {

class LspNavigationHost : public DocumentNavigationHost {
 public:
  // current is the request's document; searchPath, when given, replaces the style's
  // SearchPath for the unit lookup.
  LspNavigationHost(DocumentStore& documents, OpenDocument& current,
                    std::optional<std::string> searchPath);

  TextDocument* CurrentDocument() override { return current_; }
  // The document shown under fileName: an open one, or one a search loaded; nullptr.
  TextDocument* FindEditorDocument(const std::string& fileName) override;
  bool OpenEditorWindow(std::unique_ptr<TextDocument> document,
                        const std::string& fileName) override;
  void UpdateStatusLine() override {}
  void ShowBusyCursor(bool) override {}
  std::string UnitSearchPath() override;

 protected:
  void MakeCurrent(TextDocument& document) override { current_ = &document; }

 private:
  DocumentStore& documents_;
  TextDocument* current_;
  std::optional<std::string> searchPath_;
  std::vector<std::unique_ptr<TextDocument>> loaded_;
};

}  // namespace tolmar
