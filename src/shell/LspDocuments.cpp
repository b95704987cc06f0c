// The documents the client has opened.
#include "shell/LspDocuments.h"

#include "core/StringHelpers.h"
#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "shell/FileUri.h"
#include "shell/LspText.h"

namespace tolmar {
namespace {

// True when the file reads as document: the same lines, nothing cut.
bool ReadsAsFile(const TextDocument& document, const std::string& fileName) {
  // A document without a file has nothing to be compared with, so Fill marks it as changed.
  if (fileName.empty()) return false;
  std::unique_ptr<TextDocument> onDisk = CreateDocument(100, 50);
  const bool loaded = onDisk->LoadFromFile(fileName) == 0;
  IOResult();
  // A copy cut on loading could match in the lines that were kept although the file holds more, so
  // it never counts as the same.
  return loaded && !onDisk->CutOnLoad && onDisk->HasSameLines(document);
}

// Builds everything that is derived from the text anew, so Starts, Unmappable and Document always
// belong to the same Text. FileName must be set before the call. The previous TextDocument is
// destroyed here: pointers to it do not outlive a change.
void Fill(OpenDocument& open, long long version, std::string text) {
  open.Version = version;
  open.Text = std::move(text);
  // Computed from open.Text, since text has been moved from by now.
  open.Starts = LineStarts(open.Text);
  const DocumentBytes bytes = BytesFromProtocolText(open.Text);
  open.Unmappable = bytes.Unmappable;
  open.Document = CreateDocument(100, 50);
  open.Document->LoadFromText(bytes.Bytes, open.FileName);
  // A text that is not the file's is an edited document: its declarations are never read
  // from, nor written to, the cache file that describes the file.
  if (!ReadsAsFile(*open.Document, open.FileName)) open.Document->MarkChanged();
}

}  // namespace

std::string OpenDocument::Unreadable() const {
  if (!Document->CutOnLoad) return std::string();
  return "The document exceeds what the program can hold (" +
         std::to_string(TextDocument::MaxLines) + " lines of " +
         std::to_string(TextDocument::MaxLineLength) +
         " characters, no text after a Ctrl-Z, no NUL); it is left as it is";
}

std::string OpenDocument::Unwritable() const {
  // The limits are reported first; unmappable characters are named only for a document that was
  // loaded whole.
  if (std::string why = Unreadable(); !why.empty()) return why;
  if (Unmappable == 0) return std::string();
  return "The document holds " + std::to_string(Unmappable) +
         " characters that code page 437 lacks; it is left as it is";
}

// The result is a view, not a copy; do not keep it over a Change or Close of this document.
std::string_view OpenDocument::Line(std::size_t line) const {
  return LineOfText(Text, Starts, line);
}

OpenDocument& DocumentStore::Open(const std::string& uri, long long version, std::string text) {
  // Makes a new entry, or reuses the one already there when the client opens the same uri again.
  // References to other entries stay valid, as std::map does not move its elements.
  OpenDocument& open = documents_[uri];
  open.Uri = uri;
  open.FileName = FileNameFromUri(uri);
  Fill(open, version, std::move(text));
  return open;
}

bool DocumentStore::Change(const std::string& uri, long long version, std::string text) {
  OpenDocument* open = Find(uri);
  if (open == nullptr) return false;
  Fill(*open, version, std::move(text));
  return true;
}

void DocumentStore::Close(const std::string& uri) {
  // Destroys the OpenDocument with its TextDocument; an unknown uri is ignored.
  documents_.erase(uri);
}

OpenDocument* DocumentStore::Find(const std::string& uri) {
  const auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : &found->second;
}

OpenDocument* DocumentStore::FindOpenFile(const std::string& fileName) {
  if (fileName.empty()) return nullptr;
  const std::string wanted = ResolveExistingName(fileName);
  for (auto& [uri, open] : documents_) {
    if (open.FileName.empty()) continue;
    // The names are compared as given first; the open document's name is resolved only when they
    // differ. If several documents match, the first in uri order is returned.
    if (SameText(open.FileName, fileName) || SameText(ResolveExistingName(open.FileName), wanted)) {
      return &open;
    }
  }
  return nullptr;
}

TextDocument* DocumentStore::FindByFileName(const std::string& fileName) {
  OpenDocument* open = FindOpenFile(fileName);
  return open != nullptr ? open->Document.get() : nullptr;
}

}  // namespace tolmar
