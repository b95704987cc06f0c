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

// Appends text to out with every line end (CR LF, a lone CR, a lone LF) as CR LF, as a copy
// line by line writes them. afterCR carries a CR that ended the previous piece over to this
// one, whose first LF then belongs to that line end.
void AppendWithLineEnds(std::string_view text, std::string& out, bool& afterCR);

// True for the characters that end a line (CR, LF).
bool IsLineEnd(char c);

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
