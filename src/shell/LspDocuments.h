// The documents the client has opened: each kept whole as the client sent it, and as the
// program's text document made from it, which the features read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/TextDocument.h"

namespace tolmar {

struct OpenDocument {
  std::string Uri;
  long long Version = 0;
  std::string Text;                 // as the client sent it (UTF-8); never cut
  std::vector<std::size_t> Starts;  // where the lines of Text begin
  std::string FileName;             // the file of a "file:" URI; empty for other URIs
  // The program's document: the text as code page 437 bytes, loaded as a file of that
  // content is. Modified (and its declarations stale) unless it reads as the file does.
  std::unique_ptr<TextDocument> Document;
  std::size_t Unmappable = 0;  // characters code page 437 lacks

  // Why the features cannot read Document as the client's text: it was cut on loading
  // (beyond the program's limits). Empty when they can.
  std::string Unreadable() const;
  // Why Document cannot stand for the text in an edit of it: unreadable, or it holds
  // characters code page 437 lacks (an edit would replace them). Empty when it can.
  std::string Unwritable() const;
  // The number of lines of Text.
  std::size_t LineCount() const { return Starts.size(); }
  std::string_view Line(std::size_t line) const;
};

class DocumentStore {
 public:
  // Opens (or opens again) the document of uri with text.
  OpenDocument& Open(const std::string& uri, long long version, std::string text);
  // Replaces the whole text of an open document; false when uri is not open.
  bool Change(const std::string& uri, long long version, std::string text);
  void Close(const std::string& uri);

  OpenDocument* Find(const std::string& uri);
  // The open document whose file is fileName (letter case ignored, as the program
  // compares file names); nullptr when none is open.
  OpenDocument* FindOpenFile(const std::string& fileName);
  // Its program's document; nullptr when none is open.
  TextDocument* FindByFileName(const std::string& fileName);

 private:
  std::map<std::string, OpenDocument> documents_;
};

}  // namespace tolmar
