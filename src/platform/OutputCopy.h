// A receiver of a text as it is written to its file, piece by piece, so that a copy of it
// can be written elsewhere at the same time instead of being read back from the file later.
#pragma once

#include <string_view>

namespace tolmar {

class OutputCopy {
 public:
  virtual ~OutputCopy() = default;
  // The next piece of the text, as it is handed to the file. Never fails and never
  // reports: what the copy makes of it is the copy's own business.
  virtual void Take(std::string_view piece) = 0;
};

}  // namespace tolmar
