// Captures what the program writes to the console for the lifetime of one object.
#include "ConsoleCapture.h"

#include "ProgramRunner.h"

namespace tolmar::test {

std::vector<std::string> ConsoleCapture::Lines() const {
  return SplitLines(text_);
}

}  // namespace tolmar::test
