// The letter-case fallback of name lookups: the entry of a folder whose name equals a
// component ignoring case. While a batch keeps listings, each folder is listed once for
// the whole batch instead of once per lookup, and the files the batch itself creates or
// removes are entered into the kept listings, so a lookup still sees them.
#pragma once

#include <string>

namespace tolmar {

// Keeps listings from its construction to its end (scopes nest; the outermost ends them).
class FolderListingScope {
 public:
  FolderListingScope();
  FolderListingScope(const FolderListingScope&) = delete;
  FolderListingScope& operator=(const FolderListingScope&) = delete;
  ~FolderListingScope();
};

// The entry of directory ("" is the current one; with or without a trailing '/') whose
// name equals component ignoring letter case, the first in name order when several do;
// "" when none does.
std::string FindEntryIgnoringCase(const std::string& directory, const std::string& component);

// True when directory ("" is the current one) is a folder (a link to one too). While
// listings are kept the system is asked once per name, as a kept listing takes a folder's
// name to stand for the same folder for the length of the scope.
bool IsFolder(const std::string& directory);

// Tell the kept listings that path (a file name with its directory) has been created, or
// removed, by this program.
void NoteEntryCreated(const std::string& path);
void NoteEntryRemoved(const std::string& path);

}  // namespace tolmar
