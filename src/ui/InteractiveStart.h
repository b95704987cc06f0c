// The interactive start's command line: the file named as the only argument opens in an
// editor window; a file name followed by a line and a column (both from 1) opens it with
// the cursor there.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

class FrameWindow;

struct StartFile {
  std::string Name;  // empty: no file opens
  int Line = 0;      // 1-based; 0 when no position was given
  int Column = 0;
};

// What the command line asks to open: one argument is a file name; three whose second and
// third are numbers are a name, a line and a column. Any other command line opens nothing.
StartFile StartFileOf(const std::vector<std::string>& arguments);

// Opens what arguments name through the frame's OpenByName (a name that does not exist is
// reported there) and moves the new window's cursor to the position given.
void OpenStartFile(FrameWindow& frame, const std::vector<std::string>& arguments);

}  // namespace tolmar
