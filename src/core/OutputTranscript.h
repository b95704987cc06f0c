// What would have gone to the console and to the batch log, kept in the order it was
// written, so that a batch worker's lines reach both later, from the program that owns them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

enum class OutputChannel : std::uint8_t { Console = 0, Log = 1 };

struct CapturedOutput {
  OutputChannel Channel = OutputChannel::Console;
  std::string Text;  // console: the text as written; log: one line without its end
};

using OutputTranscript = std::vector<CapturedOutput>;

// While a transcript is set, console writes and log lines are appended to it instead of
// being written; null ends the capture.
void CaptureOutput(OutputTranscript* transcript);
OutputTranscript* OutputCapture();

// Appends to the transcript being captured; console texts written one after the other
// join one entry.
void AppendCaptured(OutputChannel channel, std::string_view text);

}  // namespace tolmar
