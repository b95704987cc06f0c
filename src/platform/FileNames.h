// File names on a file system that tells letter case apart, for a program whose model does
// not: the existing file a name stands for, and the pieces of names the file services share.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// The name of an existing file or directory for name: name itself when it exists, else a
// match found ignoring letter case component by component, else name unchanged. A '\' is
// an ordinary character here: names the program computes or lists are used as they are.
std::string ResolveExistingName(const std::string& name);
// The same for a name the caller has just found missing as given (a stat that failed): the
// match ignoring letter case, else name, without asking the system about name again. Where
// name is a dangling link, this may find another entry that equals it ignoring case.
std::string ResolveMissingName(const std::string& name);

// The same for a name the user typed (or a style file holds): when nothing exists under it
// as typed (letter case ignored), a '\' in it is taken as '/'.
std::string ResolveTypedName(const std::string& name);

// The name a new or replaced file is created under: an existing file found ignoring case,
// else the given name inside its directory as found ignoring case.
std::string ResolveNameForCreate(const std::string& name);

// True when something (a link too, whatever it names) stands under name.
bool PathExists(const std::string& name);
// True when name is a directory (a link to one too).
bool IsDirectoryName(const std::string& name);

// True when the existing file name stands for (found ignoring letter case) is a symbolic
// link; false for any other file and for none.
bool IsSymbolicLink(const std::string& name);
// True when the directories a and b ("" is the current one) are one directory, whatever
// names (links, letter case of a file system that ignores it) they go by.
bool SameDirectory(const std::string& a, const std::string& b);
// name with every '\' taken as '/', as names given by the user or a style file are read.
std::string WithBackslashesAsSlashes(std::string name);

// name as a whole path: made absolute against the current directory, "." and ".." parts
// removed by the name alone (links are not followed). An empty name stays empty.
std::string WholeFileName(const std::string& name);

// The directory part of name (up to and including the last '/'), "" when there is none.
std::string DirectoryPart(const std::string& name);

// The folder a directory part names, as the system takes it: "." for "".
std::string FolderOrCurrent(const std::string& directory);

// Name order of listings: letters compared ignoring case, exact bytes as the tie-break.
bool NameBefore(const std::string& a, const std::string& b);

// The entries of a directory ("" is the current one) except "." and "..", in name order:
// letters compared ignoring case, exact bytes as the tie-break, so that runs repeat.
std::vector<std::string> DirectoryEntries(const std::string& directory);

}  // namespace tolmar
