// The steps of copying a text file as a whole replacement of its destination: every line
// whole, each ended by CR LF. CopyTextFile runs them at once and aborts at the first step
// that fails; a copy made on a thread of its own (WrittenAhead) runs the same steps and only
// notes the failure, to report it later exactly as CopyTextFile would have.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace tolmar {

// Takes the pending result after a step named operation ("Open <name>", "Read <name>",
// "Write <name>"): true when the step failed. CheckIOResult (an abort now) is one.
using CopyStepCheck = std::function<bool(const std::string& operation)>;

// A text given in pieces, converted as a copy line by line writes it: every line end (CR LF,
// a lone CR, a lone LF) as CR LF, and a last line without a line end given one.
class LineEndConversion {
 public:
  // The next piece, converted, in out (which is cleared first). A CR that ends a piece and
  // an LF that begins the next are one line end.
  void Convert(std::string_view piece, std::string& out);
  // What the converted text still needs at its end: CR LF after a last line without a line
  // end, nothing after an empty text or one that ends with a line end.
  std::string_view Ending() const;

 private:
  bool afterCR_ = false;
  char last_ = '\n';  // an empty text gets no line end
};

// Opens source for reading into input and starts the whole replacement of destination in
// output (a new destination takes the source's permission bits). False when a step failed
// (check has taken it): nothing is left open or made then.
bool OpenTextCopy(const std::string& source, const std::string& destination, TextFile& input,
                  TextFile& output, const CopyStepCheck& check);

// Copies what input holds into output and closes input. False when a step failed (check has
// taken it): the replacement is abandoned then. Touches nothing but the two files and this
// thread's pending result: it may run on a thread of its own.
bool CopyTextLines(const std::string& source, const std::string& destination, TextFile& input,
                   TextFile& output, const CopyStepCheck& check);

}  // namespace tolmar
