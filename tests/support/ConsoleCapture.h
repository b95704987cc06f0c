// Captures what the program writes to the console for the lifetime of one object.
#pragma once

#include <string>
#include <vector>

#include "core/Console.h"

namespace tolmar::test {

class ConsoleCapture {
 public:
  ConsoleCapture() { RedirectConsole(&text_); }
  ~ConsoleCapture() { RedirectConsole(nullptr); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  const std::string& Text() const { return text_; }
  // The text split at line ends; a last line without a line end is included.
  std::vector<std::string> Lines() const;
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace tolmar::test
