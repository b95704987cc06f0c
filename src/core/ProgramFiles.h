// The program's own files beside the program, and the splitting of file names.
#pragma once

#include <string>

namespace tolmar {

// Computes the program directory from the program's path; an empty directory part gives
// the current directory. Called once at start-up (tests call it with their own path).
void InitProgramFiles(const std::string& programPath);

// The directory of the program, ending with '/', in its real letter case.
const std::string& ProgramDirectory();

std::string DictionaryFileName();  // Tolmar.CAP
std::string LogFileName();         // Tolmar.LOG
std::string HelpFileName();        // Tolmar.HLP
std::string PreferenceFileName();  // Tolmar.INI
std::string ScratchFileName();     // Tolmar.TMP

struct FileNameParts {
  std::string Directory;  // up to and including the last separator, at most 67
  std::string Name;       // at most 8
  std::string Extension;  // from the first dot, at most 4 with the dot
};

// Splits a path at the last '/' (a '\' counts as '/'), else at the last colon.
FileNameParts SplitFileName(const std::string& path);

// The directory part of path, up to and including its last separator ('/' or '\'; a colon
// is part of a name here, as the directory search takes it), not cut.
std::string WholeDirectory(const std::string& path);

// The extension of path's file name, from its last dot; "" when it has none.
std::string WholeExtension(const std::string& path);

// The name beside path with the same name up to its last dot and then extension. Nothing is
// cut, unlike SplitFileName: on this file system a cut name would name another file.
std::string SiblingFileName(const std::string& path, const std::string& extension);

}  // namespace tolmar
