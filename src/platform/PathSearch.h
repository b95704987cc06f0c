// Where files are: the current directory (and changing it), the running program, and the search of
// a name along a list of directories.
#pragma once

#include <string>

namespace tolmar {

std::string CurrentDirectory();
// Makes directory the current directory; false, changing nothing, when it cannot.
bool ChangeDirectory(const std::string& directory);
// The full name of name in the current directory or else the first directory of the
// ';'-separated list that holds it; "" when none does.
std::string SearchFileAlongList(const std::string& name, const std::string& list);
// The full path of the running program.
std::string ProgramFilePath();

}  // namespace tolmar
