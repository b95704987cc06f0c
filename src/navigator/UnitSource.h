// Where the source of a used unit is: the file a definition search opens to look in the
// unit's interface part.
#pragma once

#include <string>

namespace tolmar {

// The unit's file name as the old platform built it: the unit name cut to 9 characters
// followed by ".pas".
std::string ShortUnitFileName(const std::string& unitName);

// The source of unitName: first the whole name followed by ".pas", then the short name,
// each looked for in the current directory and then in the directories of searchPath
// (';'-separated) in order, letter case ignored; the name as found, or "" when there is
// none. A unit StrUtilsEx kept in StrUtilsEx.pas is found, and so is DOS-era Longname9.pas
// for a unit Longname9x.
std::string FindUnitSource(const std::string& unitName, const std::string& searchPath);

}  // namespace tolmar
