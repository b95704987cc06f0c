// The symbol cache file beside each source, and keeping a document's declaration table
// current: read from the cache while the source is older, otherwise built by a traversal
// run of the parser and saved.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "document/TextDocument.h"

namespace tolmar {

// The source's name up to and including the last full stop of its file name (the part
// after the last directory separator), followed by "sym"; a file name without a full stop
// gets ".sym" appended. Kept whole, however long (a cut name would name another file).
// Empty for an empty name.
std::string SymbolFileName(const std::string& fileName);

// Makes document.Symbols describe the document. A table built since the last edit is
// kept; otherwise the cache file is read when it is newer than the source file and holds a
// whole, consistent table for a document of this many lines, and else the table is built
// by a traversal run and the cache file replaced (left empty when the document was edited,
// so that no cache ever describes text that is not in the file). When the run aborts, the
// abort state is set, the table is cleared and the cache file deleted. Never reads, writes
// or deletes the source itself: a document without a name, or whose cache name would be
// its own name, is only built in memory.
void EnsureSymbols(TextDocument& document);

// A document to search for a definition in another file.
struct LookupDocument {
  TextDocument* Document = nullptr;
  // Set when the document was loaded for the lookup: the caller owns it and either hands
  // it to a new editor window or lets it go.
  std::unique_ptr<TextDocument> Owned;
  bool CreatedHere() const { return Owned != nullptr; }
};

// The document an editor window shows for fileName, or nullptr; installed by the frame
// window (no window, no finder).
using OpenDocumentFinder = std::function<TextDocument*(const std::string& fileName)>;
void SetOpenDocumentFinder(OpenDocumentFinder finder);
const OpenDocumentFinder& CurrentOpenDocumentFinder();

// The document of the editor window that shows fileName, or else a new document (room 50,
// growth 50) loaded from it; EnsureSymbols follows in both cases.
LookupDocument OpenDocumentForLookup(const std::string& fileName);

}  // namespace tolmar
